#pragma once
// Runs the game executable as a child process, the way a player or CI runs it.
#include <string>

struct ChildResult {
    int exitCode = -1;
    std::string output;
};

// env: assignments put before the command ("SDL_VIDEODRIVER=offscreen"); stdoutOnly drops
// the log (stderr), as a script reading the run lines would.
ChildResult RunGameProcess(const std::string& args, const std::string& env = "", bool stdoutOnly = false);
