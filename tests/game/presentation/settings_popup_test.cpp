// The settings popup in the real menu: what a fresh install shows, the toggles and the
// frame-rate button storing at once, the open and close animations and their guards,
// and the sounds that the menu's controls make.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "game/content/unit_templates.h"
#include "game/core/event_dispatcher.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/popup_result.h"
#include "game/persistence/setting_data.h"
#include "tests/game/presentation/settings_scene_support.h"

namespace settings_test {
namespace {

// Taps the menu's buttons by name and follows each change through the widget, the static setting
// and the stored preference. Tests call Boot first, except where a stored value must already exist
// at start-up; OpenSettings then taps the menu button and waits out the opening, while tests of
// the half-open state use Tap and count frames themselves. Sounds are checked by counting the
// pooled players that are playing a named clip. The last test carries the vibration switch into a
// real run with one placed enemy.
std::string Label(SwapImageToggle* t) { return t->label ? t->label->text() : ""; }

TEST_F(SettingsScene, AFreshInstallShowsEverythingOnAndThirtyFramesASecond) {
    Boot();
    EXPECT_EQ(engine::Application::targetFrameRate, 30) << "applied at start-up";
    OpenSettings();
    SettingPopup* popup = Popup();
    for (SwapImageToggle* t : {popup->vibrationToggle.get(), popup->soundToggle.get(), popup->musicToggle.get()}) {
        EXPECT_TRUE(t->isOn) << t->gameObject()->name;
        EXPECT_EQ(Label(t), "开") << t->gameObject()->name;
        EXPECT_EQ(t->image->color, t->onImage.color) << t->gameObject()->name;
    }
    EXPECT_EQ(Fps()->contentText->text(), "30 FPS");
    // Opening the popup sets the toggles from the settings, and that must not count as a choice
    // and store the default.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SettingData::kSoundKey)) << "showing writes nothing";
}

TEST_F(SettingsScene, EachFrameRateClickAppliesAtOnceAndWraps) {
    Boot();
    OpenSettings();
    // The rate in force after a click and the list index that is stored for it.
    struct Step {
        int fps, stored;
    };
    // The start is 30 at index 0, so the clicks give 60, then wrap to 30, then 60 again.
    for (const Step s : {Step{60, 1}, Step{30, 0}, Step{60, 1}}) {
        Tap("FpsToggle");
        EXPECT_EQ(engine::Application::targetFrameRate, s.fps);
        EXPECT_EQ(static_cast<int>(FPSSettingToggle::selectedFrameValue), s.stored);
        EXPECT_EQ(Fps()->contentText->text(), std::to_string(s.fps) + " FPS");
    }
}

TEST_F(SettingsScene, AStoredFrameIndexOutsideTheListCountsAsTheFirst) {
    // Stored before Boot because the rate is applied at start-up. Index 7 is treated as 0, so the
    // later click leads to index 1 and not 8.
    engine::PlayerPrefs::SetInt(FPSSettingToggle::kFrameKey, 7);
    // Opened before Boot so that a warning from start-up and one from the popup would both be
    // counted; a single one is allowed.
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
    OpenSettings();
    EXPECT_EQ(Fps()->contentText->text(), "30 FPS");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "frame_value"), 1u) << "said once";
    Tap("FpsToggle");
    EXPECT_EQ(engine::Application::targetFrameRate, 60) << "the next after the first";
    EXPECT_EQ(static_cast<int>(FPSSettingToggle::selectedFrameValue), 1);
}

TEST_F(SettingsScene, TheCloseButtonWorksOnlyOnceThePanelIsOpen) {
    Boot();
    Tap("Settings");
    SettingPopup* popup = Popup();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(popup->btnClose->interactable);
    Frames(5);
    Tap("SettingClose");  // 0.12 s into the 0.4 s opening
    // A direct call does not pass through the button, so this tests the guard in HidePopup itself
    // and not the interactable flag.
    popup->HidePopup();   // and asked to close by other means
    Frames(30);
    EXPECT_TRUE(PanelShown()) << "the early tap did nothing";
    EXPECT_TRUE(popup->btnClose->interactable);
    EXPECT_FLOAT_EQ(popup->toggleGroup->localScale().y, 1.0f);

    Tap("SettingClose");
    EXPECT_FALSE(popup->btnClose->interactable);
    // The same check the other way round: ShowPopup must not restart a panel that is closing.
    popup->ShowPopup();  // asked to open while it folds
    Frames(30);
    EXPECT_FALSE(PanelShown()) << "the close animation ran to its end";
    EXPECT_FALSE(popup->btnClose->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->toggleGroup->localScale().y, 0.0f);
}

TEST_F(SettingsScene, ThePopupAnimatesWhileTheGameIsFrozen) {
    Boot();
    // Scaled time stands still from here, so an animation driven by it would never finish. The 25
    // frames make 0.5 s, longer than the 0.4 s opening.
    engine::Time::timeScale = 0;
    Tap("Settings");
    Frames(25);
    EXPECT_TRUE(Popup()->btnClose->interactable) << "the opening runs on real time";
}

TEST_F(SettingsScene, AToggleStoresAtOnceAndReopeningShowsWhatWasStored) {
    Boot();
    OpenSettings();
    Tap("SoundToggle");
    Tap("VibrationToggle");
    // The second tap switches vibration back on, which must store an explicit 1 and not leave the
    // key unset.
    Tap("VibrationToggle");
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingData::kSoundKey, -1), 0) << "stored before the popup closes";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingData::kVibrationKey, -1), 1);
    EXPECT_EQ(Label(Popup()->soundToggle.get()), "关");
    Tap("SettingClose");
    Frames(30);
    ASSERT_FALSE(PanelShown());

    // Written straight to the store, past the toggle, so the popup shows it only if it reads the
    // settings again on opening.
    engine::PlayerPrefs::SetInt(SettingData::kMusicKey, 0);  // changed elsewhere meanwhile
    OpenSettings();
    SettingPopup* popup = Popup();
    EXPECT_FALSE(popup->soundToggle->isOn);
    EXPECT_EQ(Label(popup->soundToggle.get()), "关");
    EXPECT_EQ(popup->soundToggle->image->color, popup->soundToggle->offImage.color);
    EXPECT_TRUE(popup->vibrationToggle->isOn);
    EXPECT_FALSE(popup->musicToggle->isOn);
}

TEST_F(SettingsScene, TheMusicToggleAnnouncesTheChangeAndTheMusicFollowsAtOnce) {
    Boot();
    BackgroundMusic* music = Music();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->audioSource->isPlaying()) << "music plays from the start";
    int posts = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::OnBGMChange, [&posts](const std::any&) { ++posts; });
    OpenSettings();
    ASSERT_NE(ButtonNamed("MusicToggle"), nullptr);
    // Click and Flush are used in place of Tap, which would also run a frame and hide a late
    // reaction.
    ASSERT_TRUE(input.Click(*ButtonNamed("MusicToggle")));
    input.Flush();
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(music->audioSource->isPlaying()) << "stopped in the same frame";
    EXPECT_FALSE(SettingData::MusicEnable);
    Frames(20);
    EXPECT_FALSE(music->audioSource->isPlaying());
    ASSERT_TRUE(input.Click(*ButtonNamed("MusicToggle")));
    input.Flush();
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(music->audioSource->isPlaying()) << "started in the same frame";
}

TEST_F(SettingsScene, MenuControlsClickAndTheSoundSwitchSilencesThem) {
    Boot();
    Tap("Settings");
    EXPECT_EQ(Playing("Click"), 1);
    Frames(25);
    Tap("SoundToggle");  // off: this click is the last one heard
    // Counts inactive players as well, so a player added to the pool for a silenced click would
    // show up as a higher number.
    const int before = static_cast<int>(engine::FindObjectsOfType<SoundPooledObject>(true).size());
    // Leaves 0.6 s for the last audible click to end, so that the zero below speaks for the later
    // taps.
    Frames(30);
    EXPECT_EQ(Playing("Click"), 0);
    Tap("FpsToggle");
    Tap("VibrationToggle");
    EXPECT_EQ(Playing("Click"), 0);
    EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<SoundPooledObject>(true).size()), before)
        << "no player taken";
}

TEST_F(SettingsScene, TheResultPopupsPlayTheirSounds) {
    Boot();
    ui()->ShowPopupLose(GameLevelData{}, [] {});
    EXPECT_EQ(Playing("Lose"), 1);
    ui()->poupLose->ClosePopup();
    ui()->ShowPopupWin(GameLevelData{}, [] {});
    EXPECT_EQ(Playing("Win"), 1);
}

}  // namespace
}  // namespace settings_test

namespace settings_test {
namespace {

TEST_F(SettingsScene, WithVibrationSwitchedOffHitsOnTheHeroDoNotVibrate) {
    Boot();
    OpenSettings();
    Tap("VibrationToggle");
    Tap("SettingClose");
    Frames(30);
    EnemyWaveData quiet;
    // A single empty wave brings no enemies of its own, so the hits come from the one placed
    // below.
    quiet.enemyWaves.push_back(EnemyWave{});
    enemies()->enemyWaveDataSO = &quiet;
    StartRun();
    EnemyTemplateDef def;
    def.levelObjDetail = {{0.5f, {}}};
    EnemyUnit* e = enemies()->InitEnemy(MakeEnemyTemplate(def, session.content().effects));
    e->SetPositon2D(pc()->pos2D().x + 1.2f, pc()->pos2D().y);
    e->InitStat(0, 1000.0f, 1.0f, 1, 1.0f, -1.0f, 0.0f);
    pc()->playerStats.maxHP = 1000;
    // With 1000 health the hero outlasts a second of hits.
    pc()->_currentHP = 1000;
    // The counter is static and may hold earlier vibrations, so the test compares with its value
    // before the hits.
    const auto buzz = engine::Handheld::vibrateCount();
    Seconds(1.0);
    // Without proof of a hit, the unchanged vibration count would show nothing.
    EXPECT_LT(pc()->_currentHP, 1000.0f) << "the enemy did hit";
    EXPECT_EQ(engine::Handheld::vibrateCount(), buzz);
}

}  // namespace
}  // namespace settings_test
