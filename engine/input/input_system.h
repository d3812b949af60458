#pragma once
// Raw input from a window backend or a test driver: pointers, keys and a gamepad's left
// stick. Events are queued as they arrive and handled at frame start (the input phase):
// pointer and wheel events go through the UI event system in arrival order, keys and the stick
// update the device state that joysticks read once the queue is empty.
// Screen positions are pixels with the origin at the bottom-left, y up.
#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/input/keys.h"
#include "engine/math/math.h"

namespace engine {

class Joystick;

struct InputEvent {
    enum class Type {
        PointerDown, PointerMove, PointerUp, Scroll,
        KeyDown, KeyUp,
        Stick, GamepadConnected, GamepadDisconnected
    };
    Type type = Type::PointerMove;
    int pointerId = 0;
    Vector2 position{0.0f};    // pointer position, or the stick's axes
    Vector2 screenSize{0.0f};  // a pointer event's screen size; zero leaves the screen as it is
    Key key = Key::None;
    Vector2 scrollDelta{0.0f};  // Scroll: wheel steps, +y away from the user
};

class InputSystem final : public System {
public:
    static InputSystem& Current();

    void Push(const InputEvent& event) { queue_.push_back(event); }
    void PushPointerDown(int pointerId, Vector2 position, Vector2 screenSize = Vector2(0.0f));
    void PushPointerMove(int pointerId, Vector2 position, Vector2 screenSize = Vector2(0.0f));
    void PushPointerUp(int pointerId, Vector2 position, Vector2 screenSize = Vector2(0.0f));
    // Wheel steps over a point (the mouse need not be pressed).
    void PushScroll(Vector2 position, Vector2 delta, Vector2 screenSize = Vector2(0.0f));
    void PushKeyDown(Key key);
    void PushKeyUp(Key key);
    void PushStick(Vector2 axes);
    void PushGamepadConnected(bool connected);
    std::size_t queuedCount() const { return queue_.size(); }

    // Handles every queued event now (frame start does this; drivers may call it sooner).
    void ProcessEvents();

    bool GetKey(Key key) const { return held_[Index(key)]; }
    // Went down or up during the latest processing.
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }
    // WASD and the arrows combined; a diagonal has length 1.
    Vector2 MovementKeys() const;
    bool AnyMovementKeyHeld() const;
    // The left stick as the pad reports it, clamped to length 1; zero while disconnected.
    Vector2 stick() const { return stick_; }
    bool gamepadConnected() const { return gamepadConnected_; }

    // Joysticks read the keys and the stick while they are enabled.
    void RegisterJoystick(Joystick* joystick);
    void UnregisterJoystick(Joystick* joystick);

    void OnFrameStart() override { ProcessEvents(); }
    // Keys held when the window loses focus never see their release.
    void OnFocusChanged(bool hasFocus) override;

private:
    static std::size_t Index(Key key);
    void Handle(const InputEvent& e);

    std::vector<InputEvent> queue_;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> pressed_{};
    std::array<bool, kKeyCount> released_{};
    Vector2 stick_{0.0f};
    bool gamepadConnected_ = false;
    std::vector<Ref<Joystick>> joysticks_;
};

}  // namespace engine
