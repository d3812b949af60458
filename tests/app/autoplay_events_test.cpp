// A headless autoplay session leaves an event log in its data folder that tells the same
// story as the run lines it printed: one session, a first start per new chapter, a first
// pass and a level reached per win.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"

namespace {

[[maybe_unused]] std::vector<nlohmann::json> JsonLines(std::istream& in) {
    std::vector<nlohmann::json> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

TEST(AutoplayEvents, AThreeRunSessionLogsOneSessionAndTheStartsAndPassesOfItsRuns) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "three whole runs take too long under the sanitizer; the release build plays them";
#else
    char tmpl[] = "/tmp/swarmbreak-events-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    // Seed 4 wins chapters 1 and 2 and loses chapter 3; the expectations below are worked
    // out from whatever the lines say, so a change of balance does not break the test.
    ChildResult r = RunGameProcess("--headless --autoplay --seed 4 --runs 3 --data-dir " + dir, "", true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream out(r.output);
    const std::vector<nlohmann::json> runs = JsonLines(out);
    ASSERT_EQ(runs.size(), 3u) << r.output;

    std::vector<std::string> expected = {"af_complete_registration", "my_session_start"};
    std::map<int, bool> started;
    int wins = 0;
    for (const nlohmann::json& run : runs) {
        ASSERT_TRUE(run.is_object()) << r.output;
        const int chapter = run["chapter"].get<int>();
        if (!started[chapter]) expected.push_back("chapter_" + std::to_string(chapter) + "_first_start");
        started[chapter] = true;
        if (run["result"] == "win") {
            ++wins;
            expected.push_back("chapter_" + std::to_string(chapter) + "_first_pass");
            expected.push_back("af_level_achieved");
        }
    }
    EXPECT_GE(wins, 1) << "the session should show a pass as well as starts: " << r.output;

    std::ifstream file(dir + "/analytics.jsonl");
    ASSERT_TRUE(file) << "no event log in the data folder";
    std::vector<std::string> logged;
    for (const nlohmann::json& e : JsonLines(file)) {
        ASSERT_TRUE(e.is_object() && e.contains("event") && e.contains("time") && e.contains("service")) << e.dump();
        logged.push_back(e["event"].get<std::string>());
    }
    EXPECT_EQ(logged, expected);
    std::filesystem::remove_all(dir);
#endif
}

}  // namespace
