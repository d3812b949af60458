/*
 * Samples interactability separately at press and at click, so a button whose group is switched
 * off mid-press loses its pressed look only on release but runs no listeners.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
    const GameObject* go = gameObject();
    return interactable && go && CanvasGroup::EffectOn(*go).interactable;
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
