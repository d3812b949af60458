// The switches and the frame rate are preferences: chosen in one launch, they hold in
// the next, from the file the frame-end commit wrote.
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/prefs_commit.h"
#include "game/persistence/setting_data.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/game/settings/settings_scene_support.h"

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
    void Launch() {
        session.emplace();
        commit.emplace();
        session->world().AddSystem(&*commit);
        ASSERT_TRUE(engine::PlayerPrefs::OpenFile(file));
        ASSERT_TRUE(session->Start());
        ASSERT_TRUE(session->RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !LoadingManager::ScreenCovered(); }, 3000));
    }
    // Gone without a goodbye: only what the frames committed is in the file.
    void Crash() {
        session->world().RemoveSystem(&*commit);
        engine::PlayerPrefs::UseMemoryStore();
        session.reset();
        commit.reset();
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) session->world().Frame(0.02);
    }
    void Press(const std::string& name) {
        ASSERT_TRUE(input.Click(*ButtonNamed(name))) << name;
        Step(1);
    }

    prefs_test::TempDir dir;
    std::string file = dir.File("prefs.db");
    std::optional<GameSession> session;
    std::optional<engine::PrefsCommitSystem> commit;
    engine::InputDriver input;
};

TEST_F(SettingsPersist, ChoicesMadeInOneLaunchHoldInTheNext) {
    ASSERT_TRUE(dir.ok());
    Launch();
    Press("Settings");
    Step(25);
    Press("SoundToggle");
    Press("MusicToggle");
    Press("FpsToggle");
    Crash();

    engine::Application::targetFrameRate = -1;
    Launch();
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_FALSE(SettingData::SoundEnable);
    EXPECT_FALSE(SettingData::MusicEnable);
    EXPECT_TRUE(SettingData::VibrationEnable);
    EXPECT_FALSE(Music()->audioSource->isPlaying()) << "music stays off from the start";
    Press("Settings");
    Step(25);
    EXPECT_FALSE(Popup()->soundToggle->isOn);
    EXPECT_FALSE(Popup()->musicToggle->isOn);
    EXPECT_TRUE(Popup()->vibrationToggle->isOn);
    EXPECT_EQ(Fps()->contentText->text(), "60 FPS");
    Crash();
}

}  // namespace
}  // namespace settings_test
