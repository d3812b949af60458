// The command line: which numbers are understood, and which combinations are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Calls the parser directly, without a child process, which makes a long table of spellings cheap.
// The table checks acceptance and refusal; the single call after it checks the values that come
// out.
TEST(Options, NumbersAreReadAsPlainDecimalsOnly) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // The seed's limit is that of 32 unsigned bits: 4294967295 is accepted, and 4294967296 has to
    // be refused and not wrap round to 0. Blanks, signs, hex and exponents are listed because the
    // C library's number functions would let them through.
    const Case cases[] = {
        {{"--seed", "5"}, true},
        {{"--seed", "0"}, true},
        {{"--seed", "007"}, true},
        {{"--seed", "4294967295"}, true},
        {{"--seed", "4294967296"}, false},
        {{"--seed", "99999999999999999999999"}, false},
        {{"--seed", " 5"}, false},
        {{"--seed", "5 "}, false},
        {{"--seed", "+5"}, false},
        {{"--seed", "-1"}, false},
        {{"--seed", "0x10"}, false},
        {{"--seed", "5.0"}, false},
        {{"--seed", ""}, false},
        {{"--max-game-seconds", "2.5"}, true},
        {{"--max-game-seconds", "3"}, true},
        {{"--max-game-seconds", "3."}, true},
        {{"--max-game-seconds", ".5"}, true},
        {{"--max-game-seconds", "0"}, true},
        {{"--max-game-seconds", "0x1p3"}, false},
        {{"--max-game-seconds", "1e3"}, false},
        {{"--max-game-seconds", " 2"}, false},
        {{"--max-game-seconds", "+2"}, false},
        {{"--max-game-seconds", "-2"}, false},
        {{"--max-game-seconds", "inf"}, false},
        {{"--max-game-seconds", "nan"}, false},
        {{"--max-game-seconds", "."}, false},
        {{"--max-game-seconds", "1.2.3"}, false},
        {{"--max-game-seconds", "2,5"}, false},
        {{"--frames", "12"}, true},
        {{"--frames", " 12"}, false},
        {{"--frames", "+12"}, false},
        {{"--autoplay", "--runs", "3"}, true},
        {{"--autoplay", "--runs", "+3"}, false},
        {{"--autoplay", "--runs", "3 "}, false},
        {{"--headless", "--autoplay", "--chapter", "3"}, true},
        {{"--headless", "--autoplay", "--chapter", "0"}, false},
        {{"--headless", "--autoplay", "--chapter", "-2"}, false},
        {{"--headless", "--autoplay", "--chapter", "2.5"}, false},
        {{"--headless", "--autoplay", "--chapter", "two"}, false},
        {{"--headless", "--autoplay", "--chapter", ""}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make blanks and empty values visible in a failure: [--seed][ 5] and
        // [--seed][] would otherwise look like valid input.
        for (const std::string& a : c.args) shown += "[" + a + "]";
        const ParsedOptions parsed = ParseOptions(c.args);
        EXPECT_EQ(parsed.error.empty(), c.ok) << shown << ": " << parsed.error;
        if (!c.ok) {
            // Picks the option in front of the last value: for --headless --autoplay --chapter 0
            // the size is 4, and index 2 is --chapter. Every refused row therefore has to end with
            // the faulty option and its value.
            EXPECT_NE(parsed.error.find(c.args[c.args.size() - 2]), std::string::npos) << parsed.error;
        }
    }
    const ParsedOptions parsed = ParseOptions({"--seed", "007", "--max-game-seconds", "2.25", "--frames", "9"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    // Leading zeros do not switch to octal, and the option holds the plain number 7.
    EXPECT_EQ(parsed.options.seed, 7u);
    // 2.25 has an exact binary form, so comparing doubles with EXPECT_EQ is sound here; a value
    // such as 0.1 would depend on the rounding.
    EXPECT_EQ(parsed.options.maxGameSeconds, 2.25);
    EXPECT_EQ(parsed.options.frames, 9u);
}

TEST(Options, CombinationsThatCannotWorkAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    // A game time of 0 counts as something that ends a headless run, so the parser has to tell a
    // given 0 from an option left out. Help and version lift the rules on combinations, which is
    // why they are accepted next to --headless and --skill-table.
    const Case cases[] = {
        {{"--runs", "3"}, "--runs needs --autoplay"},
        {{"--headless", "--runs", "2", "--frames", "5"}, "--runs needs --autoplay"},
        {{"--headless"}, "--headless needs something to end it"},
        {{"--headless", "--seed", "4", "--data-dir", "/tmp/x"}, "--headless needs something to end it"},
        {{"--headless", "--autoplay"}, ""},
        {{"--headless", "--frames", "10"}, ""},
        {{"--headless", "--max-game-seconds", "1"}, ""},
        {{"--headless", "--max-game-seconds", "0"}, ""},
        {{"--autoplay", "--runs", "2"}, ""},
        {{}, ""},  // a window the player closes
        {{"--headless", "--help"}, ""},
        {{"--headless", "--version"}, ""},
        {{"--skill-table", "rows.tsv", "--version"}, ""},
        {{"--skill-table", "rows.tsv"}, ""},
        {{"--skill-table"}, "--skill-table needs a value"},
        {{"--skill-table", ""}, "--skill-table needs a file name"},
        {{"--skill-table", "rows.tsv", "--headless"}, "--skill-table FILE takes no other option"},
        {{"--autoplay", "--skill-table", "rows.tsv"}, "--skill-table FILE takes no other option"},
        {{"--skill-table", "rows.tsv", "--help"}, ""},
        {{"--autoplay", "--chapter", "2"}, "--chapter needs --headless"},
        {{"--headless", "--frames", "5", "--chapter", "2"}, ""},
        {{"--autoplay", "--returning-player"}, "--returning-player needs --headless"},
        {{"--headless", "--autoplay", "--returning-player"}, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        const ParsedOptions parsed = ParseOptions(c.args);
        // Accepted rows need a branch of their own: find("") succeeds at position 0 of every
        // string, so the search below would pass whatever the error was.
        if (*c.error == '\0') {
            EXPECT_EQ(parsed.error, "") << shown;
        } else {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << shown << ": " << parsed.error;
        }
    }
}

TEST(Options, TheSkillTableToolKeepsItsFileAndIsInTheHelp) {
    // The blank in the file name checks that the value is taken as one argument and not split
    // again.
    const ParsedOptions parsed = ParseOptions({"--skill-table", "sheets/fire ball.tsv"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.skillTable, "sheets/fire ball.tsv");
    EXPECT_TRUE(ParseOptions({}).options.skillTable.empty());
    EXPECT_NE(HelpText().find("--skill-table FILE"), std::string::npos);
}

TEST(Options, VersionAndBothHelpSpellingsAreUnderstoodAndListed) {
    EXPECT_TRUE(ParseOptions({"--version"}).options.version);
    EXPECT_FALSE(ParseOptions({}).options.version);
    EXPECT_TRUE(ParseOptions({"-h"}).options.help);
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
    // The two blanks in front and the one behind tie the match to an entry in the option list, so
    // a mention of --version inside some other sentence does not count.
    EXPECT_NE(HelpText().find("  --version "), std::string::npos);
    EXPECT_NE(HelpText().find("  -h, --help "), std::string::npos);
}

}  // namespace

namespace {

TEST(Options, TheAdOutcomeAndTheWindowSizeAreReadStrictly) {
    struct Case {
        std::vector<std::string> args;
        std::string ads;
        int width, height;  // 0: refused
    };
    // The smallest width is pinned from both sides, with 240 accepted and 239 refused. The height
    // 8192 is only shown to be accepted. Outcome names and the x between the numbers are
    // case-sensitive.
    const Case cases[] = {
        {{"--ads", "complete"}, "complete", 0, 0},
        {{"--ads", "skip"}, "skip", 0, 0},
        {{"--ads", "fail"}, "fail", 0, 0},
        {{"--ads", "hang"}, "hang", 0, 0},
        {{"--ads", "off"}, "off", 0, 0},
        {{"--ads", "Complete"}, "", -1, -1},
        {{"--ads", ""}, "", -1, -1},
        {{"--window", "1000x560"}, "", 1000, 560},
        {{"--window", "240x8192"}, "", 240, 8192},
        {{"--window", "239x560"}, "", -1, -1},
        {{"--window", "1000x"}, "", -1, -1},
        {{"--window", "1000X560"}, "", -1, -1},
        {{"--window", "+1000x560"}, "", -1, -1},
        {{"--window", "1000x560x2"}, "", -1, -1},
        {{"--window", "99999999999x560"}, "", -1, -1},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        // A negative width marks a row that must be refused. A width of 0 is an accepted row
        // without --window, where the parsed size is expected to stay 0.
        const bool ok = c.width >= 0;
        EXPECT_EQ(parsed.error.empty(), ok) << c.args[0] << " " << c.args[1] << ": " << parsed.error;
        if (!ok) {
            EXPECT_NE(parsed.error.find(c.args[0]), std::string::npos) << parsed.error;
            // The values of a refused command line are not compared; only its error counts.
            continue;
        }
        // All three fields are compared in every accepted row, so --ads must leave the window size
        // alone, and --window must leave the ad outcome empty.
        EXPECT_EQ(parsed.options.ads, c.ads);
        EXPECT_EQ(parsed.options.windowWidth, c.width);
        EXPECT_EQ(parsed.options.windowHeight, c.height);
    }
    EXPECT_NE(HelpText().find("--ads OUTCOME"), std::string::npos);
    EXPECT_NE(HelpText().find("--window WxH"), std::string::npos);
}

}  // namespace
