#include "engine/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/log/log.h"

namespace engine {
namespace {

// Each test gets its own folder for settings files and starts from defaults.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // afterwards pattern holds the real folder name.
        std::string pattern = testing::TempDir() + "swarm_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Settings::Reset();
    }
    void TearDown() override {
        Settings::Reset();
        // The overload taking an error code does not throw on a file system error, so failed
        // cleanup cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string Write(const std::string& text) {
        const std::string path = dir_ + "/settings.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned. Each call overwrites the same file, and binary mode keeps
        // the test bytes unchanged.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }
    std::string dir_;
};

TEST_F(SettingsTest, MissingFileIsSilentAndDefaultsApply) {
    LogCapture log;
    // The parent folder is missing as well as the file. The capture covers the load and the reads,
    // and neither may log.
    Settings::Load(dir_ + "/absent/settings.json");
    EXPECT_EQ(Settings::GetString("adUnit", "test-unit"), "test-unit");
    EXPECT_EQ(Settings::GetInt("maxRuns", 3), 3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume", 0.75f), 0.75f);
    EXPECT_TRUE(Settings::GetBool("vibrate", true));
    EXPECT_FALSE(Settings::HasKey("adUnit"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SettingsTest, FileValuesOverrideDefaults) {
    Settings::Load(Write(R"({"adUnit": "live-unit", "maxRuns": -7, "volume": 0.25, "wholeVolume": 2,
                             "vibrate": false, "empty": "", "big": 2147483647})"));
    LogCapture log;
    EXPECT_EQ(Settings::GetString("adUnit", "test-unit"), "live-unit");
    // An empty string in the file is a value of its own and does not bring the default back.
    EXPECT_EQ(Settings::GetString("empty", "x"), "");
    EXPECT_EQ(Settings::GetInt("maxRuns", 3), -7);
    // This is the largest 32-bit int, the last value that must be accepted. The next test goes
    // past it.
    EXPECT_EQ(Settings::GetInt("big", 0), 2147483647);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume", 0.75f), 0.25f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("wholeVolume", 0.75f), 2.0f);  // an integer is a fine float
    EXPECT_FALSE(Settings::GetBool("vibrate", true));
    EXPECT_TRUE(Settings::HasKey("vibrate"));
    EXPECT_EQ(Settings::GetInt("notInFile", 11), 11);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SettingsTest, WrongTypedValueLogsOnceNamingFileAndKeyThenUsesDefault) {
    // Numbers are not bent to fit: 2.5 is not truncated, ±3000000000 lies outside a 32-bit int,
    // and 1e300 is beyond the largest float, about 3.4e38. Text such as "3" or "true" is not
    // parsed, and 1 is no bool.
    const std::string path = Write(R"({"s": 5, "sNull": null, "i": "3", "iFrac": 2.5, "iHuge": 3000000000,
        "iNeg": -3000000000, "iList": [1], "f": "fast", "fObj": {"a": 1}, "fHuge": 1e300, "b": 1, "bText": "true"})");
    Settings::Load(path);
    struct Case {
        const char* key;
        // Reads the key once, returning whether the default came back.
        bool (*readGivesDefault)(const char* key);
    };
    auto str = [](const char* k) { return Settings::GetString(k, "dflt") == "dflt"; };
    auto num = [](const char* k) { return Settings::GetInt(k, 42) == 42; };
    auto flt = [](const char* k) { return Settings::GetFloat(k, 4.5f) == 4.5f; };
    // A bool has just two values, so one read could match its default by chance. Reading with both
    // defaults proves that the default is what comes back.
    auto bln = [](const char* k) { return Settings::GetBool(k, true) && !Settings::GetBool(k, false); };
    const Case cases[] = {
        {"s", str},      {"sNull", str}, {"i", num},    {"iFrac", num}, {"iHuge", num}, {"iNeg", num},
        {"iList", num},  {"f", flt},     {"fObj", flt}, {"fHuge", flt}, {"b", bln},     {"bText", bln},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        EXPECT_TRUE(c.readGivesDefault(c.key));
        // The second call must give the default again without a second log entry. For the bool
        // keys that makes four reads and still one error.
        EXPECT_TRUE(c.readGivesDefault(c.key));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.entries()[0].message.find(path), std::string::npos) << log.entries()[0].message;
        // The key is searched with its quotes, since a bare "s" or "i" would be found in almost
        // any message.
        EXPECT_NE(log.entries()[0].message.find(std::string("\"") + c.key + "\""), std::string::npos)
            << log.entries()[0].message;
    }
}

TEST_F(SettingsTest, MalformedFileLogsOnceAndLeavesOnlyDefaults) {
    // Besides broken syntax, the list holds valid JSON whose top level is not an object, an empty
    // file, and a byte order mark followed by text with a byte that is not valid UTF-8.
    const char* cases[] = {
        "{",
        R"({"adUnit": })",
        R"({"adUnit": "live-unit",})",
        R"({'adUnit': 'live-unit'})",
        R"({"adUnit": "live-unit"} trailing)",
        "[1, 2]",
        R"("just a string")",
        "",
        "\xEF\xBB\xBF{\"adUnit\": \"live\xFF\"}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A good file is loaded first, so the failed load also has to clear what was there before.
        Settings::Load(Write(R"({"adUnit": "earlier"})"));
        LogCapture log;
        const std::string path = Write(text);
        Settings::Load(path);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.entries()[0].message.find(path), std::string::npos) << log.entries()[0].message;
        // Nothing from this file or the earlier one survives.
        EXPECT_EQ(Settings::GetString("adUnit", "test-unit"), "test-unit");
        // After a failed load the key simply counts as absent, so reading it adds no further
        // error.
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

TEST_F(SettingsTest, UnreadablePathLogsOnce) {
    LogCapture log;
    Settings::Load(dir_);  // a folder, not a file
    EXPECT_EQ(log.Count(LogLevel::Error, dir_), 1u);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(Settings::GetInt("maxRuns", 3), 3);
}

TEST_F(SettingsTest, SetOverridesUntilResetOrLoad) {
    const std::string path = Write(R"({"adUnit": "live-unit", "maxRuns": 5})");
    Settings::Load(path);
    Settings::Set("adUnit", "cli-unit");  // a literal must stay a string, not turn into a bool
    Settings::Set("maxRuns", 9);
    Settings::Set("volume", 0.1f);
    Settings::Set("vibrate", false);
    Settings::Set("name", std::string("Ann"));
    EXPECT_EQ(Settings::GetString("adUnit", "x"), "cli-unit");
    EXPECT_EQ(Settings::GetInt("maxRuns", 3), 9);
    // The comparison is exact, so 0.1f must come back without any rounding on the way.
    EXPECT_EQ(Settings::GetFloat("volume", 1.0f), 0.1f);
    EXPECT_FALSE(Settings::GetBool("vibrate", true));
    EXPECT_EQ(Settings::GetString("name", ""), "Ann");

    {
        LogCapture log;
        // The override holds text, so an int read falls back to the caller's default, and the
        // message says that the bad value came from an override and not from the file.
        EXPECT_EQ(Settings::GetInt("adUnit", 3), 3);
        EXPECT_EQ(log.Count(LogLevel::Error, "override"), 1u);
    }
    {
        // Setting the key again makes a later mistake worth reporting again.
        LogCapture log;
        Settings::Set("adUnit", "other");
        EXPECT_EQ(Settings::GetInt("adUnit", 3), 3);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }

    // Reset drops the overrides and the loaded file together: adUnit gives "x", neither "other"
    // nor the file's "live-unit".
    Settings::Reset();
    EXPECT_EQ(Settings::GetString("adUnit", "x"), "x");
    EXPECT_EQ(Settings::GetInt("maxRuns", 3), 3);

    // Loading discards earlier overrides, so the file's 5 wins over the 9 set just before.
    Settings::Set("maxRuns", 9);
    Settings::Load(path);
    EXPECT_EQ(Settings::GetInt("maxRuns", 3), 5);
}

// The arguments after the default are the required length and the inclusive lowest and highest
// element, so 0 and 255 both pass. A single bad element rejects the whole list instead of being
// clamped or skipped. The number in "huge" is 2^64 - 1, too large even for a signed 64-bit
// integer.
TEST_F(SettingsTest, IntListChecksShapeAndRange) {
    const std::string path = Write(R"({"ok": [1, 255, 0], "short": [1, 2], "big": [1, 256, 3], "text": [1, "2", 3],
                                       "neg": [-1, 2, 3], "huge": [1, 18446744073709551615, 3], "notList": 7})");
    Settings::Load(path);
    const std::vector<int> dflt{9, 9, 9};
    {
        LogCapture log;
        EXPECT_EQ(Settings::GetIntList("ok", dflt, 3, 0, 255), (std::vector<int>{1, 255, 0}));
        EXPECT_EQ(Settings::GetIntList("absent", dflt, 3, 0, 255), dflt);
        EXPECT_TRUE(log.entries().empty());
    }
    for (const char* key : {"short", "big", "text", "neg", "huge", "notList"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_EQ(Settings::GetIntList(key, dflt, 3, 0, 255), dflt);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.entries()[0].message.find(std::string("\"") + key + "\""), std::string::npos);
    }
    // Without a length any size goes.
    EXPECT_EQ(Settings::GetIntList("short", dflt), (std::vector<int>{1, 2}));
    // An override replaces the whole list from the file, and its new length of two is fine because
    // this read asks for no particular length.
    Settings::Set("ok", std::vector<int>{4, 5});
    EXPECT_EQ(Settings::GetIntList("ok", dflt), (std::vector<int>{4, 5}));
}

TEST_F(SettingsTest, AChoiceIsOneOfItsWordsOrTheDefaultWithOneLine) {
    const std::string path = Write(R"({"ok": "warning", "other": "loud", "cased": "Info", "notText": 2})");
    Settings::Load(path);
    const std::vector<std::string> words{"info", "warning", "error"};
    {
        LogCapture log;
        EXPECT_EQ(Settings::GetChoice("ok", words, "error"), "warning");
        EXPECT_EQ(Settings::GetChoice("absent", words, "error"), "error");
        EXPECT_TRUE(log.entries().empty());
    }
    for (const char* key : {"other", "cased", "notText"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        EXPECT_EQ(Settings::GetChoice(key, words, "error"), "error");
        EXPECT_EQ(Settings::GetChoice(key, words, "error"), "error");
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string& line = log.entries()[0].message;
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("\"") + key + "\" should be \"info\", \"warning\" or \"error\""),
                  std::string::npos)
            << line;
    }
}

}  // namespace
}  // namespace engine
