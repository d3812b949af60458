/*
 * Collects raw input in a queue and works it off in rounds. Pointer and wheel events go straight
 * on to the EventSystem, while key and stick events only change the state held here. Once a
 * round's events are handled, the registered joysticks read that state, so they see its final
 * result and not the steps between.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/ui/event_system.h"
#include "engine/view/screen.h"

namespace engine {

InputSystem& InputSystem::Current() { return World::Current().GetOrAddSystem<InputSystem>(); }

// Out-of-range keys, Key::Count included, share slot 0 with Key::None. No code sets that slot to
// true, so such a key always reads as not held.
std::size_t InputSystem::Index(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? i : 0;
}

void InputSystem::PushPointerDown(int pointerId, Vector2 position, Vector2 screenSize) {
    Push({InputEvent::Type::PointerDown, pointerId, position, screenSize, Key::None});
}
void InputSystem::PushPointerMove(int pointerId, Vector2 position, Vector2 screenSize) {
    Push({InputEvent::Type::PointerMove, pointerId, position, screenSize, Key::None});
}
void InputSystem::PushScroll(Vector2 position, Vector2 delta, Vector2 screenSize) {
    InputEvent e{InputEvent::Type::Scroll, 0, position, screenSize, Key::None};
    e.scrollDelta = delta;
    Push(e);
}
void InputSystem::PushPointerUp(int pointerId, Vector2 position, Vector2 screenSize) {
    Push({InputEvent::Type::PointerUp, pointerId, position, screenSize, Key::None});
}
void InputSystem::PushKeyDown(Key key) { Push({InputEvent::Type::KeyDown, 0, Vector2(0.0f), Vector2(0.0f), key}); }
void InputSystem::PushKeyUp(Key key) { Push({InputEvent::Type::KeyUp, 0, Vector2(0.0f), Vector2(0.0f), key}); }
// The axes travel in the event's position field, and Handle reads them back from there.
void InputSystem::PushStick(Vector2 axes) { Push({InputEvent::Type::Stick, 0, axes, Vector2(0.0f), Key::None}); }
void InputSystem::PushGamepadConnected(bool connected) {
    Push({connected ? InputEvent::Type::GamepadConnected : InputEvent::Type::GamepadDisconnected, 0, Vector2(0.0f),
          Vector2(0.0f), Key::None});
}

// Press and release flags last for one round, so they are cleared first. A key that goes down and
// up within one round ends with both flags set and is not held.
void InputSystem::ProcessEvents() {
    pressed_.fill(false);
    released_.fill(false);
    // Handlers may queue more input (a driver acting inside a click); that waits for the next round.
    std::vector<InputEvent> events;
    // Swapping leaves queue_ empty, so a Push from a handler cannot disturb the loop over events.
    events.swap(queue_);
    for (const InputEvent& e : events) Handle(e);

    // Reading devices can run touch-down listeners, and these may register or unregister
    // joysticks. The copy keeps the loop valid, and r.get() is checked because a joystick may be
    // gone by its turn.
    std::vector<Ref<Joystick>> joysticks = joysticks_;
    for (const auto& r : joysticks)
        if (Joystick* j = r.get()) j->ReadDevices(*this);
}

void InputSystem::Handle(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
        case T::Scroll: {
            // The size is applied before the event is routed, so handlers already see the new
            // screen. The default of zero skips this.
            if (e.screenSize.x >= 1.0f && e.screenSize.y >= 1.0f)
                Screen::SetSize(static_cast<int>(e.screenSize.x), static_cast<int>(e.screenSize.y));
            EventSystem& es = EventSystem::Current();
            if (e.type == T::PointerDown) es.PointerDown(e.pointerId, e.position);
            if (e.type == T::PointerMove) es.PointerMove(e.pointerId, e.position);
            if (e.type == T::PointerUp) es.PointerUp(e.pointerId, e.position);
            if (e.type == T::Scroll) es.Scroll(e.position, e.scrollDelta);
            break;
        }
        case T::KeyDown: {
            const std::size_t i = Index(e.key);
            if (i == 0 || held_[i]) break;  // auto-repeat is no new press
            held_[i] = true;
            pressed_[i] = true;
            break;
        }
        case T::KeyUp: {
            const std::size_t i = Index(e.key);
            // A release without a known press is dropped, for example one that arrives after focus
            // loss cleared the key.
            if (i == 0 || !held_[i]) break;
            held_[i] = false;
            released_[i] = true;
            break;
        }
        case T::Stick: {
            Vector2 v = e.position;
            // NaN has to go first: it would fail the length test below and be stored as it is.
            if (std::isnan(v.x) || std::isnan(v.y)) v = Vector2(0.0f);  // a broken driver
            const float len = glm::length(v);
            // Only the length is limited, so the direction survives: (3, 4) becomes (0.6, 0.8),
            // while (0.3, 0.4) stays.
            stick_ = len > 1.0f ? v / len : v;
            gamepadConnected_ = true;
            break;
        }
        case T::GamepadConnected: gamepadConnected_ = true; break;
        case T::GamepadDisconnected:
            gamepadConnected_ = false;
            // No further stick event may come from a pad that is gone, so its last deflection
            // would otherwise stay in force.
            stick_ = Vector2(0.0f);
            break;
    }
}

// Opposite keys cancel: A with D gives x = 0, although AnyMovementKeyHeld() still says true. W
// with D gives (1, 1), normalised to about (0.71, 0.71).
Vector2 InputSystem::MovementKeys() const {
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b); };
    Vector2 v(0.0f);
    if (held(Key::D, Key::RightArrow)) v.x += 1.0f;
    if (held(Key::A, Key::LeftArrow)) v.x -= 1.0f;
    if (held(Key::W, Key::UpArrow)) v.y += 1.0f;
    if (held(Key::S, Key::DownArrow)) v.y -= 1.0f;
    return math::Normalize(v);
}

bool InputSystem::AnyMovementKeyHeld() const {
    for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow})
        if (GetKey(k)) return true;
    return false;
}

void InputSystem::RegisterJoystick(Joystick* joystick) {
    // Removing it first keeps each joystick in the list once, so it is read once per round;
    // registering again moves it to the end.
    UnregisterJoystick(joystick);
    joysticks_.emplace_back(joystick);
}

void InputSystem::UnregisterJoystick(Joystick* joystick) {
    // Also sweeps out references whose joystick no longer exists.
    joysticks_.erase(std::remove_if(joysticks_.begin(), joysticks_.end(),
                                    [joystick](const Ref<Joystick>& r) { return !r || r.get() == joystick; }),
                     joysticks_.end());
}

void InputSystem::OnFocusChanged(bool hasFocus) {
    if (hasFocus) return;
    // Starts at 1 to leave the Key::None slot alone. With held_ cleared, the next KeyDown counts
    // as a new press and not as auto-repeat.
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        if (held_[i]) released_[i] = true;
        held_[i] = false;
    }
}

}  // namespace engine
