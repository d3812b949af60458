// The player profile and settings switches over the store, the chapter event,
// and the saved-run record.
#include "game/persistence/player_profile.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/core/event_dispatcher.h"
#include "game/persistence/game_level_data.h"
#include "game/persistence/setting_data.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using persistence_test::Dump;
using persistence_test::PersistenceTest;

// Uses the profile and settings members like plain variables and checks the preference entries
// behind them. Reading one fetches the stored value or a default without writing; assigning stores
// at once, and for the chapter then posts an event if a dispatcher exists. PlayerProfile and
// SettingData share the entries of the switches, so a change through one shows in the other. The
// fixture empties the store around each test, and the keys listed here are the ones that a fresh
// read must leave absent.
const char* const kAllKeys[] = {"current_level",           "MusicEnable",    "SoundEnable", "VibrationEnable",
                                "current_save_level_data", "level_play_time"};

using PersistenceProfile = PersistenceTest;

TEST_F(PersistenceProfile, FreshStoreReadsChapterOneAndEverythingOnWithoutWriting) {
    EXPECT_EQ(PlayerProfile::_CurrentChapter, 1);
    EXPECT_TRUE(PlayerProfile::musicOn);
    EXPECT_TRUE(PlayerProfile::soundOn);
    EXPECT_TRUE(PlayerProfile::vibrateOn);
    EXPECT_TRUE(SettingData::MusicEnable);
    // Get() is spelled out because the dot would otherwise look for level on the wrapper, not on
    // the record it yields.
    EXPECT_EQ(PlayerProfile::CurrentSaveLevelData.Get().level, 0);
    EXPECT_EQ(PlayerProfile::startLevelTime, 0.0f);
    // This check comes after the reads on purpose: a read that stored its default would leave its
    // key behind.
    for (const char* key : kAllKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PersistenceProfile, SwitchesReadOnAboveZeroAndWriteOneOrZero) {
    struct Case {
        int stored;
        bool on;
    };
    for (const Case& c : {Case{5, true}, Case{1, true}, Case{0, false}, Case{-3, false}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("VibrationEnable", c.stored);
        EXPECT_EQ(PlayerProfile::vibrateOn, c.on);
        EXPECT_EQ(SettingData::VibrationEnable, c.on);
        // The fallback is the opposite of the expected answer, so a lookup that ignored the stored
        // number would fail.
        EXPECT_EQ(SettingData::GetBool("VibrationEnable", !c.on), c.on);
        // 99 is not among the stored cases, so it would reveal a missing entry; a stored 5 must
        // also stay 5 and not become 1.
        EXPECT_EQ(PlayerPrefs::GetInt("VibrationEnable", 99), c.stored) << "reading never writes";
    }
    PlayerProfile::soundOn = false;
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEnable", 99), 0);
    SettingData::SoundEnable = true;
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEnable", 99), 1);
    EXPECT_FALSE(SettingData::GetBool("absent", false));
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
}

TEST_F(PersistenceProfile, TurningMusicOffInTheSettingsIsSeenByTheProfileAtOnce) {
    SettingData::MusicEnable = false;
    EXPECT_FALSE(PlayerProfile::musicOn);
    EXPECT_TRUE(PlayerProfile::soundOn);
}

class PersistenceProfileBus : public PersistenceTest {
protected:
    // The dispatcher needs a World, and the plain fixture has none, as the HasInstance assertion
    // further down confirms. Being a member, the World is still alive while TearDown runs.
    engine::World world;
};

TEST_F(PersistenceProfileBus, WritingTheChapterPostsOneEventWithNoArgument) {
    std::vector<bool> posts;  // whether each post carried an argument
    EventDispatcher::Instance()->RegisterListener(EventID::CurrentLevelChange,
                                                  [&](const std::any& param) { posts.push_back(param.has_value()); });
    int chapterSeen = 0;
    EventDispatcher::Instance()->RegisterListener(
        EventID::CurrentLevelChange, [&](const std::any&) { chapterSeen = PlayerProfile::_CurrentChapter; });
    PlayerProfile::_CurrentChapter = PlayerProfile::_CurrentChapter + 1;
    // Comparing the whole list checks the number of posts as well: one entry, false for no
    // argument.
    EXPECT_EQ(posts, std::vector<bool>{false});
    EXPECT_EQ(chapterSeen, 2) << "the value is stored before the event goes out";
    EXPECT_EQ(PlayerPrefs::GetInt("current_level", 0), 2);
}

TEST_F(PersistenceProfile, WritingTheChapterWithoutABusJustStoresIt) {
    ASSERT_FALSE(EventDispatcher::HasInstance());
    PlayerProfile::_CurrentChapter = 5;
    EXPECT_EQ(PlayerProfile::_CurrentChapter, 5);
}

TEST_F(PersistenceProfile, SavedRunRecordIsStoredAsJsonAndLoggedOnRead) {
    SavedLevelData data;
    data.SaveNewData(3);
    PlayerProfile::CurrentSaveLevelData = data;
    EXPECT_EQ(PlayerPrefs::GetString("current_save_level_data", ""), R"({"level":3})");

    // Capture begins after the write, so the one line counted below comes from Get.
    LogCapture log;
    EXPECT_EQ(PlayerProfile::CurrentSaveLevelData.Get().level, 3);
    ASSERT_EQ(log.entries().size(), 1u) << Dump(log);
    EXPECT_EQ(log.entries()[0].message, "CURRENT_SAVE_LEVELDATA\n{\"level\":3}");
}

TEST_F(PersistenceProfile, SavedRunRecordThatDoesNotReadIsANewRecordAndStaysStored) {
    // The three texts are a field of the wrong type, text that is not JSON, and JSON that is an
    // array instead of an object.
    for (const char* stored : {R"({"level":"three"})", "level 3", "[3]"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetString("current_save_level_data", stored);
        LogCapture log;
        EXPECT_EQ(PlayerProfile::CurrentSaveLevelData.Get().level, 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << Dump(log);
        EXPECT_EQ(log.Count(LogLevel::Error, "current_save_level_data"), 1u) << Dump(log);
        EXPECT_EQ(PlayerPrefs::GetString("current_save_level_data", ""), stored);
    }
}

TEST_F(PersistenceProfile, ValidDataComparesLevels) {
    SavedLevelData data;
    // ValidData looks at the record alone, so this test stores nothing.
    data.SaveNewData(3);
    LogCapture log;
    EXPECT_TRUE(data.ValidData(3));
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_FALSE(data.ValidData(2));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "VALID DATA ERROR: NOT SAME LEVEL"), 1u) << Dump(log);
}

TEST_F(PersistenceProfile, PlayTimeWriteIsLoggedAndStored) {
    LogCapture log;
    PlayerProfile::startLevelTime = 12.5f;
    EXPECT_TRUE(log.Contains("Set Play Time 12.5")) << Dump(log);
    // 12.5 has an exact float form, so plain equality is enough here.
    EXPECT_EQ(PlayerPrefs::GetFloat("level_play_time", 0), 12.5f);
    EXPECT_EQ(PlayerProfile::startLevelTime, 12.5f);
}

}  // namespace
