/*
 * Runs HttpGetTask against a local server and checks results, log entries and the traffic the
 * server saw. A test starts a task, polls it through WaitDone until IsDone is true, then reads
 * Result. GameRoutes scripts the server's replies from the requested path, so a URL selects the
 * scenario. Where logging matters, a LogCapture is created before the task so that it is in place
 * when entries are written.
 */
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
#include "engine/log/log.h"
#include "tests/support/local_http_server.h"

namespace engine {
namespace {

using test_support::kGiveUp;
using test_support::LocalServer;

// Extra header lines must each end in CRLF, because the final CRLF of the format is the blank line
// that closes the header block. The body is appended after formatting, and its size gives
// Content-Length: "nope" is announced as 4.
std::string Reply(int status, const char* reason, const std::string& headers, const std::string& body) {
    return StrFormat("HTTP/1.1 %d %s\r\nContent-Length: %zu\r\nConnection: close\r\n%s\r\n", status, reason,
                     body.size(), headers.c_str()) +
           body;
}

// Routes on the path alone. "/time?key=secret" is cut to "/time"; without a '?', find returns npos
// and substr keeps the whole target.
std::string GameRoutes(const std::string& target, int port) {
    const std::string path = target.substr(0, target.find('?'));
    if (path == "/time") {
        return Reply(200, "OK",
                     "Date: Wed, 23 Dec 2026 07:54:00 GMT\r\nX-Note:   spaced value  \r\nX-Twice: a\r\nx-twice: b\r\n",
                     "hello");
    }
    if (path == "/missing") return Reply(404, "Not Found", "", "nope");
    if (path == "/moved") return Reply(302, "Found", "Location: /time\r\n", "");
    // Redirects to itself, so the exchange ends only when the client stops following.
    if (path == "/loop") return Reply(302, "Found", "Location: /loop\r\n", "");
    if (path == "/to-ftp") return Reply(302, "Found", StrFormat("Location: ftp://127.0.0.1:%d/x\r\n", port), "");
    if (path == "/to-file") return Reply(302, "Found", "Location: file:///etc/hostname\r\n", "");
    // The empty reply sets up the held connection that the timeout and cancellation tests wait on.
    if (path == "/hold") return "";
    return Reply(500, "Internal Server Error", "", "unknown route");
}

// Returns false once kGiveUp has passed, so a stuck task fails the caller's assertion instead of
// hanging the run. The steady clock keeps the limit unaffected by changes to the system time.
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

    // The server sent "Date"; asking for "date" and "DATE" shows that lookup ignores case.
    const std::optional<std::string> date = r.Header("date");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(r.Header("DATE"), date);
    const std::optional<DateTime> when = DateTime::ParseHttpDate(*date);
    ASSERT_TRUE(when.has_value()) << *date;
    EXPECT_EQ(when->ToString(), "2026-12-23 07:54:00");

    EXPECT_EQ(r.Header("X-Note"), "spaced value");
    // Two fields whose names differ only in case are joined in the order they were sent.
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
        // An empty fragment is found in any string, so for the successful case the real check is
        // that the error is empty.
        const char* errorFragment;
        const char* body;
        // Requests expected at the server, in order. The size is also the expected number of
        // connections, since each reply closes its own.
        std::vector<std::string> targets;
    };
    // The loop case expects six requests: the original and five followed redirects. The query
    // appears only in the first, because the Location header has none, and the status stays 302
    // from the last reply.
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
        // All cases share one server, so requests recorded by earlier cases are removed first. The
        // second case starts with one on record and must be left with just "/missing?key=secret".
        targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(targetsBefore));
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(server.Connections() - connectionsBefore, static_cast<int>(c.targets.size()));

        const std::string url = server.Url(c.target);
        EXPECT_EQ(log.entries().size(), c.ok ? 0u : 1u);
        // The warning must name the URL only up to the '?', which keeps the query value out of the
        // log.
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
    // The port stays zero from the initialiser, so the system picks a free one and getsockname
    // reads it back.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string url = StrFormat("http://127.0.0.1:%d/time", ntohs(addr.sin_port));

    LogCapture log;
    auto task = HttpGetTask::Start(url, 10.0f);
    const bool done = WaitDone(*task);
    // Closed only after the wait, so the port stays taken while the task connects, and before the
    // assertion, so a failed wait does not leak the socket.
    close(sock);
    ASSERT_TRUE(done);
    EXPECT_FALSE(task->Result().ok);
    // Zero means that no HTTP response arrived.
    EXPECT_EQ(task->Result().status, 0);
    // Leaving out the first letter matches both "Connect" and "connect".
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
    // The server must see the client go, which shows that the timeout ended the connection and did
    // not merely report an error.
    EXPECT_TRUE(server.WaitUntilHeldClientsLeft(1));
}

TEST(Http, UnusableTimeoutFallsBackToTheDefault) {
    LocalServer server(GameRoutes);
    // Zero, negative, NaN and infinite timeouts each give one warning, and the request still
    // succeeds.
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
    // Covers missing schemes, other schemes, one that merely begins with "http", a single slash
    // and a leading space.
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
        // No waiting here: a refused URL must give a finished task as soon as Start returns.
        EXPECT_TRUE(task->IsDone());
        EXPECT_FALSE(task->Result().ok);
        EXPECT_NE(task->Result().error.find("http://"), std::string::npos);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.entries().size(), 1u);
    }
    // Checked after the whole list, so not one of the refused URLs reached the server.
    EXPECT_EQ(server.Connections(), 0);

    // The scheme is case-insensitive, as in any URL.
    auto upper = HttpGetTask::Start("HTTP://" + hostPort + "/time", 10.0f);
    ASSERT_TRUE(WaitDone(*upper));
    EXPECT_TRUE(upper->Result().ok) << upper->Result().error;
}

TEST(Http, DroppingUnfinishedTasksIsSafeAndCancels) {
    LocalServer server(GameRoutes);
    auto task = HttpGetTask::Start(server.Url("/hold"), 120.0f);
    // The request has to be held by the server before the task is dropped; otherwise there might
    // be no held client to see leaving.
    ASSERT_TRUE(server.WaitUntilHolding());
    EXPECT_FALSE(task->IsDone());
    EXPECT_FALSE(task->Result().ok);  // a placeholder until done
    EXPECT_FALSE(task->Result().error.empty());

    task.reset();
    // The worker gives up on its own, long before its two-minute timeout.
    EXPECT_TRUE(server.WaitUntilHeldClientsLeft(1));

    // Dropped at once, before the worker has even started.
    for (int i = 0; i < 8; ++i) HttpGetTask::Start(server.Url("/time"), 120.0f).reset();
    // A normal request after eight dropped ones shows that they did not disturb later work.
    auto after = HttpGetTask::Start(server.Url("/time"), 10.0f);
    ASSERT_TRUE(WaitDone(*after));
    EXPECT_TRUE(after->Result().ok) << after->Result().error;
}

}  // namespace
}  // namespace engine
