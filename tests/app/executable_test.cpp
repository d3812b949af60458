// The game executable, run as a child process the way a player or CI runs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/prefs/prefs_test_support.h"
#include "tests/support/child_process.h"

namespace {

using RunResult = ChildResult;

// Passes no extra environment to the child. By default r.output mixes log and error lines with
// standard output. Tests that compare the whole output or look at its very start ask for
// stdoutOnly, so that a log line cannot shift the text.
RunResult RunGame(const std::string& args, bool stdoutOnly = false) { return RunGameProcess(args, "", stdoutOnly); }

// GoogleTest builds a new fixture object for each test, so every test starts with its own empty
// folder. Preferences, settings and analytics written by one test cannot change the outcome of
// another, even when tests run in parallel.
class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/swarmbreak-exe-XXXXXX";
        // A fatal failure in SetUp keeps the test body from running, so no test builds its paths
        // on an empty dir.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    // This also runs after an ASSERT has left the test body early, so failed tests leave no folder
    // behind.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(Executable, HeadlessRunStopsAfterTheGivenGameTime) {
    RunResult r = RunGame("--headless --verbose --max-game-seconds 2.5 --seed 7 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The time is printed with two decimals, so 2.5 has to come back as 2.50. A run that went on
    // for another tenth of a second would print 2.60 and fail here.
    EXPECT_NE(r.output.find("2.50 s of game time, seed 7"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.db")) << "preferences live in the data folder";
}

TEST_F(Executable, BadCommandLinesExitNonZeroWithAReason) {
    // The second member is only a fragment of the message: enough to show that the right option
    // was blamed, while the rest of the wording may change.
    struct Case {
        const char* args;
        const char* says;
    };
    // The arguments travel as one command string, so the escaped quotes around " 5" are what keep
    // the leading blank inside a single argument. Without them the row would test a plain 5, which
    // is accepted.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --seed -1", "--seed wants"},
        {"--headless --max-game-seconds soon", "--max-game-seconds wants"},
        {"--headless --data-dir", "--data-dir needs a value"},
        {"--headless --screenshot shot.png", "--screenshot needs --frames"},
        {"--headless --frames 0", "--frames wants"},
        {"--headless --autoplay --runs 0", "--runs wants"},
        {"--headless --frames 5 --seed \" 5\"", "--seed wants"},
        {"--headless --frames 5 --seed +5", "--seed wants"},
        {"--headless --max-game-seconds 0x1p3", "--max-game-seconds wants"},
        {"--headless --max-game-seconds 1e3", "--max-game-seconds wants"},
        {"--headless --frames 5 --runs 3", "--runs needs --autoplay"},
        {"--headless", "--headless needs something to end it"},
        {"--headless --seed 3", "--headless needs something to end it"},
        {"--headless --frames 5 --chapter 0", "--chapter wants"},
        {"--headless --frames 5 --chapter x", "--chapter wants"},
        {"--frames 5 --chapter 2", "--chapter needs --headless"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The two runs share one data folder and their order matters: the first stores chapter 2, and the
// second is refused. Only because a value is already there can the last check tell that the
// refusal left it alone.
TEST_F(Executable, AChapterGivenIsKeptAsTheProgressAndOnePastTheAuthoredOnesExitsTwoWithOneLine) {
    const std::string db = dir + "/prefs.db";
    const std::string stored = "SELECT value FROM prefs WHERE key = 'current_level'";
    ASSERT_EQ(RunGame("--headless --frames 2 --chapter 2 --data-dir " + dir).exitCode, 0);
    EXPECT_EQ(prefs_test::QueryText(db, stored), "2");

    RunResult r = RunGame("--headless --frames 2 --chapter 99999 --data-dir " + dir);
    EXPECT_EQ(r.exitCode, 2);
    // The message is matched in two pieces around the highest authored chapter, so adding chapters
    // to the assets does not break the test.
    const std::size_t at = r.output.find("--chapter wants a chapter from 1 to ");
    ASSERT_NE(at, std::string::npos) << r.output;
    const std::size_t end = r.output.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    // The slice stops before the newline, so the refused number has to stand on the same line as
    // the option's name.
    EXPECT_NE(r.output.substr(at, end - at).find("(the authored ones), not 99999"), std::string::npos) << r.output;
    // Searching from the end of the first message finds any later mention of the option, which
    // would mean that the reason was reported twice.
    EXPECT_EQ(r.output.find("--chapter", end), std::string::npos) << "one line:\n" << r.output;
    EXPECT_EQ(r.output.find("usage:"), std::string::npos) << "the command line itself was fine";
    EXPECT_EQ(prefs_test::QueryText(db, stored), "2") << "a refused chapter writes nothing";
}

TEST_F(Executable, TheFirstAutoplayRunPlaysTheChapterGiven) {
    RunResult r = RunGame("--headless --autoplay --seed 5 --runs 1 --chapter 4 --data-dir " + dir, true);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. It
    // needs stdoutOnly, because a log line in front would move the JSON away from position 0.
    EXPECT_EQ(r.output.rfind("{\"chapter\":4,", 0), 0u) << r.output;
}

TEST_F(Executable, AReturningPlayerStartsWithALoginAndNoFirstLaunchGifts) {
    // Two processes per call: the first plays 300 frames and leaves analytics.jsonl in its data
    // folder, the second reads that file with --events and prints a count per event. Each call
    // gets its own subfolder, so the second launch is a returning one because of its flag and not
    // because of data left by the first.
    auto launch = [&](const std::string& sub, const std::string& extra) {
        const std::string data = dir + "/" + sub;
        std::filesystem::create_directories(data);
        RunResult r = RunGame("--headless --frames 300 " + extra + " --data-dir " + data);
        // ASSERT_EQ cannot be used here: it leaves with a plain return, which does not compile in
        // a lambda that returns a string.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return RunGame("--events " + data + "/analytics.jsonl", true).output;
    };
    EXPECT_EQ(launch("new", ""), "af_complete_registration 1\nmy_session_start 1\n");
    EXPECT_EQ(launch("returning", "--returning-player"), "af_login 1\nmy_session_start 1\n");
}

TEST_F(Executable, HelpListsEveryOption) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    // Find accepts the text anywhere in the help, so this checks that each option is mentioned,
    // not where or in which order.
    for (const char* opt :
         {"--headless", "--max-game-seconds", "--seed", "--data-dir", "--autoplay", "--runs", "--assets-dir", "--frames",
          "--screenshot", "--chapter", "--returning-player", "--events", "--version", "--verbose", "-h, --help"}) {
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
    }
    // Each entry joins the exit code to the start of its meaning, so swapping two codes in the
    // help fails even though all the numbers are still there.
    for (const char* code : {"0 done", "1 the authored data", "2 a bad command line", "3 a headless autoplay",
                             "4 no display", "5 no usable OpenGL", "6 the screenshot", "7 the preferences could not"}) {
        EXPECT_NE(r.output.find(code), std::string::npos) << code;
    }
    EXPECT_NE(r.output.find("~/.local/share/swarmbreak"), std::string::npos);
}

// The version CMakeLists.txt gives the project, read here from the file itself.
std::string ProjectVersion() {
    // If the file cannot be opened, text stays empty, "project(" is not found and the result is
    // "". The caller asserts on that, so a wrong source path shows up as a failure and not as an
    // empty version to compare with.
    std::ifstream in(std::string(SWARM_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // No std::regex: GCC 12 warns falsely inside it in the sanitizer build.
    const std::size_t project = text.find("project(");
    // The search starts at "project(", so a VERSION belonging to an earlier command is not picked
    // up. When there is no project, npos is passed on and the next line handles both misses.
    const std::size_t at = project == std::string::npos ? project : text.find(" VERSION ", project);
    if (at == std::string::npos) return "";
    // 9 is the length of " VERSION " with both blanks. In "project(x VERSION 1.2.3 LANGUAGES" from
    // lands on the 1, the first character that is neither digit nor dot is the blank after the 3,
    // and the result is "1.2.3".
    const std::size_t from = at + 9;
    const std::size_t to = text.find_first_not_of("0123456789.", from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// "--headless --version" matters because --headless without an end is otherwise refused with exit
// 2; asking for the version has to lift that rule.
TEST_F(Executable, VersionPrintsTheProjectsVersionAndExitsZeroWhateverElseIsGiven) {
    const std::string version = ProjectVersion();
    ASSERT_FALSE(version.empty()) << "no project(... VERSION x.y.z) in CMakeLists.txt";
    for (const char* args : {"--version", "--headless --version", "--version --seed 3"}) {
        RunResult r = RunGame(args);
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
        // The whole output is compared, so a warning or log line next to the version fails as
        // well.
        EXPECT_EQ(r.output, "swarmbreak " + version + "\n") << args;
    }
}

TEST_F(Executable, TheShortHelpOptionPrintsTheHelp) {
    RunResult shortHelp = RunGame("-h");
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.output, RunGame("--help").output);
    // Equality alone would also hold if both spellings printed the same error, so the start of the
    // text is pinned too.
    EXPECT_EQ(shortHelp.output.rfind("usage: swarmbreak", 0), 0u) << shortHelp.output;
}

TEST_F(Executable, AnUnusableDataFolderFallsBackToMemoryAndStillRuns) {
    // A regular file stands where the folder should be. A folder that is merely missing would not
    // do, since the game can create one.
    std::string file = dir + "/not-a-folder";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    RunResult r = RunGame("--headless --max-game-seconds 0.5 --data-dir " + file);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("cannot use data folder"), std::string::npos) << r.output;
}

TEST_F(Executable, TheDefaultDataFolderIsTheDocumentedOneAndAnOlderOneIsTakenOver) {
    // A player of an earlier build: their folder was named after the product.
    const std::string old = dir + "/Swarmbreak";
    // This run exists only to let the game create the old folder and a prefs.db with its own
    // table; the INSERT below needs that table.
    ASSERT_EQ(RunGame("--headless --frames 2 --data-dir " + old).exitCode, 0);
    // ExecSql is expected to give back an empty string when the statement works. The row is a
    // marker: the value itself does not matter, only that it turns up unchanged in the new folder.
    ASSERT_EQ(prefs_test::ExecSql(old + "/prefs.db", "INSERT INTO prefs VALUES ('player_resources_GOLD', 'float', "
                                                     "1120403456)"),
              "");

    // No --data-dir here, as that would bypass the default location. XDG_DATA_HOME points the
    // default into the test's folder, so the real home folder of whoever runs the test stays out
    // of it.
    RunResult r = RunGameProcess("--headless --verbose --frames 2", "XDG_DATA_HOME=" + dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("moved the data folder"), std::string::npos) << r.output;
    // One key is exactly the row inserted above, so the game opened the moved file and not a
    // fresh, empty one.
    EXPECT_NE(r.output.find("using '" + dir + "/swarmbreak/prefs.db' (1 keys)"), std::string::npos) << r.output;
    // The old folder has to be gone: a copy would leave two sets of progress.
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_EQ(prefs_test::QueryText(dir + "/swarmbreak/prefs.db",
                                    "SELECT value FROM prefs WHERE key = 'player_resources_GOLD'"),
              "1120403456");
}

// The built-in player's run lines: one per run, the agreed format, the same for the same seed.
TEST_F(Executable, AutoplayPrintsOneLinePerRunAndReplaysTheSameForTheSameSeed) {
    // Each call plays in its own folder, so the second run cannot start from gold or progress that
    // the first one saved. Only the seed and the settings are shared.
    auto play = [&](const std::string& sub) {
        const std::string data = dir + "/" + sub;
        std::filesystem::create_directories(data);
        // Runs end by a death or by giving up after 200 s: either moment depends on every step
        // before, and two runs stay quick enough under the sanitizer.
        FILE* f = fopen((data + "/settings.json").c_str(), "w");
        fputs("{\"autoplay_patience_seconds\": 200}", f);
        fclose(f);
        return RunGame("--headless --autoplay --seed 6 --runs 2 --data-dir " + data, true);
    };
    RunResult a = play("a");
    RunResult b = play("b");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(a.output, b.output) << "the same seed plays the same runs";
    std::size_t lines = 0;
    std::size_t start = 0;
    // Walks the output line by line. With two lines of 50 characters the newlines are at 50 and
    // 101, so start goes 0, 51, 102 and the loop ends at the size. A last line without its newline
    // fails the assertion below, before end is used in any arithmetic.
    while (start < a.output.size()) {
        std::size_t end = a.output.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = a.output.substr(start, end - start);
        // Chapter has to open the line and kills has to follow result directly, so the order of
        // these fields is part of the format. The fields in the loop below may stand anywhere.
        EXPECT_TRUE(line.rfind("{\"chapter\":", 0) == 0 &&
                    (line.find(",\"result\":\"lose\",\"kills\":") != std::string::npos ||
                     line.find(",\"result\":\"win\",\"kills\":") != std::string::npos))
            << line;
        for (const char* key : {"\"gold\":", "\"level\":", "\"game_seconds\":", "\"first_skill\":"})
            EXPECT_NE(line.find(key), std::string::npos) << line;
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, 2u) << a.output;
}

// Runs the game with every file it writes capped at `bytes`, as a full disk would stop it.
RunResult RunGameWithFileSizeCap(const std::string& args, rlim_t bytes) {
    RunResult r;
    rlimit old{};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0) return r;
    rlimit capped = old;
    // Only the soft limit is lowered. The hard limit stays as it was, which is what lets an
    // unprivileged process raise the soft one again after the start.
    capped.rlim_cur = bytes;
    // Ignored, the signal stays ignored in the game, which then sees the write fail.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &capped) != 0) return r;
    // The child inherits the limit and the ignored signal when popen forks it, so both have to be
    // set before this call. They can be put back straight after it, and the test process then
    // writes its own files without a cap.
    FILE* pipe = popen((std::string(SWARM_GAME_EXE) + " " + args + " 2>&1").c_str(), "r");
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    if (pipe == nullptr) return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    // The pipe is read to its end first. pclose waits for the child, and a child blocked on a full
    // pipe would never finish.
    const int status = pclose(pipe);
    // A child that did not exit normally gives -1, which no test can mistake for one of the game's
    // exit codes.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST_F(Executable, ProgressThatCannotBeSavedAtQuitExitsSevenWithTheReason) {
    // A quick run (the player gives up after 3 s) that pays its gold at the end.
    FILE* f = fopen((dir + "/settings.json").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("{\"autoplay_patience_seconds\": 3}", f);
    fclose(f);
    const std::string args = "--headless --verbose --autoplay --seed 2 --data-dir " + dir;

    // Room for the new, empty preference file and not for the first value written into it.
    RunResult full = RunGameWithFileSizeCap(args, 10 * 1024);
    EXPECT_EQ(full.exitCode, 7) << full.output;
    EXPECT_NE(full.output.find("using '" + dir + "/prefs.db'"), std::string::npos)
        << "the file must open, or nothing is saved at quit\n"
        << full.output;
    // The verbose run may print several messages with this prefix, and the failed save comes at
    // quit, so the last one is taken.
    const std::size_t last = full.output.rfind("swarmbreak: ");
    ASSERT_NE(last, std::string::npos) << full.output;
    const std::string line = full.output.substr(last, full.output.find('\n', last) - last);
    EXPECT_NE(line.find("could not be saved"), std::string::npos) << line;
    EXPECT_NE(line.find(dir + "/prefs.db"), std::string::npos) << line;
    EXPECT_NE(line.find("disk full"), std::string::npos) << line;

    // With room on the disk the same run saves its gold and exits 0.
    std::filesystem::remove(dir + "/prefs.db");
    // The arguments and settings are those of the capped run, so the limit makes the difference.
    // The old prefs.db was removed just above, so the gold row found below was written by this
    // run.
    RunResult roomy = RunGame(args);
    EXPECT_EQ(roomy.exitCode, 0) << roomy.output;
    EXPECT_EQ(roomy.output.find("could not be saved"), std::string::npos) << roomy.output;
    EXPECT_EQ(prefs_test::QueryText(dir + "/prefs.db", "SELECT kind FROM prefs WHERE key = 'player_resources_GOLD'"),
              "float")
        << "the run writes what the capped one could not";
}

TEST_F(Executable, BrokenAuthoredDataStopsTheGameWithTheFileAndField) {
    const std::string assets = dir + "/assets";
    // The whole asset tree is copied, so the one file overwritten below is the only broken one and
    // the real assets stay untouched.
    std::filesystem::copy(SWARM_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    FILE* f = fopen((assets + "/level_up.json").c_str(), "w");
    // A string where a number belongs: the file is still valid JSON, so the error has to come from
    // the check of the field and can name it.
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
    // An empty regular file, used below as if it were a folder, so that opening a path beneath it
    // fails.
    const std::string plain = dir + "/plain";
    FILE* f = fopen(plain.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    // The last member tells when the failure shows: true if frames are drawn first, false if the
    // path is refused before a window opens.
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
        bool played;
    };
    // Opening /dev/full works and every write to it reports a full disk, so an early look at the
    // path cannot notice and the frames are played. New files cannot be created directly in /proc,
    // not even by root, so that row also holds in a container running as root.
    const Case cases[] = {
        {"a full disk", "/dev/full", "No space left on device", true},
        {"a missing folder", dir + "/gone/shot.png", "No such file or directory", false},
        {"a file where the folder should be", plain + "/shot.png", "Not a directory", false},
        {"a folder that takes no new file", "/proc/swarmbreak-shot.png", "takes no new file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = RunGame("--headless --verbose --frames 30 --screenshot " + c.path + " --data-dir " + dir);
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

namespace {

// With a video service that plays, skips, fails or never answers, the built-in player
// still finishes its run, and the same seed still plays the same run.
class AutoplayWithAds : public Executable, public ::testing::WithParamInterface<const char*> {};

// The two runs use separate folders, so a match comes from the seed and the video outcome and not
// from saved state. With "hang" no answer ever comes, so finishing at all shows that the run does
// not wait for one.
TEST_P(AutoplayWithAds, FinishesItsRunAndReplaysTheSameForTheSameSeed) {
    auto play = [&](const std::string& sub) {
        const std::string data = dir + "/" + sub;
        std::filesystem::create_directories(data);
        return RunGame(std::string("--headless --autoplay --seed 3 --runs 1 --ads ") + GetParam() + " --data-dir " + data,
                       true);
    };
    RunResult a = play("a");
    RunResult b = play("b");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    // The result is left open: a win and a loss both count as a finished run.
    EXPECT_EQ(a.output.rfind("{\"chapter\":1,\"result\":", 0), 0u) << a.output;
    EXPECT_EQ(a.output, b.output);
}

// The parameter doubles as the test's name, so a new value has to be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(EveryOutcome, AutoplayWithAds, ::testing::Values("complete", "skip", "fail", "hang"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

namespace {

// A player's stderr holds warnings and errors only; info lines come with --verbose or the
// "log.level" setting, and the command line wins over the setting.
struct LogLevelCase {
    // Becomes part of the test's name, so it has to be unique and free of blanks and punctuation.
    const char* name;
    const char* flags;
    const char* settings;  // settings.json; null: none
    bool infoShown;
    const char* says;  // a line the run must show; null: none
};

// GoogleTest finds this through the type's namespace. Without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const LogLevelCase& c, std::ostream* os) { *os << c.name; }

class HeadlessLogLevel : public Executable, public ::testing::WithParamInterface<LogLevelCase> {};

// Counts lines that begin with "[info] ", not mentions inside a line. The first line has no
// newline before it and is checked separately: "[info] a\n[warning] b\n[info] c" gives 1 from the
// start and 1 from the loop, so 2.
std::size_t InfoLines(const std::string& output) {
    std::size_t n = output.rfind("[info] ", 0) == 0 ? 1 : 0;
    for (std::size_t at = output.find("\n[info] "); at != std::string::npos; at = output.find("\n[info] ", at + 1)) ++n;
    return n;
}

TEST_P(HeadlessLogLevel, ShowsInfoLinesOnlyWhenAskedFor) {
    const LogLevelCase& c = GetParam();
    // Null means that no settings file exists at all, which is the state of a new player's folder.
    if (c.settings) {
        FILE* f = fopen((dir + "/settings.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(c.settings, f);
        fclose(f);
    }
    // Only stderr: a run without autoplay prints nothing on stdout.
    RunResult r = RunGame(std::string("--headless --frames 60 ") + c.flags + " --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (c.infoShown) {
        // A lower bound and not an exact count, so adding or dropping an info line in the game
        // does not break the test.
        EXPECT_GT(InfoLines(r.output), 5u) << r.output;
    } else {
        EXPECT_EQ(InfoLines(r.output), 0u) << r.output;
    }
    if (c.says) {
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// A setting that cannot be understood has to behave like the default, without info lines, and
// still produce one line that names the key, the allowed values and the value found.
const LogLevelCase kLogLevelCases[] = {
    {"NoneByDefault", "", nullptr, false, nullptr},
    {"AllWithVerbose", "--verbose", nullptr, true, nullptr},
    {"AllWithTheSettingAtInfo", "", "{\"log.level\": \"info\"}", true, nullptr},
    {"NoneWithTheSettingAtWarning", "", "{\"log.level\": \"warning\"}", false, nullptr},
    {"AllWithVerboseOverTheSettingAtError", "--verbose", "{\"log.level\": \"error\"}", true, nullptr},
    {"NoneWithAnUnknownSettingAndOneLineNamingIt", "", "{\"log.level\": \"loud\"}", false,
     "settings.json: key \"log.level\" should be \"info\", \"warning\" or \"error\" but is \"loud\""},
};

// The lambda uses each row's name, so a failure reads as the situation it covers and not as an
// index.
INSTANTIATE_TEST_SUITE_P(Cases, HeadlessLogLevel, ::testing::ValuesIn(kLogLevelCases),
                         [](const ::testing::TestParamInfo<LogLevelCase>& info) { return std::string(info.param.name); });

}  // namespace
