/*
 * Turns the command-line words into one filled Options record or a single error line, and supplies
 * the usage text. Parsing goes in two passes: a loop takes the words from left to right, checking
 * each value on its own, and then a chain of tests looks at how the options combine. The first
 * problem found ends the work, so the options returned beside an error may be half filled, and a
 * caller has to look at the error first. Nothing is printed or opened here; the caller acts on the
 * result.
 */
#include "app/options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Compared by hand rather than with std::isdigit, which depends on the locale and is undefined for
// negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal only: digits with an optional fraction. No blanks, signs,
// exponents, hex or words, so that a typo is an error rather than a surprise.
bool ParseDouble(const std::string& s, double& out) {
    // Splits at the first point only. In "1.2.3" the fraction becomes "2.3", whose own point then
    // fails the digit test. Without a point, substr up to npos takes the whole string.
    const std::size_t point = s.find('.');
    const std::string whole = s.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : s.substr(point + 1);
    for (const std::string* part : {&whole, &fraction}) {
        for (char c : *part) {
            if (!IsDigit(c)) return false;
        }
    }
    // One empty side is fine, so "5." and ".5" both pass; this refuses "." and the empty string.
    if (whole.empty() && fraction.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a value left by an earlier call
    // would look like a failure here.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The digits are already checked, so this catches values out of double's range, and a locale
    // whose decimal sign is not a point, where strtod stops early. The output is written only
    // after this test.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Digits only.
bool ParseUInt32(const std::string& s, std::uint32_t& out) {
    // An empty string would pass the digit loop without a single test.
    if (s.empty()) return false;
    for (char c : s) {
        if (!IsDigit(c)) return false;
    }
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Catches overflow: 4294967295 is accepted, while 4294967296 gives result_out_of_range.
    // Leading zeros are harmless, so "007" reads as 7.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace

// An option given twice keeps its last value. Any unknown word is an error, as there are no
// positional arguments.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    // Remembers that --runs was given at all: its default is 1, so "--runs 1" could not be told
    // from no option by looking at the number.
    bool runsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves the loop past it. The word is taken
        // as it stands, even if it begins with dashes. On failure the error is already set, so
        // callers just return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // The reference to the option's name was bound before this step, so later messages
            // still name the option and not its value.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            // Empty means "not given" in the options, so an empty value is refused rather than
            // silently ignored. The other file and folder options do the same.
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint32_t seed = 0;
            if (!ParseUInt32(v, seed)) {
                r.error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--max-game-seconds") {
            if (!value(v)) return r;
            double s = 0;
            // Zero is allowed and counts as a limit; only the default of -1 means there is none.
            if (!ParseDouble(v, s) || s < 0) {
                r.error = "--max-game-seconds wants a number of seconds, not '" + v + "'";
                return r;
            }
            o.maxGameSeconds = s;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--runs") {
            if (!value(v)) return r;
            std::uint32_t n = 0;
            // The upper bound also keeps the cast to int below in range.
            if (!ParseUInt32(v, n) || n < 1 || n > 100000) {
                r.error = "--runs wants a whole number of runs from 1, not '" + v + "'";
                return r;
            }
            o.runs = static_cast<int>(n);
            runsGiven = true;
        } else if (a == "--assets-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--assets-dir needs a folder";
                return r;
            }
            o.assetsDir = v;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            std::uint32_t n = 0;
            // Zero is refused because a frame count of 0 stands for no limit.
            if (!ParseUInt32(v, n) || n < 1) {
                r.error = "--frames wants a whole number of frames from 1, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = v;
        } else if (a == "--skill-table") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--skill-table needs a file name";
                return r;
            }
            o.skillTable = v;
        } else if (a == "--events") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--events needs a file name";
                return r;
            }
            o.events = v;
        } else if (a == "--ads") {
            if (!value(v)) return r;
            // The match is exact and case-sensitive, and an empty value is refused too.
            if (v != "complete" && v != "skip" && v != "fail" && v != "hang" && v != "off") {
                r.error = "--ads wants complete, skip, fail, hang or off, not '" + v + "'";
                return r;
            }
            o.ads = v;
        } else if (a == "--returning-player") {
            o.returningPlayer = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--chapter") {
            if (!value(v)) return r;
            std::uint32_t n = 0;
            // The upper bound is the authored chapter count, checked once the data is read.
            if (!ParseUInt32(v, n) || n < 1 || n > 100000) {
                r.error = "--chapter wants a whole chapter number from 1, not '" + v + "'";
                return r;
            }
            o.chapter = static_cast<int>(n);
        } else if (a == "--window") {
            if (!value(v)) return r;
            const auto x = v.find('x');
            std::uint32_t w = 0, h = 0;
            // The missing "x" is tested first, since npos + 1 would wrap to 0 and read the whole
            // text as the height. "540x960" gives 540 and 960; "540x960x2" fails because "960x2"
            // is not all digits.
            if (x == std::string::npos || !ParseUInt32(v.substr(0, x), w) || !ParseUInt32(v.substr(x + 1), h) ||
                w < 240 || h < 240 || w > 8192 || h > 8192) {
                r.error = "--window wants WIDTHxHEIGHT in points, each from 240 to 8192, not '" + v + "'";
                return r;
            }
            // Both sizes are set together, so a zero in either means the option was not given.
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Help and version skip the combination checks, so "--help --runs 3" still prints the help. A
    // malformed or unknown word anywhere has already returned an error from the loop.
    if (o.help || o.version) return r;
    // Two words are the option and its file. Giving both printing tools makes four words and is
    // refused here, under this option's name.
    if (!o.skillTable.empty() && args.size() != 2) {
        // A designers' tool: it prints and exits, so nothing else would take effect.
        r.error = "--skill-table FILE takes no other option";
    } else if (!o.events.empty() && args.size() != 2) {
        // A reading tool as well: it prints and exits.
        r.error = "--events FILE takes no other option";
    } else if (!o.screenshot.empty() && o.frames == 0) {
        // Without a frame limit there is no known last frame to save.
        r.error = "--screenshot needs --frames N (the frame to save)";
    } else if (o.chapter > 0 && !o.headless) {
        r.error = "--chapter needs --headless (it rewrites the saved progress for measuring)";
    } else if (o.returningPlayer && !o.headless) {
        r.error = "--returning-player needs --headless (it rewrites the saved sessions for measuring)";
    } else if (runsGiven && !o.autoplay) {
        r.error = "--runs needs --autoplay (it counts the built-in player's runs)";
    } else if (o.headless && !o.autoplay && o.frames == 0 && o.maxGameSeconds < 0) {
        // Nothing would ever end it, and headless shows nothing.
        r.error = "--headless needs something to end it: --autoplay, --frames N or --max-game-seconds S";
    }
    // The error is still empty here when no test objected. For example, "--headless
    // --max-game-seconds 0" passes, because 0 is not below zero and so counts as an end.
    return r;
}

// The text ends with a newline, which the caller relies on when printing it after an error line.
// The ranges, defaults and exit codes in it are plain text, so a change to the checks above or to
// the codes main returns must be copied here by hand.
std::string HelpText() {
    return "usage: swarmbreak [options]\n"
           "  --headless              run without a window or sound, on a virtual clock (no display needed);\n"
           "                          needs --autoplay, --frames or --max-game-seconds to end it\n"
           "  --max-game-seconds S    stop after S seconds of game time (a plain decimal number)\n"
           "  --seed N                seed of the random generator (0..4294967295)\n"
           "  --data-dir DIR          folder for preferences and settings\n"
           "                          (default $XDG_DATA_HOME/swarmbreak or ~/.local/share/swarmbreak)\n"
           "  --autoplay              a built-in player plays (with --runs N, N runs; one JSON line each)\n"
           "  --runs N                runs the autoplayer plays before the game quits (default 1; with --autoplay)\n"
           "  --assets-dir DIR        folder of the authored data (default: the one the build was made from)\n"
           "  --frames N              stop after N frames\n"
           "  --screenshot FILE       save the last frame as a PNG (with --frames; headless draws off-screen)\n"
           "  --ads OUTCOME           what the simulated ad service does: complete, skip, fail, hang or off\n"
           "                          (off: no video is ever ready; the default headless)\n"
           "  --window WxH            the window's size in points (default 540x960)\n"
           "  --verbose               log info lines on stderr too (by default only warnings and errors;\n"
           "                          settings.json's \"log.level\": info, warning or error)\n"
           "  --chapter N             (with --headless) the first run plays chapter N, as if the earlier\n"
           "                          chapters were won (their skills unlocked); N within the authored chapters\n"
           "  --returning-player      (with --headless) start as a player who launched earlier today: no\n"
           "                          first-launch tickets, daily gift or fixed first choice\n"
           "  --skill-table FILE      print the eight tab-separated stat rows of FILE (dmg, dps, speed, aoe,\n"
           "                          cooldown, projectileCount, pierceCount, duration) as skills.json tables\n"
           "  --events FILE           print how often each event occurs in an event log (analytics.jsonl in the\n"
           "                          data folder), one line each, sorted by name\n"
           "  --version               print the version and exit\n"
           "  -h, --help              this text\n"
           "exit codes: 0 done, 1 the authored data is unfit, 2 a bad command line, 3 a headless autoplay\n"
           "  stopped before its runs were played, 4 no display, 5 no usable OpenGL, 6 the screenshot could\n"
           "  not be written, 7 the preferences could not be saved at quit\n";
}
