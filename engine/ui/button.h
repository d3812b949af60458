#pragma once
// A pressable control. It needs a raycast target (usually an Image) on its object or a
// child to be touched. A click (down and up over the same button) runs the onClick
// listeners when the button is interactable; a button that is not interactable still
// takes the touch, so nothing below it gets it, but runs nothing.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    Button() = default;
    // Copies the authored settings and listeners, not the pressed state.
    Button(const Button& other) : Behaviour(other), interactable(other.interactable), onClick(other.onClick) {}

    bool interactable = true;
    UiEvent<> onClick;

    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    // A finger is down on it now (for a pressed look).
    bool isPressed() const { return pressed_; }

    // Process-wide: runs just before the listeners of every click a pointer makes on an
    // interactable button (the game's click sound), never for onClick.Invoke() from code.
    // Empty clears it.
    static void SetClickFeedback(std::function<void()> feedback);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
