// The switches and the frame rate are preferences: chosen in one launch, they hold in
// the next, from the file the frame-end commit wrote.
#include <gtest/gtest.h>

#include "tests/support/returning_player.h"

#include <optional>

#include "game/persistence/setting_data.h"
#include "tests/support/dying_child.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/game/presentation/settings_scene_support.h"

namespace settings_test {
namespace {

class SettingsPersist : public ::testing::Test {
protected:
    SettingsPersist() {
        engine::Random::InitState(5);
        engine::Application::targetFrameRate = -1;
    }
    ~SettingsPersist() override {
        engine::Application::targetFrameRate = -1;
        engine::PlayerPrefs::UseMemoryStore();
    }
    static engine::GameObject* Menu() {
        UIGameplayController* ui = engine::FindObjectOfType<UIGameplayController>(true);
        return ui ? ui->uiMenu.get() : nullptr;
    }

    // A launch of the game on the preference file, booted to the menu.
    bool Launch() {
        session.emplace();
        if (!engine::PlayerPrefs::OpenFile(file)) return false;
        SeedReturningPlayer();
        return session->Start() &&
               session->RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !LoadingManager::ScreenCovered(); }, 3000);
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) session->world().Frame(0.02);
    }
    bool Press(const std::string& name) {
        engine::Button* b = ButtonNamed(name);
        if (!b || !input.Click(*b)) return false;
        Step(1);
        return true;
    }

    prefs_test::TempDir dir;
    std::string file = dir.File("prefs.db");
    std::optional<GameSession> session;
    engine::InputDriver input;
};

TEST_F(SettingsPersist, ChoicesMadeInOneLaunchHoldInTheNext) {
    ASSERT_TRUE(dir.ok());
    // The first launch dies without a goodbye: only what its frames committed is in the file.
    const std::string report = dying_child::PlayThenDie([&](const dying_child::Die& die) {
        if (!Launch()) die("the first launch did not reach the menu");
        if (!Press("Settings")) die("Settings cannot be pressed");
        Step(25);
        for (const char* toggle : {"SoundToggle", "MusicToggle", "FpsToggle"})
            if (!Press(toggle)) die(std::string(toggle) + " cannot be pressed");
        die("");
    });
    ASSERT_EQ(report, "");

    ASSERT_TRUE(Launch());
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_FALSE(SettingData::SoundEnable);
    EXPECT_FALSE(SettingData::MusicEnable);
    EXPECT_TRUE(SettingData::VibrationEnable);
    EXPECT_FALSE(Music()->audioSource->isPlaying()) << "music stays off from the start";
    ASSERT_TRUE(Press("Settings"));
    Step(25);
    EXPECT_FALSE(Popup()->soundToggle->isOn);
    EXPECT_FALSE(Popup()->musicToggle->isOn);
    EXPECT_TRUE(Popup()->vibrationToggle->isOn);
    EXPECT_EQ(Fps()->contentText->text(), "60 FPS");
}

}  // namespace
}  // namespace settings_test
