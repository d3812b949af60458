#include "game/services/remote_config_manager.h"

#include <climits>
#include <fstream>
#include <type_traits>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/datetime.h"
#include "engine/core/dispatch.h"
#include "engine/log/log.h"

using Value = RemoteConfigManager::Value;

namespace {

struct State {
    std::map<std::string, Value> defaults;
    std::map<std::string, Value> active;  // the defaults, then the fetched values
    bool ready = false;
    bool fetched = false;
    int generation = 0;  // a fetch posts its result tagged with this; a reset makes it stale
    std::thread worker;
    ~State() {
        if (worker.joinable()) worker.join();
    }
};

State& S() {
    static State s;
    return s;
}

const char* KindName(const Value& v) {
    switch (v.index()) {
        case 0: return "text";
        case 1: return "whole number";
        case 2: return "flag";
        default: return "number";
    }
}

// The JSON token as a value of the default's kind, when it is one.
bool TakeAs(const nlohmann::json& token, const Value& like, Value& out) {
    switch (like.index()) {
        case 0:
            if (!token.is_string()) return false;
            out = token.get<std::string>();
            return true;
        case 1:
            if (token.is_number_integer()) {
                if (token.is_number_unsigned() && token.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
                    return false;
                out = token.get<std::int64_t>();
                return true;
            }
            return false;
        case 2:
            if (!token.is_boolean()) return false;
            out = token.get<bool>();
            return true;
        default:
            if (!token.is_number()) return false;
            out = token.get<double>();
            return true;
    }
}

// The file's text, or an empty result with the reason; never more than the cap.
bool ReadCapped(const std::string& path, std::string& text, std::string& why) {
    std::ifstream in;
    if (!path.empty()) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        why = "missing";
        return false;
    }
    text.resize(RemoteConfigManager::kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > RemoteConfigManager::kMaxFileBytes) {
        why = engine::StrFormat("larger than %zu bytes", RemoteConfigManager::kMaxFileBytes);
        return false;
    }
    return true;
}

void JoinWorker() {
    if (S().worker.joinable()) S().worker.join();
}

void Activate(int generation, std::string path, RemoteConfigManager::FetchResult result) {
    State& s = S();
    if (generation != s.generation) return;  // reset since: the game no longer wants it
    for (const std::string& line : result.problems) engine::Debug::LogWarning(line);
    for (auto& [key, value] : result.values) s.active[key] = std::move(value);
    s.ready = true;
    s.fetched = true;
    engine::Debug::Log(engine::StrFormat("RemoteConfigManager: %zu remote values active from %s at %s",
                                         result.values.size(), path.c_str(),
                                         engine::DateTime::Now().ToString().c_str()));
    // A copy: a listener may add another while they run.
    const auto listeners = RemoteConfigManager::OnRemoteConfigDone;
    for (const auto& fn : listeners)
        if (fn) fn();
}

template <class T>
T Read(const std::string& key, T fallback) {
    const State& s = S();
    if (!s.ready) return fallback;
    auto it = s.active.find(key);
    if (it == s.active.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    if constexpr (std::is_same_v<T, double>)
        if (const auto* whole = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*whole);
    return fallback;
}

template <class T>
T RegisteredDefault(const std::string& key) {
    const State& s = S();
    auto it = s.defaults.find(key);
    if (it != s.defaults.end())
        if (const T* v = std::get_if<T>(&it->second)) return *v;
    return T{};
}

}  // namespace

RemoteConfigManager::FetchResult RemoteConfigManager::ReadRemoteValues(const std::string& text,
                                                                       const std::map<std::string, Value>& defaults,
                                                                       const std::string& where) {
    FetchResult result;
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.problems.push_back(engine::StrFormat(
            "RemoteConfigManager: %s is not a JSON object; every default is kept", where.c_str()));
        return result;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto known = defaults.find(it.key());
        if (known == defaults.end()) {
            result.problems.push_back(engine::StrFormat("RemoteConfigManager: %s: key '%s' has no default; ignored",
                                                        where.c_str(), it.key().c_str()));
            continue;
        }
        Value value;
        if (!TakeAs(it.value(), known->second, value)) {
            result.problems.push_back(engine::StrFormat("RemoteConfigManager: %s: '%s' is not a %s; its default is kept",
                                                        where.c_str(), it.key().c_str(), KindName(known->second)));
            continue;
        }
        result.values[it.key()] = std::move(value);
    }
    return result;
}

void RemoteConfigManager::InitializeRemoteConfig(const std::string& path) {
    State& s = S();
    JoinWorker();
    s.defaults = {{kAdsConfig, std::string(kDefaultAdsConfig)},
                  {kCheckLevelInternetConnect, true},
                  {kKpiThreshold, 5.0}};
    for (const auto& [key, value] : RemoteConfigParams) s.defaults.emplace(key, value);  // never over a default
    s.active = s.defaults;
    s.fetched = false;

    std::string where = path;
    if (where.empty()) {
        const std::string& folder = engine::Application::persistentDataPath;
        // No data folder (a test world): nothing to read, never the current folder.
        where = folder.empty() ? std::string() : folder + "/" + kFileName;
    }
    const int generation = ++s.generation;
    // The worker only reads the file and checks it against its own copy of the defaults.
    s.worker = std::thread([generation, where, defaults = s.defaults] {
        std::string text, why;
        FetchResult result;
        if (ReadCapped(where, text, why)) {
            result = ReadRemoteValues(text, defaults, where);
        } else if (why != "missing") {
            result.problems.push_back(
                engine::StrFormat("RemoteConfigManager: %s is %s; every default is kept", where.c_str(), why.c_str()));
        }
        engine::Post([generation, where, result = std::move(result)]() mutable {
            Activate(generation, where, std::move(result));
        });
    });
}

void RemoteConfigManager::SetReady(bool ready) { S().ready = ready; }
bool RemoteConfigManager::IsReady() { return S().ready; }
bool RemoteConfigManager::IsFetched() { return S().fetched; }
const std::map<std::string, Value>& RemoteConfigManager::defaults() { return S().defaults; }

std::string RemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}
std::int64_t RemoteConfigManager::GetLong(const std::string& key, std::int64_t defaultValue) {
    return Read<std::int64_t>(key, defaultValue);
}
bool RemoteConfigManager::GetBool(const std::string& key, bool defaultValue) { return Read<bool>(key, defaultValue); }
double RemoteConfigManager::GetDouble(const std::string& key, double defaultValue) {
    return Read<double>(key, defaultValue);
}
std::string RemoteConfigManager::GetString(const std::string& key) {
    return GetString(key, RegisteredDefault<std::string>(key));
}
std::int64_t RemoteConfigManager::GetLong(const std::string& key) {
    return GetLong(key, RegisteredDefault<std::int64_t>(key));
}
bool RemoteConfigManager::GetBool(const std::string& key) { return GetBool(key, RegisteredDefault<bool>(key)); }
double RemoteConfigManager::GetDouble(const std::string& key) { return GetDouble(key, RegisteredDefault<double>(key)); }

void RemoteConfigManager::WaitForFetch() { JoinWorker(); }

void RemoteConfigManager::Reset() {
    State& s = S();
    JoinWorker();
    s.defaults.clear();
    s.active.clear();
    s.ready = false;
    s.fetched = false;
    ++s.generation;
    RemoteConfigParams.clear();
    OnRemoteConfigDone.clear();
}
