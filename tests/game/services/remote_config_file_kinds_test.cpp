// What stands where remote_config.json should be, and what the log says about it: a
// missing file and one that cannot be read are told apart, a FIFO or a folder is never
// waited on, and a file of strange keys gives one escaped line, whatever the keys hold.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/services/remote_config_manager.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

namespace fs = std::filesystem;

// Lets a fetch's result reach the game. A reader stuck on a FIFO is let go (a writer
// opens and closes it) so that a failure shows as a failure, not as a hung suite.
bool DrainFetch(engine::World& world, const std::string& path) {
    // Up to 1000 rounds with a 10 ms sleep each give the reader at least about ten seconds of real
    // time. The frame comes first and the sleep is skipped once the result is in, so a quick fetch
    // costs almost no waiting.
    for (int i = 0; i < 1000 && !RemoteConfigManager::IsFetched(); ++i) {
        world.Frame(1.0 / 60.0);
        if (!RemoteConfigManager::IsFetched()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (RemoteConfigManager::IsFetched()) return true;
    // O_NONBLOCK keeps the test itself from hanging here: opening a FIFO for writing with no
    // reader then fails at once instead of blocking. When a reader is stuck, the open succeeds and
    // the close gives it end of file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    // The fetch has to end before the caller tears down its folder. The answer stays false even if
    // the reader finishes now, since it needed help.
    RemoteConfigManager::WaitForFetch();
    return false;
}

// RemoteConfigManager keeps static state that outlives a test, so it is reset on both sides of
// each one.
class RemoteFileKindsBase : public ::testing::Test {
protected:
    RemoteFileKindsBase() { RemoteConfigManager::Reset(); }
    ~RemoteFileKindsBase() override { RemoteConfigManager::Reset(); }

    std::string Path() const { return dir.File(RemoteConfigManager::kFileName); }
    // Ready is set first because reads give the caller's fallback until then, and the checks that
    // follow would see fallbacks instead of defaults.
    bool Fetch() {
        RemoteConfigManager::SetReady(true);
        RemoteConfigManager::InitializeRemoteConfig(Path());
        return DrainFetch(world, Path());
    }
    // Each fallback differs from the registered default, so a read that fell through to it fails:
    // kpi_threshold must give 5.0, not -1.0.
    void ExpectEveryDefault() {
        EXPECT_EQ(RemoteConfigManager::GetString("ads_config", "x"), RemoteConfigManager::kDefaultAdsConfig);
        EXPECT_TRUE(RemoteConfigManager::GetBool("check_level_internet_connect", false));
        EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("kpi_threshold", -1.0), 5.0);
    }

    prefs_test::TempDir dir;
    engine::World world;
};

// ---- what stands in the file's place --------------------------------------------------

struct KindCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    std::function<std::string(const std::string& path)> make;  // empty when made, else why it is skipped
    engine::LogLevel level;                                     // of the one line about the file
    // Matched right after the path and " is ", so "a FIFO" looks for "<path> is a FIFO".
    const char* says;                                           // what that line says
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class RemoteFileKind : public RemoteFileKindsBase, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RemoteFileKind, KeepsEveryDefaultWithOneLineThatSaysWhatIsThere) {
    const KindCase& c = GetParam();
    ASSERT_TRUE(dir.ok());
    // The scene is set before the capture starts and before the fetch, so the log holds only what
    // reading it produced.
    const std::string skip = c.make(Path());
    if (!skip.empty()) GTEST_SKIP() << skip;
    engine::LogCapture log;
    ASSERT_TRUE(Fetch()) << "the reader never finished";
    ExpectEveryDefault();
    const std::size_t warnings = log.Count(engine::LogLevel::Warning, "RemoteConfigManager");
    // A missing file is normal and must give no warning at all; the other kinds must give exactly
    // one.
    EXPECT_EQ(warnings, c.level == engine::LogLevel::Warning ? 1u : 0u) << prefs_test::Dump(log);
    std::size_t saying = 0;
    // Level and text are matched together, so the right words at the wrong level do not count.
    // This also covers the Info line of the missing file, which the warning count cannot see.
    for (const engine::LogEntry& e : log.entries())
        if (e.level == c.level && e.message.find(Path() + " is " + c.says) != std::string::npos) ++saying;
    EXPECT_EQ(saying, 1u) << prefs_test::Dump(log);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RemoteFileKind,
    ::testing::Values(
        KindCase{"NoFileIsMissing", [](const std::string&) { return std::string(); }, engine::LogLevel::Info,
                 "missing"},
        KindCase{"AFileWithoutReadPermissionIsUnreadable",
                 [](const std::string& path) {
                     if (::geteuid() == 0) return std::string("running as root, which reads a file of mode 000");
                     // Valid content with a value other than the default: if the file were read
                     // after all, kpi_threshold would be 9.0 and the check for 5.0 would fail. The
                     // temporary stream closes at the end of this statement, before the mode is
                     // taken away.
                     std::ofstream(path) << R"({"kpi_threshold": 9.0})";
                     ::chmod(path.c_str(), 0);
                     return std::string();
                 },
                 engine::LogLevel::Warning, "unreadable"},
        KindCase{"ALinkToItselfIsUnreadable",
                 [](const std::string& path) {
                     // The entry exists but following it loops, so opening it fails for a reason
                     // other than absence.
                     fs::create_symlink(path, path);
                     return std::string();
                 },
                 engine::LogLevel::Warning, "unreadable"},
        KindCase{"AFifoIsNotWaitedOn",
                 [](const std::string& path) {
                     // With no writer, a plain blocking open for reading would not return.
                     return ::mkfifo(path.c_str(), 0644) == 0 ? std::string() : std::string("mkfifo failed");
                 },
                 engine::LogLevel::Warning, "a FIFO"},
        KindCase{"AFolderIsNotAFile",
                 [](const std::string& path) {
                     fs::create_directory(path);
                     // The folder holds a file named after a real key, so the default of 5.0 also
                     // shows that nothing inside was taken as a value.
                     std::ofstream(path + "/kpi_threshold") << "9";
                     return std::string();
                 },
                 engine::LogLevel::Warning, "a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- keys the game does not use -------------------------------------------------------

std::string ManyUnknownKeys() {
    std::string text = "{";
    // The names run from unknown_1000 to unknown_2999. Equal length makes their alphabetical order
    // the numeric one, so the first ones listed are known. The last comma is valid because
    // kpi_threshold follows.
    for (int i = 0; i < 2000; ++i) text += "\"unknown_" + std::to_string(1000 + i) + "\": 1,";
    return text + R"("kpi_threshold": 7.5})";
}

std::string LongKey() {
    std::string text = "{\"";
    text.append(5000, 'k');
    return text + "\": 1, \"kpi_threshold\": 7.5}";
}

// What a cut key looks like in the log: the first 48 of its 5000 letters, then the dots inside the
// closing quote.
std::string LongKeyShown() {
    std::string shown = "'";
    shown.append(48, 'k');
    return shown + "...' has no default";
}

struct KeysCase {
    const char* name;
    std::string text;
    double kpi;                        // what the one good key, if any, makes active
    std::vector<std::string> saying;   // fragments of the one line
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class RemoteFileKeys : public RemoteFileKindsBase, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(RemoteFileKeys, GiveOneLineForTheFileWithEveryKeyOnItEscaped) {
    const KeysCase& c = GetParam();
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(prefs_test::WriteBytes(Path(), c.text));
    engine::LogCapture log;
    ASSERT_TRUE(Fetch());
    EXPECT_DOUBLE_EQ(RemoteConfigManager::GetDouble("kpi_threshold", -1.0), c.kpi);
    // Counts warnings from all sources, so a second line about the file fails the test wherever it
    // comes from.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u) << prefs_test::Dump(log);
    for (const engine::LogEntry& e : log.entries()) {
        // Looks at entries of all levels, and a raw newline counts as a control byte. The cast
        // matters where char is signed: bytes of 0x80 and up would be negative and pass for
        // control bytes.
        for (char ch : e.message)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << "a control byte in: " << e.message;
        if (e.level != engine::LogLevel::Warning) continue;
        for (const std::string& fragment : c.saying) EXPECT_NE(e.message.find(fragment), std::string::npos) << fragment;
    }
}

// With 2000 unknown keys three are named and 1997 counted. In the forging case the file holds JSON
// escapes that parse to a real newline, carriage return and byte 7, which the log must turn back
// into visible text. In the mixed case both known keys have the wrong type, so kpi_threshold stays
// at 5.0 and all three keys count as ignored.
INSTANTIATE_TEST_SUITE_P(
    Keys, RemoteFileKeys,
    ::testing::Values(
        KeysCase{"TwoThousandUnknownKeys", ManyUnknownKeys(), 7.5,
                 {"2000 keys ignored", "'unknown_1000' has no default", "'unknown_1002' has no default",
                  "and 1997 more"}},
        KeysCase{"AKeyThatForgesALogLine", "{\"x\\n[error] the save is corrupt\\r\\u0007\": 1, \"kpi_threshold\": 7.5}",
                 7.5, {"1 key ignored", "'x\\n[error] the save is corrupt\\r\\x07' has no default"}},
        KeysCase{"UnknownAndMistypedKeysTogether",
                 R"({"kpi_threshold": "high", "check_level_internet_connect": 1, "a'b\\c": null})", 5.0,
                 {"3 keys ignored", "'a\\'b\\\\c' has no default", "'check_level_internet_connect' is not a flag",
                  "'kpi_threshold' is not a number"}},
        KeysCase{"AVeryLongKeyIsCut", LongKey(), 7.5, {LongKeyShown()}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
