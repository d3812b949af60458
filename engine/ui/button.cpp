/*
 * Keeps the pressed flag for one button and turns a pointer click into the shared feedback
 * followed by the button's own listeners.
 */
#include "engine/ui/button.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {
std::function<void()>& ClickFeedback() {
    static std::function<void()> feedback;
    return feedback;
}
}  // namespace

void Button::SetClickFeedback(std::function<void()> feedback) { ClickFeedback() = std::move(feedback); }

bool Button::IsInteractable() const {
    const GameObject* go = gameObject();
    return interactable && go && CanvasGroup::EffectOn(*go).interactable;
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
    // Interactability is read afresh, so a button or group switched off between press and release
    // stops the click.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (ClickFeedback()) ClickFeedback()();
    onClick.Invoke();
}

}  // namespace engine
