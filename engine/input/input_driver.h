#pragma once
// Acts on the game as a person would, for tests and the autoplay: it queues raw input
// into the InputSystem, so every touch goes through the same routing a real finger does
// (a blocking panel over a button swallows a Click on it). Events are handled at the next
// frame start, or at once with Flush().
#include "engine/input/keys.h"
#include "engine/math/math.h"

namespace engine {

class Button;
class GameObject;

class InputDriver {
public:
    explicit InputDriver(int pointerId = 0) : pointerId_(pointerId) {}

    void PointerDown(Vector2 position);
    void PointerDown(float x, float y) { PointerDown(Vector2(x, y)); }
    // Moves the finger that is down; with steps > 1 the move is split into that many events.
    void Drag(Vector2 to, int steps = 1);
    void PointerUp();
    void Tap(Vector2 position);
    void Tap(float x, float y) { Tap(Vector2(x, y)); }
    // Turns the mouse wheel over a point by whole or part steps: positive turns it away
    // from the user (a list goes back toward its top), negative toward the user.
    void Wheel(Vector2 position, float steps);
    // Taps the centre of the button's rectangle. False, and no tap, when the button is
    // hidden or its centre is off the screen (a person could not reach it either).
    bool Click(const Button& button);
    // The same for any UI object.
    bool TapObject(const GameObject& object);

    void KeyDown(Key key);
    void KeyUp(Key key);
    void SetStick(float x, float y);
    void SetGamepadConnected(bool connected);

    // Handles the queued events now instead of at the next frame start.
    void Flush();

    bool isDown() const { return down_; }
    Vector2 position() const { return position_; }

private:
    int pointerId_;
    bool down_ = false;
    Vector2 position_{0.0f};
};

}  // namespace engine
