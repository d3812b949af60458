#pragma once
// The real game booted to the menu, with handles on the settings popup and the sound
// services of its first scene.
#include <string>

#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "game/presentation/background_music.h"
#include "game/presentation/fps_setting_toggle.h"
#include "game/presentation/setting_popup.h"
#include "game/presentation/sound_pooled_object.h"
#include "tests/support/game_fixture.h"

namespace settings_test {

inline engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true))
        if (b->gameObject()->name == name) return b;
    return nullptr;
}
inline SettingPopup* Popup() { return engine::FindObjectOfType<SettingPopup>(true); }
inline BackgroundMusic* Music() { return engine::FindObjectOfType<BackgroundMusic>(true); }
inline FPSSettingToggle* Fps() { return engine::FindObjectOfType<FPSSettingToggle>(true); }
inline bool PanelShown() { return Popup()->toggleGroup->gameObject()->activeSelf(); }
// One-shot players that are out of their pool and playing the named clip.
inline int Playing(const std::string& clip) {
    int n = 0;
    for (SoundPooledObject* p : engine::FindObjectsOfType<SoundPooledObject>())
        if (p->audioSource && p->audioSource->isPlaying() && p->audioSource->clip->name() == clip) ++n;
    return n;
}

// The frame rate is process-wide: every test starts and ends with none chosen.
class SettingsScene : public GameFixture {
protected:
    SettingsScene() { engine::Application::targetFrameRate = -1; }
    ~SettingsScene() override { engine::Application::targetFrameRate = -1; }

    // Taps the control and lets the frame handle it.
    void Tap(const std::string& name) {
        engine::Button* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(input.Click(*b)) << name << " cannot be reached";
        Frames(1);
    }
    // Opens the popup from the menu and waits for the open animation to end.
    void OpenSettings() {
        Tap("Settings");
        Frames(25);
        ASSERT_TRUE(PanelShown());
    }
};

}  // namespace settings_test
