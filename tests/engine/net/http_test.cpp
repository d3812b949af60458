#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Only guards against a hang in a broken build; nothing here measures time.
constexpr auto kGiveUp = std::chrono::seconds(30);

// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 with an ephemeral port.
// The handler returns the raw response for a request target, or "" to hold the
// connection open, unanswered, until the client leaves.
class LocalServer {
public:
    using Handler = std::function<std::string(const std::string& target, int port)>;

    explicit LocalServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listen_, 16) != 0 || getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
            pipe(wake_) != 0) {
            ADD_FAILURE() << "local server could not start";
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~LocalServer() {
        if (thread_.joinable()) {
            const char stop = 1;
            (void)!write(wake_[1], &stop, 1);
            thread_.join();
        }
        if (listen_ >= 0) close(listen_);
        if (wake_[0] >= 0) close(wake_[0]);
        if (wake_[1] >= 0) close(wake_[1]);
    }

    std::string Url(const std::string& target) const { return StrFormat("http://127.0.0.1:%d%s", port_, target.c_str()); }
    int Port() const { return port_; }

    std::vector<std::string> Targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }
    int Connections() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return connections_;
    }
    bool WaitUntilHolding() { return WaitFor([this] { return holding_; }); }
    bool WaitUntilHeldClientsLeft(int count) { return WaitFor([&] { return heldClientsLeft_ >= count; }); }

private:
    template <typename Pred>
    bool WaitFor(Pred pred) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, kGiveUp, pred);
    }

    // False once the server is stopping.
    bool WaitReadable(int fd) const {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        while (poll(fds, 2, -1) < 0) {
        }
        return fds[1].revents == 0;
    }

    void Serve() {
        while (WaitReadable(listen_)) {
            const int client = accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++connections_;
            }
            Handle(client);
            close(client);
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client)) return;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ') + 1;
        const std::string target = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            targets_.push_back(target);
        }
        const std::string response = handler_(target, port_);
        if (!response.empty()) {
            for (std::size_t sent = 0; sent < response.size();) {
                const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            return;
        }
        SetHolding(true);
        while (WaitReadable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
        ++heldClientsLeft_;
        changed_.notify_all();
    }

    void SetHolding(bool holding) {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = holding;
        changed_.notify_all();
    }

    Handler handler_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> targets_;
    int connections_ = 0;
    bool holding_ = false;
    int heldClientsLeft_ = 0;
};

std::string Reply(int status, const char* reason, const std::string& headers, const std::string& body) {
    return StrFormat("HTTP/1.1 %d %s\r\nContent-Length: %zu\r\nConnection: close\r\n%s\r\n", status, reason,
                     body.size(), headers.c_str()) +
           body;
}

std::string GameRoutes(const std::string& target, int port) {
    const std::string path = target.substr(0, target.find('?'));
    if (path == "/time") {
        return Reply(200, "OK",
                     "Date: Wed, 23 Dec 2026 07:54:00 GMT\r\nX-Note:   spaced value  \r\nX-Twice: a\r\nx-twice: b\r\n",
                     "hello");
    }
    if (path == "/missing") return Reply(404, "Not Found", "", "nope");
    if (path == "/moved") return Reply(302, "Found", "Location: /time\r\n", "");
    if (path == "/loop") return Reply(302, "Found", "Location: /loop\r\n", "");
    if (path == "/to-ftp") return Reply(302, "Found", StrFormat("Location: ftp://127.0.0.1:%d/x\r\n", port), "");
    if (path == "/to-file") return Reply(302, "Found", "Location: file:///etc/hostname\r\n", "");
    if (path == "/hold") return "";
    return Reply(500, "Internal Server Error", "", "unknown route");
}

bool WaitDone(const HttpGetTask& task) {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (!task.IsDone()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(Http, ReturnsStatusHeadersAndBody) {
    LocalServer server(GameRoutes);
    LogCapture log;
    auto task = HttpGetTask::Start(server.Url("/moved"), 10.0f);
    ASSERT_TRUE(WaitDone(*task));
    const HttpResponse& r = task->Result();
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_TRUE(r.error.empty());

    const std::optional<std::string> date = r.Header("date");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(r.Header("DATE"), date);
    const std::optional<DateTime> when = DateTime::ParseHttpDate(*date);
    ASSERT_TRUE(when.has_value()) << *date;
    EXPECT_EQ(when->ToString(), "2026-12-23 07:54:00");

    EXPECT_EQ(r.Header("X-Note"), "spaced value");
    EXPECT_EQ(r.Header("x-twice"), "a, b");
    EXPECT_FALSE(r.Header("Location").has_value());  // that was the redirect's, not the final response's
    EXPECT_FALSE(r.Header("X-Absent").has_value());
    EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/moved", "/time"}));
    EXPECT_TRUE(log.entries().empty());
}

TEST(Http, ReportsFailuresOnceWithoutLeakingQueries) {
    LocalServer server(GameRoutes);
    struct Case {
        const char* target;
        bool ok;
        long status;
        const char* errorFragment;
        const char* body;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"/time?key=secret", true, 200, "", "hello", {"/time?key=secret"}},
        {"/missing?key=secret", false, 404, "HTTP 404", "nope", {"/missing?key=secret"}},
        {"/loop?key=secret", false, 302, "redirect", "", {"/loop?key=secret", "/loop", "/loop", "/loop", "/loop", "/loop"}},
        // Redirects to other schemes are refused before any connection is made.
        {"/to-ftp?key=secret", false, 302, "ftp", "", {"/to-ftp?key=secret"}},
        {"/to-file?key=secret", false, 302, "file", "", {"/to-file?key=secret"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const int connectionsBefore = server.Connections();
        const std::size_t targetsBefore = server.Targets().size();
        LogCapture log;
        auto task = HttpGetTask::Start(server.Url(c.target), 10.0f);
        ASSERT_TRUE(WaitDone(*task));
        const HttpResponse& r = task->Result();
        task->IsDone();  // polling again must not log again
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        EXPECT_EQ(r.error.empty(), c.ok);

        std::vector<std::string> targets = server.Targets();
        targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(targetsBefore));
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(server.Connections() - connectionsBefore, static_cast<int>(c.targets.size()));

        const std::string url = server.Url(c.target);
        EXPECT_EQ(log.entries().size(), c.ok ? 0u : 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning, "Http: GET " + url.substr(0, url.find('?'))), c.ok ? 0u : 1u);
        EXPECT_FALSE(log.Contains("secret"));
    }
}

TEST(Http, RefusedConnectionFailsCleanly) {
    // Bound but not listening: connecting is refused, and no one else can take the port meanwhile.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string url = StrFormat("http://127.0.0.1:%d/time", ntohs(addr.sin_port));

    LogCapture log;
    auto task = HttpGetTask::Start(url, 10.0f);
    const bool done = WaitDone(*task);
    close(sock);
    ASSERT_TRUE(done);
    EXPECT_FALSE(task->Result().ok);
    EXPECT_EQ(task->Result().status, 0);
    EXPECT_NE(task->Result().error.find("onnect"), std::string::npos) << task->Result().error;
    EXPECT_EQ(log.Count(LogLevel::Warning, url), 1u);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(Http, TimesOutWhenTheServerNeverAnswers) {
    LocalServer server(GameRoutes);
    auto task = HttpGetTask::Start(server.Url("/hold"), 0.2f);
    ASSERT_TRUE(WaitDone(*task));
    EXPECT_FALSE(task->Result().ok);
    EXPECT_NE(task->Result().error.find("timed out"), std::string::npos) << task->Result().error;
    EXPECT_TRUE(server.WaitUntilHeldClientsLeft(1));
}

TEST(Http, UnusableTimeoutFallsBackToTheDefault) {
    LocalServer server(GameRoutes);
    for (float timeout : {0.0f, -1.0f, NAN, INFINITY}) {
        SCOPED_TRACE(timeout);
        LogCapture log;
        auto task = HttpGetTask::Start(server.Url("/time"), timeout);
        ASSERT_TRUE(WaitDone(*task));
        EXPECT_TRUE(task->Result().ok) << task->Result().error;
        EXPECT_EQ(log.Count(LogLevel::Warning, "timeout"), 1u);
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

TEST(Http, OnlyHttpAndHttpsAreRequested) {
    LocalServer server(GameRoutes);
    const std::string hostPort = StrFormat("127.0.0.1:%d", server.Port());
    const std::string refused[] = {
        "",
        hostPort + "/time",
        "ftp://" + hostPort + "/time",
        "file:///etc/hostname",
        "gopher://" + hostPort + "/time",
        "ws://" + hostPort + "/time",
        "httpx://" + hostPort + "/time",
        "http:/" + hostPort + "/time",
        " http://" + hostPort + "/time",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        auto task = HttpGetTask::Start(url, 10.0f);
        EXPECT_TRUE(task->IsDone());
        EXPECT_FALSE(task->Result().ok);
        EXPECT_NE(task->Result().error.find("http://"), std::string::npos);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.entries().size(), 1u);
    }
    EXPECT_EQ(server.Connections(), 0);

    // The scheme is case-insensitive, as in any URL.
    auto upper = HttpGetTask::Start("HTTP://" + hostPort + "/time", 10.0f);
    ASSERT_TRUE(WaitDone(*upper));
    EXPECT_TRUE(upper->Result().ok) << upper->Result().error;
}

TEST(Http, DroppingUnfinishedTasksIsSafeAndCancels) {
    LocalServer server(GameRoutes);
    auto task = HttpGetTask::Start(server.Url("/hold"), 120.0f);
    ASSERT_TRUE(server.WaitUntilHolding());
    EXPECT_FALSE(task->IsDone());
    EXPECT_FALSE(task->Result().ok);  // a placeholder until done
    EXPECT_FALSE(task->Result().error.empty());

    task.reset();
    // The worker gives up on its own, long before its two-minute timeout.
    EXPECT_TRUE(server.WaitUntilHeldClientsLeft(1));

    // Dropped at once, before the worker has even started.
    for (int i = 0; i < 8; ++i) HttpGetTask::Start(server.Url("/time"), 120.0f).reset();
    auto after = HttpGetTask::Start(server.Url("/time"), 10.0f);
    ASSERT_TRUE(WaitDone(*after));
    EXPECT_TRUE(after->Result().ok) << after->Result().error;
}

}  // namespace
}  // namespace engine
