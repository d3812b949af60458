/*
 * Runs the game through a shell pipe, collects its output until end of file and then takes its
 * exit code.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

ChildResult RunGameProcess(const std::string& args, const std::string& env, bool stdoutOnly) {
    const std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(SWARM_GAME_EXE) + " " + args +
                            (stdoutOnly ? " 2>/dev/null" : " 2>&1");
    ChildResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    // The -1 stands for a command that did not exit normally, as when popen fails.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
