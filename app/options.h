#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    bool verbose = false;  // --verbose: info lines on stderr too, whatever the log.level setting
    bool help = false;
    bool version = false;  // --version: print the version and exit
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    double maxGameSeconds = -1;
    bool autoplay = false;
    int runs = 1;             // runs the autoplayer plays before it quits
    std::string assetsDir;    // empty: the folder the build was made from
    std::uint64_t frames = 0; // stop after this many frames; 0: no limit
    std::string screenshot;   // PNG of the last frame; empty: none
    std::string skillTable;   // a file of eight stat rows to print as skills.json tables; the game does not run
    std::string events;       // an event log to summarise (counts by event); the game does not run
    // The simulated ad service's outcome: complete, skip, fail, hang or off (no video is ever
    // ready). Empty: the setting's value in a window, off headless.
    std::string ads;
    int windowWidth = 0;  // --window WxH; 0: the default window
    int windowHeight = 0;
    bool returningPlayer = false;  // --returning-player (headless): start as a player seen earlier today
    int chapter = 0;  // --chapter N (headless): the first run plays chapter N; 0: the saved progress
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();
