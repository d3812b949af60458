// The event log on a troubled disk: a rotation that cannot move the full file aside keeps
// it whole and lets it grow no further, and a write the disk cuts short never leaves two
// events on one line, whether the cut comes from the writer, a file size limit or an
// earlier session.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "game/services/local_event_log.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::TempDir;

engine::DateTime FixedTime() {
    return *engine::DateTime::Create(2026, 12, 25, 7, 32, 3, 120, engine::DateTimeKind::Utc);
}

LocalEventLogDef Def(const std::string& path, std::uintmax_t maxBytes) {
    LocalEventLogDef def;
    def.path = path;
    def.maxBytes = maxBytes;
    def.clock = FixedTime;
    return def;
}

// Event i carries i and some padding whose length varies, so cuts fall mid-line.
void Raise(LocalEventLog& log, int i) {
    log.Append("analytics", "e", "{\"i\":" + std::to_string(i) + ",\"pad\":\"" + std::string(40 + i % 23, 'p') + "\"}");
}

// The numbers of the file's events in order; a line that is no event fails the test.
std::vector<int> EventNumbers(const std::string& path) {
    std::vector<int> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        const bool event = j.is_object() && j.contains("params") && j["params"].contains("i");
        EXPECT_TRUE(event) << "a line that is no single event: " << line;
        if (event) out.push_back(j["params"]["i"].get<int>());
    }
    return out;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

// ---- a rotation that cannot move the file aside ---------------------------------------

struct BlockCase {
    const char* name;
    bool rootIgnoresIt;  // root renames in a read-only folder
    std::function<void(const std::string& folder, const std::string& rotated)> block, unblock;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class BlockedRotation : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockedRotation, KeepsTheFullLogWholeLetsItGrowNoFurtherAndMovesItOnceItCan) {
    const BlockCase& c = GetParam();
    if (c.rootIgnoresIt && ::geteuid() == 0) GTEST_SKIP() << "running as root, which may rename in a read-only folder";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    constexpr std::uintmax_t kCap = 2000;
    LocalEventLog log(Def(dir.File(LocalEventLog::kFileName), kCap));
    Raise(log, 0);  // the file exists before the folder may turn read-only
    c.block(dir.path(), log.rotatedPath());
    engine::LogCapture capture;
    for (int i = 1; i < 100; ++i) Raise(log, i);
    const std::vector<int> kept = EventNumbers(log.path());
    c.unblock(dir.path(), log.rotatedPath());

    EXPECT_LE(fs::file_size(log.path()), kCap);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept, Range(0, static_cast<int>(kept.size()))) << "the first events stay, in order";
    EXPECT_LT(kept.size(), 99u) << "the cap was reached";
    EXPECT_FALSE(log.writing());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << prefs_test::Dump(capture);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, log.rotatedPath()), 1u) << "the line names where it would go";

    Raise(log, 100);
    EXPECT_TRUE(log.writing());
    EXPECT_EQ(EventNumbers(log.rotatedPath()), kept);
    EXPECT_EQ(EventNumbers(log.path()), std::vector<int>{100});
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockedRotation,
    ::testing::Values(
        BlockCase{"AFolderInTheRotatedFilesPlace", false,
                  [](const std::string&, const std::string& rotated) {
                      fs::create_directory(rotated);
                      std::ofstream(rotated + "/keep") << "x";
                  },
                  [](const std::string&, const std::string& rotated) { fs::remove_all(rotated); }},
        BlockCase{"AReadOnlyDataFolder", true,
                  [](const std::string& folder, const std::string&) { ::chmod(folder.c_str(), 0555); },
                  [](const std::string& folder, const std::string&) { ::chmod(folder.c_str(), 0755); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- writes the disk cuts short -------------------------------------------------------

struct CutCase {
    const char* name;
    int firstCut, cuts;              // which write calls (counted from 0) go wrong
    long (*keep)(std::size_t size);  // bytes of a cut line that reach the file; -1: none, with ENOSPC
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutWrite : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutWrite, LeavesOnlyWholeEventsAndTheNextOnesOnLinesOfTheirOwn) {
    const CutCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    LocalEventLogDef def = Def(dir.File(LocalEventLog::kFileName), 1024 * 1024);
    int call = 0;
    def.write = [&](int fd, const char* data, std::size_t size) -> long {
        const int k = call++;
        if (k < c.firstCut || k >= c.firstCut + c.cuts) return ::write(fd, data, size);
        const long keep = c.keep(size);
        if (keep < 0) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, static_cast<std::size_t>(keep));
    };
    LocalEventLog log(def);
    engine::LogCapture capture;
    for (int i = 0; i < 10; ++i) Raise(log, i);

    std::vector<int> expected = Range(0, c.firstCut);
    for (int i = c.firstCut + c.cuts; i < 10; ++i) expected.push_back(i);
    EXPECT_EQ(EventNumbers(log.path()), expected);
    EXPECT_TRUE(log.writing());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, log.path()), 1u) << prefs_test::Dump(capture);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CutWrite,
    ::testing::Values(CutCase{"AWriteCutInTheMiddleOfItsLine", 3, 1, [](std::size_t n) { return long(n / 2); }},
                      CutCase{"AWriteCutOneByteShortOfItsNewline", 3, 1, [](std::size_t n) { return long(n - 1); }},
                      CutCase{"AWriteOfNothingReportedAsDone", 3, 1, [](std::size_t) { return 0L; }},
                      CutCase{"AWriteRefusedForWantOfRoom", 3, 1, [](std::size_t) { return -1L; }},
                      CutCase{"ThreeWritesInARowCutAfterTheirFirstByte", 2, 3, [](std::size_t) { return 1L; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutWriteLimit, AFileSizeLimitReachedMidLineLeavesOnlyWholeEvents) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.File(LocalEventLog::kFileName);
    // The limit is the process's, so it is set in a child of its own.
    const std::string report = prefs_test::RunInChild([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return "getrlimit failed";
        const rlim_t roomy = limit.rlim_cur;
        LocalEventLog log(Def(path, 1024 * 1024));
        limit.rlim_cur = 1000;  // a few lines, the last one cut
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        for (int i = 0; i < 20; ++i) Raise(log, i);
        limit.rlim_cur = roomy;  // room again
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        for (int i = 20; i < 25; ++i) Raise(log, i);
        return "written";
    });
    ASSERT_EQ(report, "written");
    const std::vector<int> seen = EventNumbers(path);
    ASSERT_GE(seen.size(), 6u);
    EXPECT_LT(seen.size(), 25u) << "the limit dropped some";
    EXPECT_EQ(std::vector<int>(seen.end() - 5, seen.end()), Range(20, 25));
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.end() - 5), Range(0, static_cast<int>(seen.size()) - 5));
}

TEST(CutWriteEarlier, ALineAnEarlierSessionLeftCutIsNotContinuedByTheNextEvent) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.File(LocalEventLog::kFileName);
    const std::string cut = R"({"time":"2026-12-24T23:59:59.000Z","service":"analytics","event":"e","params":{"i":)";
    ASSERT_TRUE(prefs_test::WriteBytes(path, cut));
    LocalEventLog log(Def(path, 1024 * 1024));
    Raise(log, 1);
    Raise(log, 2);
    const std::string text = ReadBytes(path);
    ASSERT_EQ(text.substr(0, cut.size() + 1), cut + "\n") << "the cut line is ended, not continued";
    std::ofstream(dir.File("rest")) << text.substr(cut.size() + 1);
    EXPECT_EQ(EventNumbers(dir.File("rest")), (std::vector<int>{1, 2}));
}

// The log is the player's own: other users on the machine read none of it, whatever the umask.
TEST(EventLogMode, IsMadeOwnerOnlyEvenUnderAnOpenUmask) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.File(LocalEventLog::kFileName);
    const mode_t before = ::umask(0);
    {
        LocalEventLog log(Def(path, 1024 * 1024));
        Raise(log, 1);
    }
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
