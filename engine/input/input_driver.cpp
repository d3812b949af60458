/*
 * Turns scripted gestures into events queued on the current World's InputSystem. Nothing reaches
 * the game until that queue is processed, so state read straight after a Tap is still the old one.
 * The remembered position links the calls: PointerDown sets it, Drag starts from it and PointerUp
 * releases at it.
 */
#include "engine/input/input_driver.h"

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/screen.h"

namespace engine {

void InputDriver::PointerDown(Vector2 position) {
    position_ = position;
    down_ = true;
    InputSystem::Current().PushPointerDown(pointerId_, position);
}

void InputDriver::Drag(Vector2 to, int steps) {
    if (steps < 1) steps = 1;
    // Copied because position_ moves inside the loop. From (0,0) to (100,0) in 4 steps queues x =
    // 25, 50, 75 and 100.
    const Vector2 from = position_;
    for (int i = 1; i <= steps; ++i) {
        position_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        InputSystem::Current().PushPointerMove(pointerId_, position_);
    }
}

void InputDriver::Wheel(Vector2 position, float steps) {
    InputSystem::Current().PushScroll(position, Vector2(0.0f, steps));
}

void InputDriver::PointerUp() {
    down_ = false;
    InputSystem::Current().PushPointerUp(pointerId_, position_);
}

void InputDriver::Tap(Vector2 position) {
    PointerDown(position);
    PointerUp();
}

// True means the tap was queued, not that this object received it.
bool InputDriver::TapObject(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const Vector2 centre = ui::GeometryOf(object).Center();
    const Vector2 screen = Screen::size();
    // Written as a negated "inside" test so that a NaN centre is refused as well; the screen edges
    // count as inside.
    if (!(centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= screen.x && centre.y <= screen.y)) return false;
    Tap(centre);
    return true;
}

bool InputDriver::Click(const Button& button) {
    const GameObject* go = button.gameObject();
    return go && TapObject(*go);
}

void InputDriver::KeyDown(Key key) { InputSystem::Current().PushKeyDown(key); }
void InputDriver::KeyUp(Key key) { InputSystem::Current().PushKeyUp(key); }
void InputDriver::SetStick(float x, float y) { InputSystem::Current().PushStick(Vector2(x, y)); }
void InputDriver::SetGamepadConnected(bool connected) { InputSystem::Current().PushGamepadConnected(connected); }
void InputDriver::Flush() { InputSystem::Current().ProcessEvents(); }

}  // namespace engine
