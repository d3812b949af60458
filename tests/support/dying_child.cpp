#include "tests/support/dying_child.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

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

// The GL vendor-neutral libraries (libEGL, libGLX) each notice a fork on their own first
// call in the child and then reset the GL dispatch they share. Where the parent has drawn,
// libepoxy has loaded libGLX too, and its first call comes only after the child's EGL
// context is current, which that reset undoes: every GL call after it goes nowhere. Making
// both notice the fork here, before the child makes a context, leaves nothing to undo.
void LetTheGlLibrariesSeeTheFork() {
    const std::pair<const char*, const char*> libraries[] = {{"libEGL.so.1", "eglGetCurrentContext"},
                                                             {"libGLX.so.0", "glXGetCurrentContext"}};
    for (const auto& [library, getter] : libraries) {
        void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);  // only what the parent loaded
        if (!handle) continue;
        if (void* call = dlsym(handle, getter)) reinterpret_cast<void* (*)()>(call)();
        dlclose(handle);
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
        LetTheGlLibrariesSeeTheFork();
        const int reportFd = fds[1];
        const Die die = [reportFd](const std::string& report) {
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
    if (WIFSIGNALED(status)) return "the child was killed by signal " + std::to_string(WTERMSIG(status));
    if (report == "died as planned") return "";
    return report.empty() ? std::string("the child said nothing") : report;
}

}  // namespace dying_child
