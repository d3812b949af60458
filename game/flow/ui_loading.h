#pragma once
// UILoading: a small "please wait" popup with a shadow that the authored tweens fade in
// and out ("SHOW_UI_LOADING_SHADOW" / "HIDE_UI_LOADING_SHADOW").
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class UILoading : public engine::Behaviour {
public:
    static constexpr const char* SHOW_TWEEN_ID = "SHOW_UI_LOADING_SHADOW";
    static constexpr const char* HIDE_TWEEN_ID = "HIDE_UI_LOADING_SHADOW";
    static constexpr float HIDE_DELAY = 0.3f;  // game time, so the shadow's fade-out can finish

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> objLoading;

    void ShowPopup();
    void HidePopup();
    // Hides the shadow at once and the popup once the hide tweens had their time.
    engine::Routine IEHide();
};
