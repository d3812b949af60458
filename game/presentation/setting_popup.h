#pragma once
// The settings popup: three on/off toggles (vibration, sound, music) stored at once in
// the preferences, and the frame-rate button. The panel unfolds over ANIM_TIME on real
// time; while it opens or closes, further open and close requests are ignored, and the
// close button only works once the panel is fully open.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/core/singleton.h"
#include "game/presentation/swap_image_toggle.h"

class SettingPopup : public Singleton<SettingPopup> {
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Transform> toggleGroup;  // the panel holding the toggles
    engine::Ref<SwapImageToggle> vibrationToggle;
    engine::Ref<SwapImageToggle> soundToggle;
    engine::Ref<SwapImageToggle> musicToggle;
    static constexpr float ANIM_TIME = 0.4f;
    engine::Tween showTween;
    engine::Tween hideTween;

    void ShowPopup();
    void HidePopup();
    // The open or the close animation is running.
    bool isAnimating() const { return showTween.IsActive() || hideTween.IsActive(); }

    void OnEnable() override;

private:
    // Each toggle shows its stored switch and stores what the player picks.
    void BindToggles();
};
