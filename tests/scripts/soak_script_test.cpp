// scripts/soak against a stand-in for the game that holds a known amount of memory per
// seed and can plant one fault: a sanitizer's report, a crash, a missing run line, or
// memory that grows run after run or frame after frame. A clean stand-in passes with its
// memory shown per run; each planted fault fails it, naming the process.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the soak script as a child process against a small Python program that stands in for the
// game, and judges the exit code, the table on standard output and the complaints on standard
// error. SetUp writes that program into a fresh folder, and Run hands it a fault through the
// environment. The program logs its calls in a file that Played reads back. Since it holds known
// amounts of memory, the tests can work out beforehand which peaks and growth the script should
// report.
struct Output {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class SoakScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is new for each test, so the log of calls starts out absent and one test
        // cannot see what another played.
        char tmpl[] = "/tmp/swarm-soak-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Holds 8 MB per seed (written, so resident) and 1 MB per thousand frames drawn, and
        // takes a moment after each run line as the game would; FAKE_FAULT plants one fault. Each call's outcome, seed and length go to "played".
        fake = dir + "/game";
        std::ofstream f(fake);
        // The program checks its caller as well. It exits with 8 when a needed flag is missing, or
        // when --runs and --frames are both given or both absent, and with 9 when the data folder
        // is missing or not empty. The file it leaves there makes a second call with the same
        // folder fail. In Python the product is taken before the shift, so seed 5 holds 5 * 8 = 40
        // MB.
        f << "#!/usr/bin/env python3\n"
             "import json, os, sys, time\n"
             "a = sys.argv[1:]\n"
             "def val(k): return a[a.index(k) + 1]\n"
             "fault = os.environ.get('FAKE_FAULT', '')\n"
             "need = ['--headless', '--autoplay', '--seed', '--returning-player', '--data-dir', '--ads']\n"
             "if any(k not in a for k in need) or ('--runs' in a) == ('--frames' in a): sys.exit(8)\n"
             "seed, ads, data = int(val('--seed')), val('--ads'), val('--data-dir')\n"
             "if not os.path.isdir(data) or os.listdir(data): sys.exit(9)\n"
             "open(os.path.join(data, 'used'), 'w').close()\n"
             "length = 'frames ' + val('--frames') if '--frames' in a else 'runs ' + val('--runs')\n"
             "if '--chapter' in a: length += ' chapter ' + val('--chapter')\n"
             "with open('" << dir << "/played', 'a') as f: f.write(f'{ads} {seed} {length}\\n')\n"
             "held = [b'x' * (seed * 8 << 20)]\n"
             "def report(text, code):\n"
             "    print('a log line', file=sys.stderr); print(text, file=sys.stderr); sys.exit(code)\n"
             "if fault == 'crash' and seed == 3: os.abort()\n"
             "if '--frames' in a:\n"
             "    held.append(b'x' * ((int(val('--frames')) // 1000) * (20 if fault == 'frames' else 1) << 20))\n"
             "else:\n"
             "    runs = int(val('--runs'))\n"
             "    for k in range(runs - 1 if fault == 'line' and runs > 1 else runs):\n"
             "        if fault == 'runs': held.append(b'x' * (30 << 20))\n"
             "        print(json.dumps({'chapter': 1, 'result': 'win', 'kills': 5, 'gold': 1}), flush=True)\n"
             "        time.sleep(0.2)\n"
             "if fault == 'asan' and ads == 'skip':\n"
             "    report('==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010', 1)\n"
             "if fault == 'ubsan' and ads == 'hang':\n"
             "    report('game/core/run.cpp:12:5: runtime error: signed integer overflow', 1)\n"
             "if fault == 'leak' and ads == 'fail':\n"
             "    report('==7==ERROR: LeakSanitizer: detected memory leaks', 23)\n";
        // Closing flushes the text and releases the file, since a program still open for writing
        // can be refused as busy when it is started.
        f.close();
        // The execute bit is needed because the script is given this file as its binary.
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Output Run(const std::string& args, const std::string& fault = "") {
        // The assignment in front puts the fault into the script's environment, from where the
        // program inherits it. The arguments stay unquoted so that the shell splits them into
        // words. Standard error goes to its own file, which keeps complaints apart from the table.
        const std::string cmd = "FAKE_FAULT='" + fault + "' python3 " SWARM_SOURCE_DIR "/scripts/soak --bin " + fake +
                                " " + args + " 2>" + dir + "/err";
        Output o;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return o;
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) o.out.append(buf.data(), n);
        const int status = pclose(pipe);
        // A script that a signal ended has no exit code and yields -1, which matches none of the
        // codes the tests expect.
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The error file is read only after pclose has waited for the script, so it is complete.
        std::ifstream e(dir + "/err");
        o.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return o;
    }
    // A log that was never created reads as an empty list, which is how a test sees that nothing
    // was played.
    std::vector<std::string> Played() {
        std::ifstream f(dir + "/played");
        std::vector<std::string> lines;
        for (std::string l; std::getline(f, l);) lines.push_back(l);
        return lines;
    }

    std::string dir;
    std::string fake;
};

// The peak resident memory, in MB, of the table's row that starts with prefix; -1 when
// no row does.
int PeakMbOfRow(const std::string& out, const std::string& prefix) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a starts-with test.
        if (line.rfind(prefix, 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        // "", kind, seed, ads, runs or frames, results, peak
        if (cells.size() > 6) return std::atoi(cells[6].c_str());
    }
    return -1;
}

TEST_F(SoakScript, PlaysEveryOutcomeInAFreshFolderAndShowsEachRunsMemory) {
    const Output o = Run("5 --seeds 1-5 --jobs 2");
    EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
    // Two jobs may finish in either order, so the calls are counted by their text and not compared
    // as a sequence. A call played twice would show up as a count of 2.
    std::map<std::string, int> calls;
    for (const std::string& l : Played()) ++calls[l];
    const std::map<std::string, int> expected = {
        {"complete 1 runs 4 chapter 10", 1},   {"complete 1 frames 4000", 1}, {"complete 1 frames 1000", 1},
        {"complete 1 runs 1", 1},   {"skip 2 runs 1", 1},          {"fail 3 runs 1", 1},
        {"hang 4 runs 1", 1},       {"off 5 runs 1", 1},
    };
    EXPECT_EQ(calls, expected) << "the fake refuses a data folder it has seen, so each played in a fresh one";
    // Seed 5 holds 32 MB more than seed 1: each row is that process's own peak.
    const int one = PeakMbOfRow(o.out, "| autoplay | 1 | complete |");
    const int five = PeakMbOfRow(o.out, "| autoplay | 5 | off |");
    // PeakMbOfRow gives -1 for a row it cannot find, and the difference below would mean nothing
    // with that value in it.
    ASSERT_GT(one, 0) << o.out;
    EXPECT_GE(five - one, 30) << o.out;
    EXPECT_LE(five - one, 34) << o.out;
    // Without a fault the program takes no further blocks between its run lines, so the fourth
    // run's peak should equal the first's.
    EXPECT_NE(o.out.find("run 4 over run 1: +0 MB (limit 40 MB)"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("over 4000 frames"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("0 sanitizer reports"), std::string::npos) << o.out;
}

struct Planted {
    const char* name;   // reads as a sentence in the test's name
    const char* fault;  // what the fake does wrong
    const char* err;    // what stderr must name: the process, and why
};
void PrintTo(const Planted& p, std::ostream* os) { *os << p.fault; }

class SoakFault : public SoakScript, public ::testing::WithParamInterface<Planted> {};

TEST_P(SoakFault, FailsNamingTheProcessAndHowToPlayItAgain) {
    const Planted& p = GetParam();
    // No seeds are given here, so the texts expected below rely on the script itself pairing seed
    // 2 with skip, 3 with fail and 4 with hang.
    const Output o = Run("5 --jobs 2", p.fault);
    EXPECT_EQ(o.exitCode, 1) << o.out << o.err;
    EXPECT_NE(o.err.find(p.err), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("again: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("soak: FAILED"), std::string::npos) << o.err;
}

// The first four faults each strike one autoplay process, chosen by its ads outcome or by seed 3.
// The missing line strikes only a process with more than one run, so the single runs stay whole
// and the one with four prints three. Signal 6 is what os.abort raises. The two memory rows name
// only the complaint, since the amounts are checked in a test of their own.
const Planted kFaults[] = {
    {"AnAddressSanitizerReport", "asan",
     "autoplay seed 2 ads skip, 1 run: 1 sanitizer report: ==7==ERROR: AddressSanitizer: heap-use-after-free"},
    {"AnUndefinedBehaviourReport", "ubsan", "autoplay seed 4 ads hang, 1 run: 1 sanitizer report: game/core/run.cpp"},
    {"ALeakReportAtExit", "leak", "autoplay seed 3 ads fail, 1 run: 1 sanitizer report: ==7==ERROR: LeakSanitizer"},
    {"ACrash", "crash", "autoplay seed 3 ads fail, 1 run: killed by signal 6"},
    {"ARunLineMissing", "line", "in-one seed 1 ads complete, 4 runs of chapter 10: 3 of 4 run lines"},
    {"MemoryGrowingRunAfterRunInOneProcess", "runs", "memory grew"},
    {"MemoryGrowingFrameAfterFrame", "frames", "memory grew"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, SoakFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

TEST_F(SoakScript, GrowthIsReadFromThePeaksTheProcessesReached) {
    // Each run adds 30 MB before it prints its line, so the process holds 30 MB of growth at run 1
    // and 120 MB at run 4. The difference of 90 is over the limit of 40.
    const Output runs = Run("0 --frames 0", "runs");
    EXPECT_NE(runs.out.find("run 4 over run 1: +90 MB (limit 40 MB) FAILED"), std::string::npos) << runs.out;
    // Under this fault the program holds 20 MB per thousand frames, which is 80 MB for 4000 frames
    // and 20 MB for 1000, a growth of 60.
    const Output frames = Run("0 --runs-in-one 0", "frames");
    EXPECT_NE(frames.out.find(": +60 MB (limit 40 MB) FAILED"), std::string::npos) << frames.out;
    // The same 60 MB passes once the limit is raised to 70, so the verdict follows the option and
    // not a fixed number.
    const Output within = Run("0 --runs-in-one 0 --growth-mb 70", "frames");
    EXPECT_EQ(within.exitCode, 0) << within.out << within.err;
}

TEST_F(SoakScript, RefusesABadCommandLineBeforePlaying) {
    // The last entry gives --bin a second time, after the one Run puts in front, and expects the
    // later path to count.
    for (const char* bad : {"", "x", "5 --ads sometimes", "5 --jobs 0", "5 --runs-in-one 1", "5 --chapter 0", "5 --seeds 4-2",
                            "5 --bin /nonexistent/swarmbreak"}) {
        const Output o = Run(bad);
        // Exit code 2 sets a refused command line apart from the 1 of a soak that ran and failed.
        EXPECT_EQ(o.exitCode, 2) << "'" << bad << "'\n" << o.err;
        EXPECT_TRUE(Played().empty()) << bad << ": nothing played";
    }
}

}  // namespace
