#pragma once
// HTTP GET that runs off the main thread, polled once a frame.
//
//   auto task = HttpGetTask::Start("https://example.com/", 5.0f);
//   ... each frame: if (task->IsDone()) use(task->Result());
//
// Certificates are always verified (TLS 1.2 or later), redirects are limited and
// those of an https request stay on https, no cookies are kept, and logged URLs
// lose their user info and query.
// All threading lives in http.cpp, so a single-threaded build can swap it out.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    bool ok = false;   // the transfer finished with a 2xx status
    long status = 0;   // final status after redirects; 0 when no response came
    // Headers of the final response in arrival order, values trimmed.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string error;  // libcurl's message or "HTTP <status>"; empty when ok

    // Case-insensitive; repeated headers are joined with ", " as HTTP defines.
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpGetTask {
public:
    // Only http:// and https:// URLs are sent; anything else comes back done
    // and failed, without a request, with one error line. A timeout that is not
    // a positive number becomes 10 s (with a warning); it covers the whole
    // transfer, redirects included.
    static std::shared_ptr<HttpGetTask> Start(std::string url, float timeoutSeconds);

    // Dropping the last reference before the transfer ends cancels it; the
    // worker finishes on its own without touching this object.
    ~HttpGetTask();
    HttpGetTask(const HttpGetTask&) = delete;
    HttpGetTask& operator=(const HttpGetTask&) = delete;

    // The first call that sees a failed transfer logs one warning naming the URL.
    bool IsDone() const;
    // Meaningful once IsDone(); before that, a failed placeholder.
    const HttpResponse& Result() const;
    const std::string& Url() const;

    struct State;  // shared with the worker thread

private:
    explicit HttpGetTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
    mutable bool reported_ = false;
};

}  // namespace engine
