// scripts/balance against a stand-in for the game that answers each seed with a known
// line (or fails on seed 3): the tables it prints come from those lines, each run gets a
// data folder of its own, and a run without a line is named and makes it exit 1. Its
// --help gives every option a line of its own with the option's default.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Output {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class BalanceScript : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/swarm-balance-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Seed S wins when odd, lives 60 S + 0.5 s, reaches level S with 10 S kills and took
        // skill S % 2 + 1 first; seed 3 crashes. A data folder seen twice fails the run.
        fake = dir + "/game";
        std::ofstream f(fake);
        f << "#!/bin/sh\n"
             "s=$4; c=$6; d=$8\n"
             "[ \"$1 $2 $3 $5 $7\" = '--headless --autoplay --seed --chapter --data-dir' ] || exit 8\n"
             "[ -d \"$d\" ] && [ ! -e \"$d/used\" ] || exit 9\n"
             "touch \"$d/used\"; echo \"$d\" >> " << dir << "/folders\n"
             "if [ \"$s\" = 3 ]; then echo 'it fell over' >&2; exit 5; fi\n"
             "r=lose; [ $((s % 2)) = 1 ] && r=win\n"
             "echo 'a log line'\n"
             "echo \"{\\\"chapter\\\":$c,\\\"result\\\":\\\"$r\\\",\\\"kills\\\":$((s*10)),\\\"gold\\\":1,"
             "\\\"level\\\":$s,\\\"game_seconds\\\":$((s*60)).5,\\\"first_skill\\\":$((s % 2 + 1))}\"\n";
        f.close();
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Output Run(const std::string& args) {
        const std::string cmd = "python3 " SWARM_SOURCE_DIR "/scripts/balance --bin " + fake + " " + args + " 2>" +
                                dir + "/err";
        Output o;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return o;
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) o.out.append(buf.data(), n);
        const int status = pclose(pipe);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(dir + "/err");
        o.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return o;
    }
    int FoldersUsed() {
        std::ifstream f(dir + "/folders");
        int lines = 0;
        for (std::string l; std::getline(f, l);) ++lines;
        return lines;
    }

    std::string dir;
    std::string fake;
};

TEST_F(BalanceScript, TabulatesEachChapterAndTheFirstSkillSpreadFromTheRunLines) {
    const Output o = Run("--chapters 1-2 --seeds 1,2,4,5 --jobs 3");
    EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
    // Seeds 1 and 5 win; lengths 60.5, 120.5, 240.5, 300.5; levels 1, 2, 4, 5; kills 10 to 50.
    for (const char* row : {"| 1 | 4 | 50 % | 180.5 s (3:00) | 3 | 30 |", "| 2 | 4 | 50 % | 180.5 s (3:00) | 3 | 30 |",
                            "| FireBall (2) | 2 | 2 | 100 % |", "| LightningChain (1) | 2 | 0 | 0 % |"})
        EXPECT_NE(o.out.find(row), std::string::npos) << row << "\n" << o.out;
    EXPECT_EQ(FoldersUsed(), 8) << "one data folder of its own per run";
    std::ifstream folders(dir + "/folders");
    for (std::string folder; std::getline(folders, folder);)
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder << " is left behind";
}

TEST_F(BalanceScript, ARunWithoutALineIsNamedAndTheOthersStillCount) {
    const Output o = Run("--chapters 1 --seeds 1-3");
    EXPECT_EQ(o.exitCode, 1) << o.out << o.err;
    EXPECT_NE(o.err.find("chapter 1 seed 3: exit 5, no run line; last: it fell over"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("| 1 | 2 | 50 % | 90.5 s (1:30) | 1.5 | 15 |"), std::string::npos) << o.out;
}

TEST_F(BalanceScript, RefusesRangesThatAreNotPositiveWholeNumbers) {
    for (const char* bad : {"--seeds 0-3", "--seeds 5-2", "--chapters x", "--jobs 0"}) {
        const Output o = Run(bad);
        EXPECT_EQ(o.exitCode, 2) << bad;
        EXPECT_EQ(FoldersUsed(), 0) << bad << ": nothing played";
    }
}

// The help's entry for an option: its line and the lines its text wraps onto, with each
// run of blanks made one, so a default reads the same at any terminal width. Empty when
// no line of the options' list starts with the option.
std::string HelpEntry(const std::string& help, const std::string& option) {
    std::istringstream lines(help);
    std::string entry;
    bool inEntry = false;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t text = line.find_first_not_of(' ');
        const bool starts = text != std::string::npos && text > 0 && line[text] == '-';
        if (starts) {
            const std::string head = line.substr(text);
            inEntry = head.rfind(option + " ", 0) == 0 || head == option || head.rfind(option + ",", 0) == 0;
        } else if (text == std::string::npos || text == 0) {
            inEntry = false;
        }
        if (inEntry) entry += " " + line;
    }
    std::string single;
    for (char ch : entry)
        if (ch != ' ' || single.empty() || single.back() != ' ') single += ch;
    return single;
}

// The long options the usage lines name, in order ("--jobs" of "[--jobs N]").
std::vector<std::string> UsageOptions(const std::string& usage) {
    std::vector<std::string> options;
    for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < usage.size() && (std::islower(static_cast<unsigned char>(usage[end])) || usage[end] == '-')) ++end;
        if (end > at + 2) options.push_back(usage.substr(at, end - at));
        at = end - 2;
    }
    return options;
}

TEST_F(BalanceScript, HelpGivesEachOptionOfItsUsageALineWithItsDefault) {
    const Output o = Run("--help");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::string usage = o.out.substr(0, o.out.find("\n\n"));
    int options = 0;
    for (const std::string& option : UsageOptions(usage)) {
        if (option == "--help") continue;
        ++options;
        const std::string entry = HelpEntry(o.out, option);
        EXPECT_FALSE(entry.empty()) << option << " has no line of its own\n" << o.out;
        EXPECT_NE(entry.find("(default: "), std::string::npos) << option << " gives no default:" << entry;
    }
    EXPECT_GE(options, 7) << "the usage names the options\n" << o.out;
}

struct HelpCase {
    std::string name;
    std::string option;
    std::string shown;  // what its entry says the default is
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class BalanceHelp : public BalanceScript, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(BalanceHelp, ShowsTheDefaultTheScriptUses) {
    const HelpCase& c = GetParam();
    const Output o = Run("--help");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::string entry = HelpEntry(o.out, c.option);
    EXPECT_NE(entry.find("(default: " + c.shown), std::string::npos) << entry << "\n" << o.out;
}

const HelpCase kHelpCases[] = {
    {"ChaptersOneToFive", "--chapters", "1-5)"},
    {"SeedsOneToFifty", "--seeds", "1-50)"},
    {"JobsOnePerCpu", "--jobs", "the number of CPUs"},
    {"TheReleaseBuildsGame", "--bin", SWARM_SOURCE_DIR "/build/release/swarmbreak)"},
    {"TheAuthoredAssets", "--assets-dir", SWARM_SOURCE_DIR "/assets)"},
    {"NineHundredSecondsARun", "--timeout", "900)"},
    {"AReturningPlayer", "--first-launch", "off"},
};

INSTANTIATE_TEST_SUITE_P(EveryOption, BalanceHelp, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

}  // namespace
