/*
 * Turns touches, movement keys and a gamepad stick into one axis pair, input_, where a held finger
 * outranks the devices. A pointer down claims the stick for its id, picks the base centre and
 * passes the same event to OnDrag, which measures the finger from that centre. ReadDevices writes
 * the axes only while no finger holds them. Touch-down listeners run in the middle of both paths
 * and may disable the object, so state is tested again after them.
 */
#include "engine/input/joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A setting added to the class must be listed here too, or copies silently get its default.
Joystick::Joystick(const Joystick& other)
    : Behaviour(other),
      mode(other.mode),
      deadZone(other.deadZone),
      handleRange(other.handleRange),
      baseRadius(other.baseRadius),
      handleRadius(other.handleRadius),
      moveThreshold(other.moveThreshold),
      stickDeadZone(other.stickDeadZone),
      onTouchDown(other.onTouchDown) {}

void Joystick::Awake() {
    if (gameObject()->GetComponent<Graphic>()) return;
    Image* area = gameObject()->AddComponent<Image>();
    area->color = Color::Clear();
}

void Joystick::OnEnable() { InputSystem::Current().RegisterJoystick(this); }

void Joystick::OnDisable() {
    // With these cleared, a key still held when the object is enabled again counts as a new
    // touch-down.
    fingerHeld_ = false;
    devicesActive_ = false;
    input_ = Vector2(0.0f);
    if (World* w = World::CurrentOrNull())
        if (InputSystem* input = w->FindSystem<InputSystem>()) input->UnregisterJoystick(this);
}

Vector2 Joystick::Clamp(Vector2 raw) const {
    const float m = glm::length(raw);
    // Written as a negation so that a NaN length also gives 0. With deadZone 0.1, (0.03, 0.04)
    // gives 0, (0.3, 0.4) passes unchanged and (3, 4) becomes (0.6, 0.8).
    if (!(m > deadZone)) return Vector2(0.0f);
    return m > 1.0f ? raw / m : raw;
}

float Joystick::RadiusPixels() const {
    const GameObject* go = gameObject();
    const float scale = go ? ui::GeometryOf(*go).ScaleX() : 1.0f;
    return baseRadius * scale;
}

Vector2 Joystick::RestCenter() const {
    const GameObject* go = gameObject();
    return go ? ui::GeometryOf(*go).Center() : Vector2(0.0f);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (fingerHeld_ && e.pointerId != fingerId_) return;  // a second finger does not steal it
    fingerHeld_ = true;
    fingerId_ = e.pointerId;
    input_ = Vector2(0.0f);
    onTouchDown.Invoke();
    if (!fingerHeld_ || !isActiveAndEnabled()) return;  // a listener hid it
    // Fixed can deflect at once, by the finger's offset from the centre; the other modes start
    // with no drag.
    baseCenter_ = mode == Mode::Fixed ? RestCenter() : e.position;
    OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (!fingerHeld_ || e.pointerId != fingerId_) return;
    const float radius = RadiusPixels();
    if (!(radius > 0.0f)) {
        input_ = Vector2(0.0f);
        return;
    }
    const Vector2 raw = (e.position - baseCenter_) / radius;
    const float m = glm::length(raw);
    // Moves the base by the excess only: with radius 100 and threshold 1, a finger 150 pixels away
    // pulls it 50 pixels.
    if (mode == Mode::Dynamic && m > moveThreshold) baseCenter_ += (raw / m) * (m - moveThreshold) * radius;
    input_ = Clamp(raw);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (!fingerHeld_ || e.pointerId != fingerId_) return;
    fingerHeld_ = false;
    input_ = Vector2(0.0f);
}

void Joystick::ReadDevices(const InputSystem& input) {
    Vector2 stick = input.stick();
    const bool stickActive = glm::length(stick) > stickDeadZone;
    if (!stickActive) stick = Vector2(0.0f);
    const bool active = input.AnyMovementKeyHeld() || stickActive;
    const bool began = active && !devicesActive_;
    // Stored before the finger test, so a key pressed during a touch does not fire a touch-down
    // when the finger lifts.
    devicesActive_ = active;
    if (fingerHeld_) return;
    if (began) {
        onTouchDown.Invoke();
        if (fingerHeld_ || !isActiveAndEnabled()) return;
    }
    Vector2 v = input.MovementKeys() + stick;
    const float m = glm::length(v);
    if (m > 1.0f) v /= m;
    input_ = active ? Clamp(v) : Vector2(0.0f);
}

Joystick::Visual Joystick::visual() const {
    Visual v;
    const float radius = RadiusPixels();
    v.shown = isActiveAndEnabled() && (fingerHeld_ || mode != Mode::Floating);
    v.baseCenter = fingerHeld_ ? baseCenter_ : RestCenter();
    v.handleCenter = v.baseCenter + input_ * radius * handleRange;
    v.baseRadius = radius;
    // Applies the base's canvas-to-pixel scale to the handle: 150 drawn as 300 turns 60 into 120.
    v.handleRadius = handleRadius * (baseRadius > 0.0f ? radius / baseRadius : 0.0f);
    return v;
}

}  // namespace engine
