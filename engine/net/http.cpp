/*
 * Runs each accepted GET on its own detached thread and lets the caller poll for the result. Start
 * fills a State shared by task and worker and enters it in Workers; RunWorker then has Perform
 * drive one libcurl handle, whose callbacks gather headers and body. The response crosses threads
 * through `done`: the worker stores it before the release store, and IsDone loads the flag with
 * acquire before the response is read. Cancelling goes the other way: the task's destructor or the
 * exit handler sets `cancelled`, and the callbacks notice it.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include <curl/curl.h>

#include "engine/log/log.h"
#include "engine/net/http_policy.h"

namespace engine {

namespace {

constexpr float kDefaultTimeoutSeconds = 10.0f;
constexpr float kMaxTimeoutSeconds = 3600.0f;
// Nothing the game fetches comes near this; a hostile server cannot fill memory.
constexpr std::size_t kMaxBodyBytes = 16u << 20;
// How long quitting waits for cancelled transfers to wind down.
constexpr auto kExitWait = std::chrono::seconds(3);

// ASCII only, so the C locale cannot change how schemes and header names compare.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The result is a view into the argument, so it must not outlive it. Line ends are cut only at the
// back: " text/html\r\n" gives "text/html".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

// Task and worker each hold a shared_ptr to it, so it outlives whichever goes first. `url` and
// `timeoutMs` are set before the thread starts and only read afterwards.
struct HttpGetTask::State {
    std::string url;
    long timeoutMs = 0;
    // Carries no other data with it, so the callbacks can read it relaxed.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    HttpResponse response;  // the worker's until `done`, then read-only
};

namespace {

using State = HttpGetTask::State;

// Transfers still running, so quitting can cancel them and wait before
// libcurl's TLS library tears itself down in its exit handler. Never
// destroyed, so a late worker can always report in.
struct Workers {
    std::mutex mutex;
    std::condition_variable finished;
    // Raw pointers, guarded by `mutex`. An entry stays valid because its worker holds a shared_ptr
    // until Remove has returned.
    std::set<State*> running;

    static Workers& Get() {
        static Workers* workers = new Workers;
        return *workers;
    }
    void Add(State* s) {
        std::lock_guard<std::mutex> lock(mutex);
        running.insert(s);
    }
    void Remove(State* s) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            running.erase(s);
        }
        // Notified after the lock is released, so the waiter does not wake only to block on the
        // mutex.
        finished.notify_all();
    }
    static void CancelAllAndWait() {
        Workers& w = Get();
        std::unique_lock<std::mutex> lock(w.mutex);
        for (State* s : w.running) s->cancelled.store(true);
        // Waiting releases the mutex, which workers need in order to remove themselves. With
        // nothing running it returns at once.
        w.finished.wait_for(lock, kExitWait, [&] { return w.running.empty(); });
    }
};

// Once per process and thread-safe; the exit handler is registered after
// curl_global_init so that it runs before anything curl's libraries registered.
bool CurlReady() {
    // The result is kept for the life of the process: a failed initialisation is not tried again,
    // and later requests fail in Perform.
    static const bool ready = [] {
        const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        Workers::Get();
        std::atexit(&Workers::CancelAllAndWait);
        return ok;
    }();
    return ready;
}

// Lives on Perform's stack and is handed to the callbacks by address, which works because
// curl_easy_perform returns only after the last callback.
struct Transfer {
    State* state;
    HttpResponse* out;
    bool bodyTooLarge = false;
};

// Called once per chunk. Returning less than n makes libcurl abort with a write error, which
// serves both cancelling and the size limit. With 16,777,000 bytes held, a chunk of 216 just fits
// the 16,777,216 allowed, while 217 ends the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->state->cancelled.load(std::memory_order_relaxed)) return 0;
    if (t->out->body.size() + n > kMaxBodyBytes) {
        t->bodyTooLarge = true;
        return 0;
    }
    t->out->body.append(data, n);
    return n;
}

// libcurl passes one complete header line per call, status line and closing blank line included.
// Ignored lines still return n, since any other value would abort the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    auto& headers = t->out->headers;
    if (StartsWithIgnoreCase(line, "HTTP/")) {
        headers.clear();  // a new response begins (redirect or 1xx): keep only the last one's headers
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!headers.empty()) {  // obsolete line folding continues the previous value
            headers.back().second += ' ';
            headers.back().second += Trim(line);
        }
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    return n;
}

// A non-zero return aborts the transfer. libcurl also calls this while no data arrives, so a
// stalled request can be cancelled, which OnBody alone could not do.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

// Blocks until the transfer ends. A 404 leaves `ok` false with the error "HTTP 404", but its
// status, headers and body are still returned.
HttpResponse Perform(State& state) {
    HttpResponse out;
    if (!CurlReady()) {
        out.error = "libcurl could not be initialised";
        return out;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        out.error = "libcurl could not create a handle";
        return out;
    }
    Transfer transfer{&state, &out};
    // Starts empty because libcurl may fail without writing to it; the generic text for the code
    // is used then. It must exist as long as the handle uses it.
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, state.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, state.timeoutMs);
    ApplyTransferPolicy(curl, TransferPolicyFor(state.url));
    // No CURLOPT_COOKIEFILE/COOKIEJAR: the cookie engine stays off.
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Swarmbreak");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // Progress reporting is off by default; without this line OnProgress would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    // Read before cleanup frees the handle, and whatever the outcome, so a transfer cut off in
    // mid-body still reports its status.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    curl_easy_cleanup(curl);

    if (code != CURLE_OK) {
        // Tested first, because libcurl itself knows only that a write callback failed.
        if (transfer.bodyTooLarge) {
            out.error = StrFormat("response body is over %zu bytes", kMaxBodyBytes);
        } else {
            out.error = curlError[0] != '\0' ? std::string(curlError) : std::string(curl_easy_strerror(code));
        }
    } else if (out.status < 200 || out.status > 299) {
        out.error = StrFormat("HTTP %ld", out.status);
    } else {
        out.ok = true;
    }
    return out;
}

// The order matters: the response is complete before `done` is published, and Remove comes last,
// so an empty set tells the exit handler that these workers have finished with libcurl.
void RunWorker(std::shared_ptr<State> state) {
    HttpResponse response = Perform(*state);
    state->response = std::move(response);
    state->done.store(true, std::memory_order_release);
    Workers::Get().Remove(state.get());
}

// Stands in for the real response, which the worker may be writing at that moment.
const HttpResponse& Pending() {
    static const HttpResponse pending = [] {
        HttpResponse r;
        r.error = "request still running";
        return r;
    }();
    return pending;
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // The optional itself marks the first match, so a header with an empty value differs from a
    // missing one, which gives nullopt.
    std::optional<std::string> value;
    for (const auto& [key, v] : headers) {
        if (!EqualsIgnoreCase(key, name)) continue;
        if (value) {
            *value += ", ";
            *value += v;
        } else {
            value = v;
        }
    }
    return value;
}

std::shared_ptr<HttpGetTask> HttpGetTask::Start(std::string url, float timeoutSeconds) {
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    std::shared_ptr<HttpGetTask> task(new HttpGetTask(state));

    if (!StartsWithIgnoreCase(state->url, "http://") && !StartsWithIgnoreCase(state->url, "https://")) {
        state->response.error = "only http:// and https:// URLs are allowed";
        state->done.store(true);
        // The error line below already reports this failure, so IsDone must not add a warning.
        task->reported_ = true;
        Debug::LogError(StrFormat("Http: GET \"%s\" refused: %s", UrlForLog(state->url).c_str(),
                                  state->response.error.c_str()));
        return task;
    }
    // isfinite is needed because NaN would pass the `<= 0` test as false.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0f) {
        Debug::LogWarning(StrFormat("Http: GET %s: timeout %g s is not positive; using %g s",
                                    UrlForLog(state->url).c_str(), static_cast<double>(timeoutSeconds),
                                    static_cast<double>(kDefaultTimeoutSeconds)));
        timeoutSeconds = kDefaultTimeoutSeconds;
    }
    // The cap keeps the milliseconds within a 32-bit long: 7200 s becomes 3600 s, or 3,600,000 ms.
    timeoutSeconds = std::fmin(timeoutSeconds, kMaxTimeoutSeconds);
    // At least 1 ms: libcurl reads 0 as "no timeout".
    state->timeoutMs = std::max(1L, std::lround(static_cast<double>(timeoutSeconds) * 1000.0));

    CurlReady();  // before the first worker, so the exit handler exists when it runs
    // Must precede the thread: a quick worker could otherwise call Remove before Add and leave a
    // stale pointer in the set.
    Workers::Get().Add(state.get());
#if defined(__cpp_exceptions)
    try {
        std::thread(RunWorker, state).detach();
    } catch (const std::exception& e) {
        // No worker exists to do this, so the entry is taken back and the response finished here.
        // `reported_` stays false, so the first IsDone logs the failure.
        Workers::Get().Remove(state.get());
        state->response.error = StrFormat("no worker thread: %s", e.what());
        state->done.store(true);
    }
#else
    std::thread(RunWorker, state).detach();
#endif
    return task;
}

// Only sets the flag and does not wait for the worker.
HttpGetTask::~HttpGetTask() { state_->cancelled.store(true); }

// `reported_` is a plain bool, so a task should be polled from one thread at a time.
bool HttpGetTask::IsDone() const {
    if (!state_->done.load(std::memory_order_acquire)) return false;
    if (!reported_) {
        reported_ = true;
        if (!state_->response.ok) {
            Debug::LogWarning(StrFormat("Http: GET %s failed: %s", UrlForLog(state_->url).c_str(),
                                        state_->response.error.c_str()));
        }
    }
    return true;
}

// Goes through IsDone, so calling Result alone can also log the failure.
const HttpResponse& HttpGetTask::Result() const { return IsDone() ? state_->response : Pending(); }

const std::string& HttpGetTask::Url() const { return state_->url; }

}  // namespace engine
