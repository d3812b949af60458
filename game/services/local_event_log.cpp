#include "game/services/local_event_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "game/services/game_analytics.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// Bad UTF-8 from outside (a network name, a placement) must not stop a line.
std::string Dump(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

OrderedJson ParamsJson(const AnalyticsParams& params) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [name, value] : params) {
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

void LocalEventLog::ReportFailure(const std::string& what) {
    writing_ = false;
    if (failureLogged_) return;
    failureLogged_ = true;
    const int err = errno;
    engine::Debug::LogError("analytics: " + what + " '" + def_.path + "' (" + (err ? std::strerror(err) : "write error") +
                            "); events are not recorded until it can be written");
}

bool LocalEventLog::EnsureOpen() {
    if (out_.is_open()) return true;
    errno = 0;
    out_.open(def_.path, std::ios::binary | std::ios::app);
    if (!out_.is_open()) {
        ReportFailure("cannot open");
        return false;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(def_.path, ec);
    size_ = ec ? 0 : size;
    return true;
}

void LocalEventLog::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(def_.path, rotatedPath(), ec);
    if (ec) {
        // Keeping the size bound matters more than the old lines.
        errno = ec.value();
        ReportFailure("cannot move the full log aside; starting it again at");
        std::filesystem::remove(def_.path, ec);
    }
    size_ = 0;
}

void LocalEventLog::Append(const std::string& service, const std::string& event, const std::string& paramsJson) {
    const engine::DateTime now = def_.clock ? def_.clock() : engine::DateTime::UtcNow();
    std::string line = "{\"time\":\"" + IsoUtcTime(now) + "\",\"service\":" + Dump(service) +
                       ",\"event\":" + Dump(event) + ",\"params\":" + paramsJson + "}\n";
    if (!EnsureOpen()) return;
    if (size_ > 0 && size_ + line.size() > def_.maxBytes) {
        Rotate();
        if (!EnsureOpen()) return;
    }
    errno = 0;
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
    if (!out_) {
        ReportFailure("cannot write");
        out_.close();
        out_.clear();
        return;
    }
    size_ += line.size();
    writing_ = true;
}

void LocalAnalytics::Initialize(std::function<void(bool)> done) {
    if (done) done(true);
}

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    log_->Append("analytics", name, Dump(ParamsJson(params)));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    log_->Append("analytics", "user_property", Dump(ParamsJson({{name, value}})));
}

void LocalAttribution::Initialize(const AttributionConfig&) {}

void LocalAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [key, value] : values) j[key] = value;
    log_->Append("attribution", name, Dump(j));
}

void LocalAttribution::UpdateUninstallToken(const std::string&) { log_->Append("attribution", "uninstall_token", "{}"); }

std::shared_ptr<LocalEventLog> UseLocalEventLog(const std::string& folder) {
    LocalEventLogDef def;
    def.path = folder + "/" + LocalEventLog::kFileName;
    auto log = std::make_shared<LocalEventLog>(std::move(def));
    GameAnalytics::UseClients(std::make_shared<LocalAnalytics>(log), std::make_shared<LocalAttribution>(log));
    return log;
}
