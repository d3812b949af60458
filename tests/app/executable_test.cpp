// The game executable, run as a child process the way a player or CI runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunGame(const std::string& args) {
    std::string cmd = std::string(SWARM_GAME_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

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
        {"", "run with --headless"},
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
    for (const char* opt : {"--headless", "--max-game-seconds", "--seed", "--data-dir", "--help"}) {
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

}  // namespace
