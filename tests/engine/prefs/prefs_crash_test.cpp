// A game killed mid-frame keeps every frame it had committed, and the file
// stays sound.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

using engine::CommitMode;
using engine::PlayerPrefs;
using prefs_test::QueryText;
using prefs_test::TempDir;

// Long enough to spill into overflow pages now and then, so a torn frame would show.
std::string Label(int counter) {
    return engine::StrFormat("frame %d ", counter) +
           std::string(static_cast<std::size_t>(counter % 40) * 150, 'a' + counter % 26);
}

// The child: one game frame per loop, reporting each counter once it is committed.
[[noreturn]] void WriteFramesUntilKilled(const std::string& path, int reportFd) {
    alarm(60);  // never outlive a parent that failed to kill us
    if (!PlayerPrefs::OpenFile(path)) _exit(2);
    int counter = PlayerPrefs::GetInt("counter", 0);
    for (;;) {
        ++counter;
        PlayerPrefs::SetInt("counter", counter);
        PlayerPrefs::SetString("label", Label(counter));
        PlayerPrefs::SetFloat("half", static_cast<float>(counter) * 0.5f);
        PlayerPrefs::Commit(CommitMode::Frame);
        if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(3);
    }
}

struct Round {
    int lastReported = 0;
    bool killed = false;
    int exitCode = -1;
};

// Lets the child commit `frames` frames, kills it, and collects every counter it reported.
Round RunAndKill(const std::string& path, int frames) {
    Round round;
    int fds[2];
    if (pipe(fds) != 0) return round;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return round;
    if (pid == 0) {
        close(fds[0]);
        WriteFramesUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    int seen = 0;
    bool killSent = false;
    int value = 0;
    std::size_t have = 0;
    char* bytes = reinterpret_cast<char*>(&value);
    for (;;) {
        const ssize_t n = read(fds[0], bytes + have, sizeof value - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the child is gone and its reports are drained
        have += static_cast<std::size_t>(n);
        if (have < sizeof value) continue;
        have = 0;
        round.lastReported = value;
        if (++seen == frames && !killSent) {
            kill(pid, SIGKILL);
            killSent = true;
        }
    }
    close(fds[0]);
    if (!killSent) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) round.exitCode = WEXITSTATUS(status);
    return round;
}

using PrefsCrash = prefs_test::PrefsTest;

TEST_F(PrefsCrash, AKilledWriterLosesNoCommittedFrame) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.File("prefs.db");
    int committed = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE(attempt);
        const Round round = RunAndKill(path, 25 + attempt * 40);
        ASSERT_TRUE(round.killed) << "writer exited with " << round.exitCode;
        ASSERT_GT(round.lastReported, committed);

        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        const int counter = PlayerPrefs::GetInt("counter", -1);
        // The frame after the last report may have committed before the kill landed.
        EXPECT_GE(counter, round.lastReported);
        EXPECT_LE(counter, round.lastReported + 1);
        EXPECT_EQ(PlayerPrefs::GetString("label"), Label(counter));
        EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(counter) * 0.5f);
        PlayerPrefs::Close();
        EXPECT_EQ(QueryText(path, "PRAGMA integrity_check"), "ok");
        committed = counter;
    }
}

}  // namespace
