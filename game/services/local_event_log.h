#pragma once
// The local stand-in for the analytics and attribution services: every event becomes one
// JSON line in a file of the data folder,
//   {"time":"2026-12-25T07:32:03.120Z","service":"analytics","event":"...","params":{...}}
// with the time in UTC. When the file would pass maxBytes it is moved to "<file>.1"
// (replacing an older one) and a new file begins; when it cannot be moved it is kept
// whole and later events are dropped until it can. A file that cannot be written logs one
// line, the event is dropped and the game goes on; later events try again quietly.
// A line is written whole or not at all, so no two events ever share a line.
// Main thread only (the analytics facade calls it there).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/datetime.h"
#include "game/services/analytics_client.h"
#include "game/services/attribution_client.h"

struct LocalEventLogDef {
    std::string path;                         // the file; the rotated one is path + ".1"
    std::uintmax_t maxBytes = 1024 * 1024;    // a file never grows past this (unless one line is longer)
    std::function<engine::DateTime()> clock;  // empty: the system's UTC time
    // Writes to the open file as ::write does; empty: ::write. Tests play a full disk here.
    std::function<long(int fd, const char* data, std::size_t size)> write;
};

class LocalEventLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalEventLog(LocalEventLogDef def);
    ~LocalEventLog();
    LocalEventLog(const LocalEventLog&) = delete;
    LocalEventLog& operator=(const LocalEventLog&) = delete;

    // paramsJson: a JSON object (the caller builds it; see the clients below).
    void Append(const std::string& service, const std::string& event, const std::string& paramsJson);

    const std::string& path() const { return def_.path; }
    std::string rotatedPath() const { return def_.path + ".1"; }
    // Whether the last append reached the file.
    bool writing() const { return writing_; }

private:
    bool EnsureOpen();
    void Close();
    bool Rotate();
    bool WriteWhole(const std::string& bytes);
    void ReportFailure(bool& logged, const std::string& what);

    LocalEventLogDef def_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool needNewline_ = false;  // the file ends inside a line (an earlier cut write)
    bool writing_ = true;
    bool writeFailureLogged_ = false;
    bool rotationFailureLogged_ = false;
};

// "2026-12-25T07:32:03.120Z".
std::string IsoUtcTime(const engine::DateTime& utc);

class LocalAnalytics : public AnalyticsClient {
public:
    explicit LocalAnalytics(std::shared_ptr<LocalEventLog> log) : log_(std::move(log)) {}
    // The file opens at the first event, so the service is available at once.
    void Initialize(std::function<void(bool available)> done) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    std::shared_ptr<LocalEventLog> log_;
};

class LocalAttribution : public AttributionClient {
public:
    explicit LocalAttribution(std::shared_ptr<LocalEventLog> log) : log_(std::move(log)) {}
    std::string Name() const override { return "LocalAttribution"; }
    // Keeps nothing of the key; a local install has no conversion data to deliver.
    void Initialize(const AttributionConfig& config) override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    // The token is a device secret: only the fact that one arrived is recorded.
    void UpdateUninstallToken(const std::string& token) override;

private:
    std::shared_ptr<LocalEventLog> log_;
};

// Both services on one log at folder/analytics.jsonl, handed to the analytics facade.
// Returns the log.
std::shared_ptr<LocalEventLog> UseLocalEventLog(const std::string& folder);
