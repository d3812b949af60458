// The built-in player against the authored chapter 1: over seeds 1 to 10 it wins some runs
// and loses others, and a seed replays its run line for line. This is the balance the
// assets promise, measured the way scripts/balance does, on a small scale.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

[[maybe_unused]] std::string PlaySeed(int seed) {
    char tmpl[] = "/tmp/swarmbreak-wins-XXXXXX";
    if (!mkdtemp(tmpl)) return "no data folder";
    const std::string dir = tmpl;
    // As scripts/balance measures: without the first launch's tickets and fixed first choice.
    ChildResult r = RunGameProcess(
        "--headless --autoplay --returning-player --seed " + std::to_string(seed) + " --data-dir " + dir, "", true);
    std::filesystem::remove_all(dir);
    if (r.exitCode != 0) return "exit " + std::to_string(r.exitCode) + ": " + r.output;
    return r.output;
}

TEST(AutoplayBalance, ChapterOneOverSeedsOneToTenHasAtLeastThreeWinsAndReplaysASeedExactly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "ten whole runs take too long under the sanitizer; the release build measures them";
#else
    std::vector<std::future<std::string>> runs;
    for (int seed = 1; seed <= 10; ++seed) runs.push_back(std::async(std::launch::async, PlaySeed, seed));
    std::vector<std::string> lines;
    int wins = 0, losses = 0;
    for (auto& run : runs) {
        lines.push_back(run.get());
        ASSERT_EQ(lines.back().rfind("{\"chapter\":1,", 0), 0u) << lines.back();
        if (lines.back().find("\"result\":\"win\"") != std::string::npos) ++wins;
        if (lines.back().find("\"result\":\"lose\"") != std::string::npos) ++losses;
    }
    EXPECT_GE(wins, 3) << "chapter 1 should be winnable";
    EXPECT_GE(losses, 1) << "chapter 1 should not be a formality";
    EXPECT_EQ(PlaySeed(3), lines[2]) << "a seed replays its run";
#endif
}

}  // namespace
