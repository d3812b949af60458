/*
 * Turns analytics and attribution events into JSON lines appended to one file. Both clients build
 * a parameter object and pass it to the shared log's Append, which opens the file on demand,
 * rotates it when the next line would not fit, and writes. The descriptor, the known size and the
 * flag for a cut last line are kept together: closing the file makes the next event open it and
 * read them again. A failure drops the current event and leaves later ones to try again.
 */
#include "game/services/local_event_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "game/services/game_analytics.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// Bad UTF-8 from outside (a network name, a placement) must not stop a line.
std::string Dump(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

// The object keeps the order of insertion. A repeated name overwrites the earlier value in its
// first position: a=1, b=2, a=3 gives {"a":3,"b":2}.
OrderedJson ParamsJson(const AnalyticsParams& params) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [name, value] : params) {
        // Visiting the variant hands JSON the held type, so the int 3 is written as 3 and the text
        // "3" keeps its quotes.
        std::visit([&j, &name = name](const auto& v) { j[name] = v; }, value);
    }
    return j;
}

}  // namespace

std::string IsoUtcTime(const engine::DateTime& utc) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second(), utc.Millisecond());
    return text;
}

LocalEventLog::LocalEventLog(LocalEventLogDef def) : def_(std::move(def)) {}

LocalEventLog::~LocalEventLog() { Close(); }

void LocalEventLog::Close() {
    // Calling this twice does no harm, as the -1 set below marks the file closed and makes
    // EnsureOpen open it again.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void LocalEventLog::ReportFailure(bool& logged, const std::string& what) {
    // Taken before anything else, because later calls may change errno.
    const int err = errno;
    // Lowered on every failure, while the caller's flag lets only the first one of its kind reach
    // the log. Neither flag is ever reset.
    writing_ = false;
    if (logged) return;
    logged = true;
    engine::Debug::LogError("analytics: " + what + " (" + (err ? std::strerror(err) : "write error") + ")");
}

bool LocalEventLog::EnsureOpen() {
    if (fd_ >= 0) return true;
    const std::string why = "cannot open '" + def_.path + "'; events are not recorded until it can be written";
    // Successful calls need not touch errno, so it is zeroed for the test after fstat to tell a
    // refused file type from a failed call.
    errno = 0;
    // Non-blocking, so a FIFO in the file's place is refused instead of waited on; read and
    // write, so the last byte can be checked.
    fd_ = ::open(def_.path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        ReportFailure(writeFailureLogged_, why);
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        // fstat worked but the path is not a regular file; no call set an error, so one is
        // supplied for the message.
        if (errno == 0) errno = EINVAL;
        Close();
        ReportFailure(writeFailureLogged_, why);
        return false;
    }
    // Counts what earlier sessions wrote, so the size limit applies to the whole file.
    size_ = static_cast<std::uintmax_t>(st.st_size);
    // A line an earlier session left cut ends where the next one must not begin.
    char last = '\n';
    // An empty file stops at the first test, which keeps the offset from becoming -1. If the byte
    // cannot be read, no newline is added.
    needNewline_ = size_ > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n';
    return true;
}

bool LocalEventLog::Rotate() {
    std::error_code ec;
    std::filesystem::rename(def_.path, rotatedPath(), ec);
    if (ec) {
        // The full log stays as it is: its events matter more than the ones still to come.
        errno = ec.value();
        ReportFailure(rotationFailureLogged_,
                      "cannot move the full log '" + def_.path + "' aside to '" + rotatedPath() +
                          "'; it is kept and later events are not recorded until it can be moved");
        return false;
    }
    // The descriptor still points at the renamed file. Without closing it, EnsureOpen would return
    // at once and new lines would land in the rotated log.
    Close();
    size_ = 0;
    needNewline_ = false;
    return true;
}

// One write call for the whole line; a cut one is taken back, or else closed by the next.
bool LocalEventLog::WriteWhole(const std::string& bytes) {
    errno = 0;
    const long n = def_.write ? def_.write(fd_, bytes.data(), bytes.size()) : ::write(fd_, bytes.data(), bytes.size());
    if (n == static_cast<long>(bytes.size())) {
        size_ += bytes.size();
        needNewline_ = false;
        return true;
    }
    // A short write sets no errno, so a full disk is reported for it.
    const int err = n < 0 ? errno : ENOSPC;
    // size_ is still the length before this write. With 1000 bytes in the file and 50 of a
    // 120-byte line written, the file is cut back to 1000.
    if (n > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        size_ += static_cast<std::uintmax_t>(n);
        needNewline_ = true;
    }
    // Opened again at the next event, which reads the file's size and last byte afresh.
    Close();
    // Closing may change errno, and ReportFailure reads it.
    errno = err;
    ReportFailure(writeFailureLogged_,
                  "cannot write '" + def_.path + "'; events are not recorded until it can be written");
    return false;
}

void LocalEventLog::Append(const std::string& service, const std::string& event, const std::string& paramsJson) {
    const engine::DateTime now = def_.clock ? def_.clock() : engine::DateTime::UtcNow();
    // paramsJson is pasted in as it is, so it must already be valid JSON; the service and event
    // are quoted and escaped by Dump.
    const std::string line = "{\"time\":\"" + IsoUtcTime(now) + "\",\"service\":" + Dump(service) +
                             ",\"event\":" + Dump(event) + ",\"params\":" + paramsJson + "}\n";
    if (!EnsureOpen()) return;
    // With a limit of 1000, a file of 950 bytes takes a 50-byte line but is rotated for a 51-byte
    // one. An empty file is never rotated, so a line longer than the limit still gets written.
    if (size_ > 0 && size_ + line.size() + (needNewline_ ? 1 : 0) > def_.maxBytes) {
        if (!Rotate() || !EnsureOpen()) return;
    }
    // The newline that closes a cut line goes in the same write as the event, so both succeed or
    // fail together.
    if (!WriteWhole(needNewline_ ? "\n" + line : line)) return;
    writing_ = true;
}

void LocalAnalytics::Initialize(std::function<void(bool)> done) {
    if (done) done(true);
}

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    log_->Append("analytics", name, Dump(ParamsJson(params)));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    // Stored as an ordinary event whose only parameter is the property itself.
    log_->Append("analytics", "user_property", Dump(ParamsJson({{name, value}})));
}

void LocalAttribution::Initialize(const AttributionConfig&) {}

void LocalAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [key, value] : values) j[key] = value;
    log_->Append("attribution", name, Dump(j));
}

void LocalAttribution::UpdateUninstallToken(const std::string&) { log_->Append("attribution", "uninstall_token", "{}"); }

// Both clients share ownership of the log, so it outlives the caller's copy. The folder must
// exist: opening creates the file but no directories.
std::shared_ptr<LocalEventLog> UseLocalEventLog(const std::string& folder) {
    LocalEventLogDef def;
    def.path = folder + "/" + LocalEventLog::kFileName;
    auto log = std::make_shared<LocalEventLog>(std::move(def));
    GameAnalytics::UseClients(std::make_shared<LocalAnalytics>(log), std::make_shared<LocalAttribution>(log));
    return log;
}
