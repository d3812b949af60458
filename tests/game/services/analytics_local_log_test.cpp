// The local stand-in for both services: one JSON line per event in the data folder, the
// facade's queue seen in the file, the move to analytics.jsonl.1 at 1 MB, and a file that
// cannot be written, which logs once while the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/popup_result.h"
#include "game/services/game_analytics.h"
#include "game/services/local_event_log.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::TempDir;

// Writes events through the local analytics and attribution clients and reads the file back as
// text or parsed JSON. The first group of tests builds a LocalEventLog directly or through
// UseLocalEventLog, with a fixed clock where exact text matters; the second boots the game on its
// own data folder and plays a chapter. GameAnalytics and the engine settings are shared static
// state, so the fixtures reset the facade before a test uses it. In the game tests the data path
// has to be set before Boot.
std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    // A line that does not parse becomes a discarded value instead of an exception, so it still
    // counts as a line. A missing file gives an empty list.
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

std::vector<std::string> EventNames(const std::string& path) {
    std::vector<std::string> names;
    // Calling value() on anything but an object throws, so a discarded line is turned into "?" and
    // shows up in the comparison instead.
    for (const nlohmann::json& j : Lines(path)) names.push_back(j.is_object() ? j.value("event", "?") : "?");
    return names;
}

// The 120 milliseconds make the expected stamp end in .120Z, which pins three digits of fraction.
engine::DateTime FixedTime() {
    return *engine::DateTime::Create(2026, 12, 25, 7, 32, 3, 120, engine::DateTimeKind::Utc);
}

class LocalLog : public ::testing::Test {
protected:
    LocalLog() {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Settings::Reset();
        GameAnalytics::Reset();
    }
    ~LocalLog() override { GameAnalytics::Reset(); }

    // Returns a shared pointer because one log can serve both LocalAnalytics and LocalAttribution,
    // whose lines then land in the same file.
    std::shared_ptr<LocalEventLog> MakeLog(const std::string& path, std::uintmax_t maxBytes = 1024 * 1024) {
        LocalEventLogDef def;
        def.path = path;
        def.maxBytes = maxBytes;
        def.clock = FixedTime;
        return std::make_shared<LocalEventLog>(def);
    }

    engine::World world;
    TempDir dir;
};

TEST_F(LocalLog, EachEventIsOneLineWithItsUtcTimeServiceNameAndParametersInOrder) {
    ASSERT_TRUE(dir.ok());
    auto log = MakeLog(dir.File(LocalEventLog::kFileName));
    LocalAnalytics analytics(log);
    LocalAttribution attribution(log);
    // These keys are not in alphabetical order, so a writer that sorted them would fail the text
    // comparison below.
    analytics.LogEvent("ads_completed", {{"level", 3}, {"why", std::string("videorewarded_Revive")}, {"ad_revenue", 0.25}});
    attribution.SendEvent("af_level_achieved", {{"af_level", "3"}});
    // The byte 0xff cannot occur in UTF-8, so this value cannot go into JSON unchanged.
    analytics.LogEvent("odd", {{"placement", std::string("bad \xff utf-8")}});
    // Compared as raw text because nlohmann::json sorts object keys when it parses, which would
    // hide the order under test.
    const std::string text = ReadBytes(log->path());
    const std::string expected =
        "{\"time\":\"2026-12-25T07:32:03.120Z\",\"service\":\"analytics\",\"event\":\"ads_completed\","
        "\"params\":{\"level\":3,\"why\":\"videorewarded_Revive\",\"ad_revenue\":0.25}}\n"
        "{\"time\":\"2026-12-25T07:32:03.120Z\",\"service\":\"attribution\",\"event\":\"af_level_achieved\","
        "\"params\":{\"af_level\":\"3\"}}\n";
    // Only the first two lines are pinned byte for byte. The third just has to parse, whatever
    // stands in for its bad byte.
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    const std::vector<nlohmann::json> lines = Lines(log->path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[2].is_discarded()) << "text that is not UTF-8 still makes a JSON line";
    EXPECT_TRUE(log->writing());
}

TEST_F(LocalLog, AnEventSentBeforeTheServiceIsReadyIsWrittenAfterItInTheOrderSent) {
    ASSERT_TRUE(dir.ok());
    std::shared_ptr<LocalEventLog> log = UseLocalEventLog(dir.path());
    EXPECT_EQ(log->path(), dir.File("analytics.jsonl"));
    // Of these three calls only the win also sends an attribution event; the rest of what they
    // send is analytics and stays queued.
    GameAnalytics::LogGamePlayData(1, GAMEPLAY_STATE::START_LEVEL);
    GameAnalytics::LogEvent("my_session_start", {{"ss", 0}});
    GameAnalytics::LogGamePlayData(1, GAMEPLAY_STATE::WIN);
    EXPECT_EQ(EventNames(log->path()), (std::vector<std::string>{"af_level_achieved"}))
        << "attribution goes at once; analytics waits";

    // Turning ready flushes the queue in the order sent, behind the attribution line already in
    // the file. The file's order therefore holds within a service, not across the two.
    GameAnalytics::SetReady(true);
    EXPECT_EQ(EventNames(log->path()), (std::vector<std::string>{"af_level_achieved", "chapter_1_first_start",
                                                                  "my_session_start", "chapter_1_first_pass"}));
    const std::vector<nlohmann::json> lines = Lines(log->path());
    EXPECT_EQ(lines[1]["service"], "analytics");
    EXPECT_EQ(lines[0]["service"], "attribution");
    EXPECT_EQ(lines[2]["params"], nlohmann::json({{"ss", 0}}));
}

TEST_F(LocalLog, AFullFileMovesToTheRotatedNameAtOneMegabyteAndNoEventIsLost) {
    ASSERT_TRUE(dir.ok());
    auto log = MakeLog(dir.File(LocalEventLog::kFileName));
    LocalAnalytics analytics(log);
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    const std::string padding(180, 'p');
    // Each event carries its own number, so after the loop the numbers run from 0 to written - 1
    // and a gap or a repeat can be seen.
    int written = 0;
    analytics.LogEvent("e", {{"i", written++}, {"pad", padding}});
    // Measured with i = 0, the shortest line: 276 bytes. The loop then stops at 9498 events, since
    // 9498 * 276 = 2621448 just passes 2.5 MB. Longer numbers add at most 3 bytes a line, so the
    // total stays under 3 MB and the log rotates twice.
    const std::uintmax_t lineBytes = fs::file_size(log->path());
    // About 2.5 MB in all: the rotated file is replaced once on the way.
    while (written * lineBytes < 5 * kMegabyte / 2) analytics.LogEvent("e", {{"i", written++}, {"pad", padding}});

    for (const std::string& path : {log->path(), log->rotatedPath()}) {
        EXPECT_LE(fs::file_size(path), kMegabyte) << path;
    }
    // A file moves when the next line would not fit, so it lacks less than one line of the limit.
    // The 8 spare bytes cover lines longer than the measured one, as i grows to four digits.
    EXPECT_GT(fs::file_size(log->rotatedPath()), kMegabyte - lineBytes - 8) << "it was full when it moved";
    std::vector<int> seen;
    // The rotated file holds the older events, so it is read first to get the numbers in the order
    // they were written.
    for (const std::string& path : {log->rotatedPath(), log->path()}) {
        for (const nlohmann::json& j : Lines(path)) seen.push_back(j["params"]["i"].get<int>());
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.front(), 0) << "the first file's lines were replaced by the second rotation";
    EXPECT_EQ(seen.back(), written - 1);
    // Steps of exactly one, also across the border between the two files, show that the rotation
    // neither dropped nor repeated an event.
    for (std::size_t k = 1; k < seen.size(); ++k) ASSERT_EQ(seen[k], seen[k - 1] + 1) << "at line " << k;
}

TEST_F(LocalLog, AFileLeftByAnEarlierSessionCountsTowardsTheLimit) {
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.File(LocalEventLog::kFileName);
    const std::string earlier = std::string(999, 'x') + "\n";
    // The temporary stream closes at the end of this statement, so all 1000 bytes are on disk
    // before the log is made.
    std::ofstream(path, std::ios::binary) << earlier;
    // The af_login line takes 107 bytes, and 1000 + 107 = 1107 is over 1100. A log that counted
    // only its own writes would see 107 and not rotate.
    auto log = MakeLog(path, 1100);
    LocalAttribution attribution(log);
    attribution.SendEvent("af_login", {{"session_id", "3"}});
    EXPECT_EQ(ReadBytes(log->rotatedPath()), earlier);
    EXPECT_EQ(EventNames(path), (std::vector<std::string>{"af_login"}));
}

TEST_F(LocalLog, AnUnwritableFileLogsOnceDropsItsEventsAndRecoversWhenItCanBeWritten) {
    ASSERT_TRUE(dir.ok());
    // A plain file where the folder should be: no permission trick, so it holds for root too.
    const std::string folder = dir.File("not_a_folder");
    std::ofstream(folder) << "x";
    const std::string path = folder + "/analytics.jsonl";
    auto log = MakeLog(path);
    LocalAnalytics analytics(log);
    // Catches the log lines of all five failed events, so the count of one below shows that the
    // later failures stay quiet.
    engine::LogCapture capture;
    for (int i = 0; i < 5; ++i) analytics.LogEvent("lost", {{"i", i}});
    EXPECT_FALSE(log->writing());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, path), 1u) << "the line names the file";

    // The same log object has to recover by itself: nothing is rebuilt or reset between the lost
    // events and the next one.
    fs::remove(folder);
    fs::create_directory(folder);
    analytics.LogEvent("kept", {});
    EXPECT_TRUE(log->writing());
    EXPECT_EQ(EventNames(path), (std::vector<std::string>{"kept"}));
    // Still the one error from before: recovering adds none.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

// The whole game on a data folder of its own.
class GameWithDataFolder : public GameFixture {
protected:
    // The member dir is built before this body runs, so its path is ready here, and the tests call
    // Boot only later.
    GameWithDataFolder() {
        GameAnalytics::Reset();
        engine::Application::persistentDataPath = dir.path();
    }
    // The path is static and would outlive the fixture, so it is cleared for the tests that
    // follow, while dir still exists.
    ~GameWithDataFolder() override { engine::Application::persistentDataPath.clear(); }
    // Kills a boss of the timeline, which wins the chapter, and closes the result.
    void WinTheChapter() {
        // A failed ASSERT returns from this helper only. The test that called it runs on with the
        // failure recorded.
        EnemyUnit* boss = SpawnTimelineBoss();
        ASSERT_NE(boss, nullptr) << "the timeline has a boss wave";
        Frames(2);
        boss->TakeDamage(10000.0f);
        PopupResult* won = ui()->poupWin.get();
        ASSERT_TRUE(RunUntil([&] { return won->btnNoThanks->gameObject()->activeInHierarchy(); }, 400));
        ASSERT_TRUE(input.Click(*won->btnNoThanks));
        // Waits for the menu to be active with loading over, so the caller can start the next run
        // straight away. The pc() and Menu() checks cover frames in which either is null.
        ASSERT_TRUE(RunUntil([&] { return pc() && Menu() && Menu()->activeInHierarchy() && !Loading(); }, 1500));
    }
    TempDir dir;
};

TEST_F(GameWithDataFolder, AWonChapterAndTheNextStartLeaveTheirEventsInTheFolderOnceTheServiceIsReady) {
    ASSERT_TRUE(dir.ok());
    Boot();
    const std::string path = dir.File(LocalEventLog::kFileName);
    ASSERT_TRUE(GameAnalytics::IsReady()) << "the service start-up is done by the time the menu takes touches";
    StartRun();
    WinTheChapter();
    StartRun();
    // The fixture starts as a returning player: a login, not a registration.
    EXPECT_EQ(EventNames(path),
              (std::vector<std::string>{"af_login", "my_session_start", "chapter_1_first_start", "chapter_1_first_pass",
                                        "af_level_achieved", "chapter_2_first_start"}));
    const std::vector<nlohmann::json> lines = Lines(path);
    // Stops the test before lines[4] is read from a shorter list.
    ASSERT_EQ(lines.size(), 6u);
    // The level is the text "1", not a number, because attribution values are strings.
    EXPECT_EQ(lines[4]["params"], nlohmann::json({{"af_level", "1"}}));
}

// The same on a data folder whose event log cannot be written.
class UnwritableEventLog : public GameWithDataFolder {
protected:
    UnwritableEventLog() {
        // Runs after the base constructor has made the folder and before Boot. A directory cannot
        // be opened for writing as a file, so appends fail.
        if (dir.ok()) fs::create_directory(dir.File(LocalEventLog::kFileName));  // a folder in the file's place
    }
};

TEST_F(UnwritableEventLog, LogsOnceAndTheRunPlaysOn) {
    ASSERT_TRUE(dir.ok());
    // Made before Boot so that errors logged during start-up are counted too.
    engine::LogCapture log;
    Boot();
    GameAnalytics::SetReady(true);
    StartRun();
    const double before = pc()->runGameSeconds();
    // More attempts after the first failure, which must not add further errors.
    for (int i = 0; i < 3; ++i) GameAnalytics::LogAttribution("af_login", {{"session_id", std::to_string(i)}});
    Seconds(3.0);
    EXPECT_TRUE(pc()->isPlayerAlive());
    // Three seconds are played but only more than two are asked for, which leaves room for timing
    // at the edges.
    EXPECT_GT(pc()->runGameSeconds(), before + 2.0) << "the run went on";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "analytics"), 1u) << prefs_test::Dump(log);
    // The file name itself contains "analytics", so this and the count above find the same single
    // line.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, dir.File(LocalEventLog::kFileName)), 1u);
}

}  // namespace
