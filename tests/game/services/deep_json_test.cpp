// JSON nested 100,000 levels deep, wherever the game reads JSON at start-up, gives one
// line and the safe default instead of overflowing the stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>

#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "game/services/event_log_summary.h"
#include "game/services/remote_config_manager.h"
#include "tests/game/content/asset_folder.h"
#include "tests/game/services/startup_support.h"

namespace {

// Builds one deeply nested text and hands it to five JSON readers, one for each entry of
// kDeepCases. The test body switches on the entry's source, runs that reader inside its own
// valid-looking JSON, and checks both the reported line and what the reader falls back to. Only
// the conversion data case goes through the StartUp fixture's launch; the other cases call their
// reader directly.
constexpr std::size_t kLevels = 100000;

// The brackets balance, so depth is the only thing wrong with the text.
std::string Deep() { return std::string(kLevels, '[') + std::string(kLevels, ']'); }

enum class Source { SettingsFile, AssetFile, ConversionData, RemoteConfigFile, EventLogLine };

struct DeepCase {
    const char* name;
    Source source;
    const char* line;  // what the one line says
};

// Lets gtest print the case by name instead of dumping its bytes.
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

// The columns follow from the JSON before the brackets. The settings text has 54 characters and
// one open object, so the 64th bracket opens level 65, at column 54 + 64 = 118.
const DeepCase kDeepCases[] = {
    {"SettingsFileKeepsTheDefaults", Source::SettingsFile, "nested deeper than 64 levels (line 1, column 118)"},
    {"AssetFileRefusesTheContent", Source::AssetFile,
     "assets: heroes.json: nested deeper than 64 levels (line 1, column 83)"},
    {"ConversionDataIsTakenAsNone", Source::ConversionData,
     "no conversion data: conversion data is nested deeper than 64 levels (line 1, column 103)"},
    {"RemoteConfigFileKeepsEveryDefault", Source::RemoteConfigFile, "is not a JSON object; every default is kept"},
    {"EventLogLineCountsAsMalformed", Source::EventLogLine, "(malformed) 1"},
};

class DeepJson : public startup_test::StartUp, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepJson, GivesOneLineAndTheDefault) {
    const DeepCase& c = GetParam();
    switch (c.source) {
        case Source::SettingsFile: {
            AssetFolder scratch;  // only a temporary folder here
            ASSERT_TRUE(scratch.ok());
            const std::string path = scratch.path() + "/settings.json";
            std::ofstream(path) << R"({"ads.outcome": "skip", "attribution.conversionData": )" << Deep() << "}";
            engine::LogCapture log;
            engine::Settings::Load(path);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.line), 1u) << LoggedErrors(log);
            // Counts entries of every level, so a second line of any kind fails too.
            EXPECT_EQ(log.entries().size(), 1u) << LoggedErrors(log);
            // The file says "skip" ahead of the deep value. Getting "complete" shows that the
            // whole file was refused, not just the deep key.
            EXPECT_EQ(engine::Settings::GetString("ads.outcome", "complete"), "complete");
            break;
        }
        case Source::AssetFile: {
            AssetFolder folder;
            ASSERT_TRUE(folder.ok());
            // Three levels are open after 21 characters, so the 62nd bracket is level 65, at
            // column 21 + 62 = 83.
            folder.WriteText(kHeroesFile, "{\"heroes\": [{\"look\": " + Deep() + "}]}");
            engine::LogCapture log;
            GameContent content;
            EXPECT_FALSE(LoadGameContent(folder.path(), content));
            EXPECT_EQ(LoggedErrors(log), std::string(c.line) + "\n");
            break;
        }
        case Source::ConversionData: {
            // Here 39 characters come first, inside one object, which gives column 39 + 64 = 103.
            engine::Settings::Set(SDKInitializer::kConversionDataSetting,
                                  R"({"media_source": "net", "campaign_id": )" + Deep() + "}");
            engine::LogCapture log;
            Launch(startup_test::kInstallTime);
            EXPECT_EQ(log.Count(engine::LogLevel::Info, c.line), 1u);
            EXPECT_EQ(log.Count(engine::LogLevel::Info, "conversion data is"), 1u);
            // With no conversion data, no event about it may go out during the launch.
            for (const startup_test::SentEvent& e : events)
                EXPECT_EQ(e.name.find("conversion_data"), std::string::npos) << e.name;
            EXPECT_EQ(log.Count(engine::LogLevel::Info, "conversionData keys"), 0u);
            break;
        }
        case Source::RemoteConfigFile: {
            // The default for boss_hp is 1 and the text offers a valid 2, so an empty result shows
            // that one deep value costs the whole text.
            const RemoteConfigManager::FetchResult r = RemoteConfigManager::ReadRemoteValues(
                R"({"boss_hp": 2, "deep": )" + Deep() + "}", {{"boss_hp", std::int64_t{1}}}, "remote_config.json");
            EXPECT_TRUE(r.values.empty());
            ASSERT_EQ(r.problems.size(), 1u);
            EXPECT_NE(r.problems[0].find(c.line), std::string::npos) << r.problems[0];
            break;
        }
        case Source::EventLogLine: {
            // The good second line must still be counted, so one malformed line does not end the
            // summary.
            std::istringstream in(R"({"event":"deep","params":)" + Deep() + "}\n" + R"({"event":"kept","params":{}})");
            EXPECT_EQ(EventLogSummaryText(SummarizeEventLog(in)), std::string("kept 1\n") + c.line + "\n");
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, DeepJson, ::testing::ValuesIn(kDeepCases),
                         [](const ::testing::TestParamInfo<DeepCase>& info) { return info.param.name; });

}  // namespace
