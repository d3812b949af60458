#pragma once
// The on-screen joystick: two axes in [-1, 1] and a touch-down event. A finger that goes
// down on its rectangle grabs it; the drag away from the base centre, in base radii, gives
// the axes (deflections inside deadZone read 0, beyond one radius they are normalised).
//   Fixed:    the base stays at the centre of the rectangle.
//   Floating: the base appears where the finger went down (shown only while held).
//   Dynamic:  like Floating, shown at rest, and the base follows a finger dragged past
//             moveThreshold radii.
// On a finger down the axes are first set to 0 and the touch-down listeners run, then the
// drag of that same down is applied. Lifting the finger sets the axes back to 0.
// While no finger holds it, the movement keys (WASD and arrows) and the gamepad's left
// stick (outside stickDeadZone) drive the same axes; going from no such input to some
// counts as a touch-down, once, until every key and the stick are released again.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputSystem;

class Joystick final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    enum class Mode { Fixed, Floating, Dynamic };

    Joystick() = default;
    // Copies the authored settings and listeners, not what holds it now.
    Joystick(const Joystick& other);

    Mode mode = Mode::Floating;
    float deadZone = 0.1f;     // in base radii
    float handleRange = 1.0f;  // how far the handle travels, in base radii
    float baseRadius = 150.0f;  // canvas units
    float handleRadius = 60.0f;
    float moveThreshold = 1.0f;  // Dynamic only
    float stickDeadZone = 0.2f;
    UiEvent<> onTouchDown;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool isTouched() const { return fingerHeld_; }
    // Keys or the stick are active (whether or not a finger overrides them).
    bool isDeviceActive() const { return devicesActive_; }

    // Where to draw it, in screen pixels.
    struct Visual {
        bool shown = false;
        Vector2 baseCenter{0.0f};
        Vector2 handleCenter{0.0f};
        float baseRadius = 0.0f;
        float handleRadius = 0.0f;
    };
    Visual visual() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // A transparent Image is added when the object has no graphic, so its rectangle takes touches.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by the input system after each round of events.
    void ReadDevices(const InputSystem& input);

private:
    Vector2 Clamp(Vector2 raw) const;
    float RadiusPixels() const;
    Vector2 RestCenter() const;

    bool fingerHeld_ = false;
    int fingerId_ = 0;
    bool devicesActive_ = false;
    Vector2 input_{0.0f};
    Vector2 baseCenter_{0.0f};  // screen pixels, while a finger holds it
};

}  // namespace engine
