#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseUInt32(const std::string& s, std::uint32_t& out) {
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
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
            if (!ParseUInt32(v, n) || n < 1 || n > 100000) {
                r.error = "--runs wants a whole number of runs from 1, not '" + v + "'";
                return r;
            }
            o.runs = static_cast<int>(n);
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
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    if (!o.screenshot.empty() && o.frames == 0) r.error = "--screenshot needs --frames N (the frame to save)";
    return r;
}

std::string HelpText() {
    return "usage: swarmbreak [options]\n"
           "  --headless              run without a window or sound, on a virtual clock (no display needed)\n"
           "  --max-game-seconds S    stop after S seconds of game time\n"
           "  --seed N                seed of the random generator (0..4294967295)\n"
           "  --data-dir DIR          folder for preferences and settings (default $XDG_DATA_HOME/swarmbreak)\n"
           "  --autoplay              a built-in player plays (with --runs N, N runs; one JSON line each)\n"
           "  --runs N                runs the autoplayer plays before the game quits (default 1)\n"
           "  --assets-dir DIR        folder of the authored data (default: the one the build was made from)\n"
           "  --frames N              stop after N frames\n"
           "  --screenshot FILE       save the last frame as a PNG (with --frames; headless draws off-screen)\n"
           "  --help                  this text\n";
}
