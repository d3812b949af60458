// `swarmbreak --events FILE`: counts by event, sorted by name, one line each; lines that
// are no event are counted as malformed; a file that cannot be read exits 2 with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "game/services/event_log_summary.h"
#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/support/child_process.h"

namespace {

using prefs_test::TempDir;

// Five of these lines hold an event, two of them the same one, so the counts cover four names. The
// blank line is neither an event nor malformed, which leaves the plain text and the cut-off last
// line as the two malformed ones. The "chapter_1_first_pass" line has no "params" and still
// counts.
const char* kLog =
    "{\"time\":\"2026-12-25T07:00:00.000Z\",\"service\":\"analytics\",\"event\":\"my_session_start\",\"params\":{}}\n"
    "{\"time\":\"2026-12-25T07:00:01.000Z\",\"service\":\"analytics\",\"event\":\"chapter_1_first_start\","
    "\"params\":{}}\n"
    "\n"
    "{\"time\":\"2026-12-25T07:05:00.000Z\",\"service\":\"attribution\",\"event\":\"af_level_achieved\","
    "\"params\":{\"af_level\":\"1\"}}\n"
    "{\"time\":\"2026-12-25T07:05:00.000Z\",\"service\":\"analytics\",\"event\":\"chapter_1_first_pass\"}\n"
    "not json at all\n"
    "{\"time\":\"2026-12-25T07:06:00.000Z\",\"service\":\"analytics\",\"event\":\"my_session_start\",\"params\":{}}\n"
    "{\"time\":\"2026-12-25T07:06:0";  // cut off mid-write

TEST(EventLogSummary, CountsEachEventByNameAndEveryOtherLineAsMalformed) {
    struct Case {
        const char* line;
        bool event;
    };
    // A line is an event when all of it parses as a JSON object whose "event" is a non-empty
    // string; "params" may be absent. The rejected lines each break one part of that: an array, no
    // "event", a number, an empty name, an unclosed object, a bare string.
    const Case cases[] = {
        {"{\"event\":\"a\"}", true},
        {"{\"event\":\"a\",\"params\":{\"x\":1}}", true},
        {"[\"event\",\"a\"]", false},
        {"{\"params\":{}}", false},
        {"{\"event\":7}", false},
        {"{\"event\":\"\"}", false},
        {"{\"event\":\"a\"", false},
        {"\"a\"", false},
    };
    for (const Case& c : cases) {
        // Each case gets its own stream, so exactly one of the two results below is 1 and the
        // other 0.
        std::istringstream in(std::string(c.line) + "\n");
        const EventLogSummary s = SummarizeEventLog(in);
        EXPECT_EQ(s.counts.size(), c.event ? 1u : 0u) << c.line;
        EXPECT_EQ(s.malformed, c.event ? 0u : 1u) << c.line;
    }
}

TEST(EventsCommand, PrintsCountsSortedByNameAndTheMalformedLines) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir.File("analytics.jsonl");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child process opens it.
    std::ofstream(file, std::ios::binary) << kLog;
    const ChildResult r = RunGameProcess("--events " + file, "", true);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The malformed line comes after the sorted names although "(" sorts before letters, so it is
    // printed apart from them.
    EXPECT_EQ(r.output,
              "af_level_achieved 1\n"
              "chapter_1_first_pass 1\n"
              "chapter_1_first_start 1\n"
              "my_session_start 2\n"
              "(malformed) 2\n");
}

TEST(EventsCommand, AMissingOrUnreadableFileExitsTwoWithOneLineNamingIt) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    // The directory's own path stands for a file that exists but cannot be read.
    for (const std::string& file : {dir.File("no_such.jsonl"), dir.path()}) {
        const ChildResult r = RunGameProcess("--events " + file);
        EXPECT_EQ(r.exitCode, 2) << file;
        EXPECT_NE(r.output.find(file), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST(EventsCommand, TakesItsFileAloneAndIsInTheHelp) {
    // The arguments arrive already split, so a space inside a file name stays part of it.
    EXPECT_EQ(ParseOptions({"--events", "a b.jsonl"}).options.events, "a b.jsonl");
    EXPECT_NE(ParseOptions({"--events", "log.jsonl", "--headless"}).error.find("--events FILE takes no other option"),
              std::string::npos);
    EXPECT_NE(ParseOptions({"--events"}).error.find("--events needs a value"), std::string::npos);
    // An empty value is told apart from a missing one and has its own message.
    EXPECT_NE(ParseOptions({"--events", ""}).error.find("--events needs a file name"), std::string::npos);
    EXPECT_NE(HelpText().find("--events FILE"), std::string::npos);
}

}  // namespace
