/*
 * Ties three toggles to their stored settings and plays the panel's opening and closing. Bind
 * loads a switch into a toggle and installs the callback that stores the player's choice.
 * ShowPopup and HidePopup keep their tweens in showTween and hideTween, and both ask isAnimating
 * first, so the two animations do not overlap.
 */
#include "game/presentation/setting_popup.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/core/event_dispatcher.h"
#include "game/persistence/setting_data.h"

namespace {

void Bind(SwapImageToggle* toggle, const char* key, bool postMusicChange) {
    if (!toggle) return;
    // A key not yet stored reads as on. Setting the field does not run the callback, so loading
    // stores and posts nothing.
    toggle->isOn = SettingData::GetBool(key, true);
    toggle->onValueChanged = [key, postMusicChange](bool on) {
        SettingData::SetBool(key, on);
        // The music player applies the switch at once instead of waiting for the track to end.
        if (postMusicChange)
            if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(EventID::OnBGMChange, on);
    };
    // A toggle that is not active yet is left alone: its own OnEnable draws the look from the isOn
    // set above.
    if (toggle->isActiveAndEnabled()) toggle->ShowLook();
}

}  // namespace

void SettingPopup::OnEnable() { BindToggles(); }

void SettingPopup::BindToggles() {
    Bind(vibrationToggle.get(), SettingData::kVibrationKey, false);
    Bind(soundToggle.get(), SettingData::kSoundKey, false);
    Bind(musicToggle.get(), SettingData::kMusicKey, true);
}

void SettingPopup::ShowPopup() {
    if (isAnimating() || !toggleGroup) return;
    // Read again at each opening, as the stored switches may have changed while the panel was
    // closed.
    BindToggles();
    toggleGroup->gameObject()->SetActive(true);
    if (btnClose) {
        btnClose->gameObject()->SetActive(true);
        btnClose->interactable = false;
    }
    engine::Ref<engine::Button> close = btnClose;
    // Only the end scale is given, so the panel starts from its current one: after HidePopup that
    // is (1, 0, 1), and it unfolds in height.
    showTween = engine::Scale(*toggleGroup, engine::Vector3(1.0f), ANIM_TIME)
                    .SetEase(engine::Ease::OutQuad)
                    .SetUpdate(true)
                    .OnComplete([close] {
                        if (close) close->interactable = true;
                    });
}

void SettingPopup::HidePopup() {
    if (isAnimating() || !toggleGroup) return;
    if (btnClose) btnClose->interactable = false;
    engine::Ref<engine::Button> close = btnClose;
    engine::Ref<engine::Transform> panel = toggleGroup;
    hideTween = engine::Scale(*toggleGroup, engine::Vector3(1.0f, 0.0f, 1.0f), ANIM_TIME)
                    .SetEase(engine::Ease::InQuad)
                    .SetUpdate(true)
                    .OnComplete([close, panel] {
                        // Both are turned off only when the fold has ended, or the closing would
                        // not be seen.
                        if (close) close->gameObject()->SetActive(false);
                        if (panel) panel->gameObject()->SetActive(false);
                    });
}
