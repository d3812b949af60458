/*
 * Forks a child to play and reads its report from a pipe, so the parent can tell a planned death
 * from a return, an exception or a signal. Only the exact planned text turns into an empty result.
 */
#include "tests/support/dying_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace dying_child {

namespace {

// A write may take only part of the text or be interrupted, so it repeats until all is out.
void WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string PlayThenDie(const std::function<void(const Die& die)>& play) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    std::fflush(nullptr);  // nothing buffered may be written twice
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return "fork failed";
    }
    if (pid == 0) {
        close(fds[0]);
        alarm(60);  // a wedged child must not hang the suite
        const int reportFd = fds[1];
        const Die die = [reportFd](const std::string& report) {
            // An empty report gets a text of its own, so that silence still means something went
            // wrong.
            WriteAll(reportFd, report.empty() ? std::string("died as planned") : report);
            _exit(0);
        };
        try {
            play(die);
            WriteAll(reportFd, "the child returned instead of dying");
        } catch (...) {
            WriteAll(reportFd, "the child threw");
        }
        _exit(1);
    }
    // While the parent held this end open, its read would never see end of file.
    close(fds[1]);
    std::string report;
    char buf[512];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Checked before the report, so a child stopped by the alarm shows up as SIGALRM.
    if (WIFSIGNALED(status)) return "the child was killed by signal " + std::to_string(WTERMSIG(status));
    if (report == "died as planned") return "";
    return report.empty() ? std::string("the child said nothing") : report;
}

}  // namespace dying_child
