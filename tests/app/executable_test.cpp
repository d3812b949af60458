// The game executable, run as a child process the way a player or CI runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/child_process.h"

namespace {

using RunResult = ChildResult;

RunResult RunGame(const std::string& args, bool stdoutOnly = false) { return RunGameProcess(args, "", stdoutOnly); }

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/swarmbreak-exe-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(Executable, HeadlessRunStopsAfterTheGivenGameTime) {
    RunResult r = RunGame("--headless --max-game-seconds 2.5 --seed 7 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("2.50 s of game time, seed 7"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.db")) << "preferences live in the data folder";
}

TEST_F(Executable, BadCommandLinesExitNonZeroWithAReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --seed -1", "--seed wants"},
        {"--headless --max-game-seconds soon", "--max-game-seconds wants"},
        {"--headless --data-dir", "--data-dir needs a value"},
        {"--headless --screenshot shot.png", "--screenshot needs --frames"},
        {"--headless --frames 0", "--frames wants"},
        {"--headless --autoplay --runs 0", "--runs wants"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(Executable, HelpListsEveryOption) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* opt :
         {"--headless", "--max-game-seconds", "--seed", "--data-dir", "--autoplay", "--runs", "--assets-dir", "--frames",
          "--screenshot", "--help"}) {
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
    }
}

TEST_F(Executable, AnUnusableDataFolderFallsBackToMemoryAndStillRuns) {
    std::string file = dir + "/not-a-folder";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    RunResult r = RunGame("--headless --max-game-seconds 0.5 --data-dir " + file);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("cannot use data folder"), std::string::npos) << r.output;
}

// The built-in player's run lines: one per run, the agreed format, the same for the same seed.
TEST_F(Executable, AutoplayPrintsOneLinePerRunAndReplaysTheSameForTheSameSeed) {
    auto play = [&](const std::string& sub) {
        const std::string data = dir + "/" + sub;
        std::filesystem::create_directories(data);
        // Patient enough that the hero dies: the moment it does depends on every step before.
        FILE* f = fopen((data + "/settings.json").c_str(), "w");
        fputs("{\"autoplay_patience_seconds\": 600}", f);
        fclose(f);
        return RunGame("--headless --autoplay --seed 6 --runs 2 --data-dir " + data, true);
    };
    RunResult a = play("a");
    RunResult b = play("b");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(a.output, b.output) << "the same seed plays the same runs";
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < a.output.size()) {
        std::size_t end = a.output.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = a.output.substr(start, end - start);
        EXPECT_EQ(line.rfind("{\"chapter\":1,\"result\":\"lose\",\"kills\":", 0), 0u) << line;
        for (const char* key : {"\"gold\":", "\"level\":", "\"game_seconds\":"})
            EXPECT_NE(line.find(key), std::string::npos) << line;
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, 2u) << a.output;
}

TEST_F(Executable, BrokenAuthoredDataStopsTheGameWithTheFileAndField) {
    const std::string assets = dir + "/assets";
    std::filesystem::copy(SWARM_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    FILE* f = fopen((assets + "/level_up.json").c_str(), "w");
    fputs("{\"baseLevel\": \"six\"}", f);
    fclose(f);
    RunResult r = RunGame("--headless --autoplay --max-game-seconds 5 --data-dir " + dir + " --assets-dir " + assets);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("assets: level_up.json: baseLevel"), std::string::npos) << r.output;
}

// A screenshot that cannot be saved fails the run with exit 6 and one line naming the file
// and the reason: a full disk once the frames are played, a path that takes no file before
// a window opens.
TEST_F(Executable, AScreenshotThatCannotBeSavedExitsSixWithOneLine) {
    const std::string plain = dir + "/plain";
    FILE* f = fopen(plain.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
        bool played;
    };
    const Case cases[] = {
        {"a full disk", "/dev/full", "No space left on device", true},
        {"a missing folder", dir + "/gone/shot.png", "No such file or directory", false},
        {"a file where the folder should be", plain + "/shot.png", "Not a directory", false},
        {"a folder that takes no new file", "/proc/swarmbreak-shot.png", "takes no new file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = RunGame("--headless --frames 30 --screenshot " + c.path + " --data-dir " + dir);
        EXPECT_EQ(r.exitCode, 6) << r.output;
        const std::size_t at = r.output.find("swarmbreak: screenshot: " + c.path);
        ASSERT_NE(at, std::string::npos) << r.output;
        const std::string line = r.output.substr(at, r.output.find('\n', at) - at);
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        // The window's context line shows whether any frame was drawn.
        EXPECT_EQ(r.output.find("context on the") != std::string::npos, c.played) << r.output;
    }
}

}  // namespace
