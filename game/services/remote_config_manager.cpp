/*
 * Serves typed settings from a map that starts as the defaults and is overlaid with values read
 * from a JSON file. InitializeRemoteConfig fills the defaults and starts a worker, which reads and
 * checks the file against its own copy and posts the outcome; Activate then merges it into the
 * shared state, raises the ready flag and runs the listeners. The getters answer from that state
 * once it is ready and with a fallback before. A generation number ties each posted result to the
 * initialization that asked for it, so one overtaken by a reset or a new start is dropped.
 */
#include "game/services/remote_config_manager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/datetime.h"
#include "engine/core/dispatch.h"
#include "engine/core/json_syntax.h"
#include "engine/log/log.h"

using Value = RemoteConfigManager::Value;

namespace {

// The worker never touches this: it gets copies and hands its result back through a posted task,
// so there is no lock.
struct State {
    std::map<std::string, Value> defaults;
    std::map<std::string, Value> active;  // the defaults, then the fetched values
    bool ready = false;
    bool fetched = false;
    int generation = 0;  // a fetch posts its result tagged with this; a reset makes it stale
    std::thread worker;
    ~State() {
        // Destroying a thread that is still joinable ends the program, so exit waits for the file
        // read to finish.
        if (worker.joinable()) worker.join();
    }
};

State& S() {
    // Built on first use, so it is there even for a call made while other globals are being set
    // up.
    static State s;
    return s;
}

const char* KindName(const Value& v) {
    // The cases follow the order of the variant's types, as in TakeAs; a change to that order must
    // be made in both.
    switch (v.index()) {
        case 0: return "text";
        case 1: return "whole number";
        case 2: return "flag";
        default: return "number";
    }
}

// The JSON token as a value of the default's kind, when it is one.
bool TakeAs(const nlohmann::json& token, const Value& like, Value& out) {
    // The default's type decides, not the token's. With a default of 5.0 the token 7 is taken as
    // 7.0, but with a whole-number default the token 7.0 is refused.
    switch (like.index()) {
        case 0:
            if (!token.is_string()) return false;
            out = token.get<std::string>();
            return true;
        case 1:
            if (token.is_number_integer()) {
                // The parser stores non-negative integers as unsigned. 9223372036854775808 is one
                // above the signed maximum and would turn negative in the conversion, so it is
                // refused.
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

// Keys and paths come from outside: one line each in the log, whatever they hold, and
// keys cut at kMaxShown bytes.
constexpr std::size_t kMaxShown = 48;
constexpr std::size_t kKeysNamed = 3;

// Escapes control characters, quotes and backslashes. The cut steps back to the start of a UTF-8
// character: with a limit of 48 and a two-byte character at bytes 47 and 48, the text ends after
// 47 bytes. The limit applies to the input, so escapes and the trailing dots can make the output
// longer.
std::string ForLog(const std::string& text, std::size_t maxBytes = std::string::npos) {
    std::size_t end = std::min(text.size(), maxBytes);
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string out;
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
                if (c < 0x20 || c == 0x7f) out += engine::StrFormat("\\x%02x", c);
                else out += static_cast<char>(c);
        }
    }
    if (end < text.size()) out += "...";
    return out;
}

// A missing file is an ordinary case that leaves the defaults active without a warning; an
// unusable one adds a problem line.
enum class FileRead { kText, kMissing, kUnusable };

const char* NotRegularName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    return "not a regular file";
}

// The file's text, never more than the cap; only a regular file is read, so a FIFO or a
// device in its place cannot hold the worker (and the game's exit, which waits for it).
FileRead ReadCapped(const std::string& path, std::string& text, std::string& why) {
    if (path.empty()) return FileRead::kMissing;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, which may be set for a missing file too.
    if (status.type() == std::filesystem::file_type::not_found) return FileRead::kMissing;
    if (ec) {
        why = "unreadable (" + ec.message() + ")";
        return FileRead::kUnusable;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        // The file is looked at again only to name its type in the message.
        struct stat st {};
        why = ::stat(path.c_str(), &st) == 0 ? NotRegularName(st.st_mode) : "not a regular file";
        return FileRead::kUnusable;
    }
    // Non-blocking, so a FIFO put in place after the check opens at once instead of waiting for a
    // writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The file was removed between the check and the open, which counts as missing.
        if (errno == ENOENT) return FileRead::kMissing;
        why = std::string("unreadable (") + std::strerror(errno) + ")";
        return FileRead::kUnusable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped since the check above
        // If fstat itself failed, the zeroed mode matches none of the named types and the general
        // wording is used.
        why = NotRegularName(st.st_mode);
        ::close(fd);
        return FileRead::kUnusable;
    }
    // One byte more than the cap: filling it proves the file is too large without reading the
    // rest, while a file of exactly the cap is accepted.
    text.resize(RemoteConfigManager::kMaxFileBytes + 1);
    std::size_t got = 0;
    // A read may return less than was asked for, so it is repeated until the buffer is full or the
    // file ends. An interrupted read is simply tried again.
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("unreadable (") + std::strerror(errno) + ")";
            ::close(fd);
            return FileRead::kUnusable;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    if (text.size() > RemoteConfigManager::kMaxFileBytes) {
        why = engine::StrFormat("larger than %zu bytes", RemoteConfigManager::kMaxFileBytes);
        return FileRead::kUnusable;
    }
    return FileRead::kText;
}

void JoinWorker() {
    // Ends the wait for the thread only; the result it posted may still be in the queue.
    if (S().worker.joinable()) S().worker.join();
}

void Activate(int generation, const std::string& path, bool missing, RemoteConfigManager::FetchResult result) {
    State& s = S();
    // After two initializations in a row the first result carries 1 while the counter stands at 2,
    // so it changes nothing and calls no listener.
    if (generation != s.generation) return;  // reset since: the game no longer wants it
    for (const std::string& line : result.problems) engine::Debug::LogWarning(line);
    // Only the fetched keys are overwritten; the others keep their defaults. Moving the values out
    // leaves the map's size intact for the log line below.
    for (auto& [key, value] : result.values) s.active[key] = std::move(value);
    // Raised before the listeners run, so the getters they call already see the new values.
    s.ready = true;
    s.fetched = true;
    const std::string now = engine::DateTime::Now().ToString();
    if (missing)
        engine::Debug::Log(engine::StrFormat("RemoteConfigManager: %s is missing; every default is active at %s",
                                             ForLog(path).c_str(), now.c_str()));
    else
        engine::Debug::Log(engine::StrFormat("RemoteConfigManager: %zu remote values active from %s at %s",
                                             result.values.size(), ForLog(path).c_str(), now.c_str()));
    // A copy: a listener may add another while they run.
    const auto listeners = RemoteConfigManager::OnRemoteConfigDone;
    // A listener added by one of these calls is not in the copy and is not run in this round.
    for (const auto& fn : listeners)
        if (fn) fn();
}

// Gives the fallback when the state is not ready, the key is unknown or the stored type differs.
// The one conversion is from a whole number to a double, so a stored 5 reads as 5.0 through
// GetDouble, while GetLong does not accept a stored 5.0.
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

// Does not look at the ready flag, so the registered default is available before the fetch ends.
// An unknown key or another type gives empty text, 0 or false.
template <class T>
T RegisteredDefault(const std::string& key) {
    const State& s = S();
    auto it = s.defaults.find(key);
    if (it != s.defaults.end())
        if (const T* v = std::get_if<T>(&it->second)) return *v;
    return T{};
}

}  // namespace

// Works only on its arguments and never on the shared state, which is what lets the worker call
// it.
RemoteConfigManager::FetchResult RemoteConfigManager::ReadRemoteValues(const std::string& text,
                                                                       const std::map<std::string, Value>& defaults,
                                                                       const std::string& where) {
    FetchResult result;
    const std::string shown = ForLog(where);
    nlohmann::json root;
    // Valid JSON of another shape, such as an array, is refused like broken text: no values and
    // one problem.
    if (!engine::ParseJson(text, root).ok() || !root.is_object()) {
        result.problems.push_back(engine::StrFormat(
            "RemoteConfigManager: %s is not a JSON object; every default is kept", shown.c_str()));
        return result;
    }
    // A file full of strange keys gives one line, not one per key.
    std::size_t unused = 0;
    std::string named;
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto known = defaults.find(it.key());
        Value value;
        // A key is accepted only if it has a default and the value fits that default's type, so
        // the file can neither add keys nor change a type.
        if (known != defaults.end() && TakeAs(it.value(), known->second, value)) {
            result.values[it.key()] = std::move(value);
            continue;
        }
        // Each rejected key is counted but only the first three are named. Five rejected keys give
        // three names followed by "and 2 more".
        if (unused++ >= kKeysNamed) continue;
        if (!named.empty()) named += ", ";
        named += '\'';
        named += ForLog(it.key(), kMaxShown);
        named += "' ";
        named += known == defaults.end() ? std::string("has no default")
                                         : std::string("is not a ") + KindName(known->second);
    }
    if (unused > 0) {
        if (unused > kKeysNamed) named += engine::StrFormat(" and %zu more", unused - kKeysNamed);
        result.problems.push_back(engine::StrFormat("RemoteConfigManager: %s: %zu %s ignored, their defaults kept: %s",
                                                    shown.c_str(), unused, unused == 1 ? "key" : "keys",
                                                    named.c_str()));
    }
    return result;
}

void RemoteConfigManager::InitializeRemoteConfig(const std::string& path) {
    State& s = S();
    // Assigning to a thread that is still joinable ends the program, so an earlier worker is
    // waited for before it is replaced below.
    JoinWorker();
    s.defaults = {{kAdsConfig, std::string(kDefaultAdsConfig)},
                  {kCheckLevelInternetConnect, true},
                  {kKpiThreshold, 5.0}};
    // emplace leaves an existing key alone, so a game parameter with the name of a built-in
    // default is ignored.
    for (const auto& [key, value] : RemoteConfigParams) s.defaults.emplace(key, value);  // never over a default
    // The ready flag is not touched here. On a first start the getters return their fallbacks
    // until Activate runs, unless SetReady(true) opens these defaults earlier.
    s.active = s.defaults;
    s.fetched = false;

    std::string where = path;
    if (where.empty()) {
        const std::string& folder = engine::Application::persistentDataPath;
        // No data folder (a test world): nothing to read, never the current folder.
        where = folder.empty() ? std::string() : folder + "/" + kFileName;
    }
    // Raised before the worker starts, which makes a result still queued from an earlier start
    // stale.
    const int generation = ++s.generation;
    // The worker only reads the file and checks it against its own copy of the defaults.
    s.worker = std::thread([generation, where, defaults = s.defaults] {
        std::string text, why;
        FetchResult result;
        const FileRead read = ReadCapped(where, text, why);
        if (read == FileRead::kText) {
            result = ReadRemoteValues(text, defaults, where);
        } else if (read == FileRead::kUnusable) {
            result.problems.push_back(engine::StrFormat("RemoteConfigManager: %s is %s; every default is kept",
                                                        ForLog(where).c_str(), why.c_str()));
        }
        // An empty path also counts as missing, so a run without a data folder still activates its
        // defaults and calls the listeners.
        const bool missing = read == FileRead::kMissing;
        // The lambda is mutable so that the result can be moved out of it into Activate instead of
        // being copied.
        engine::Post([generation, where, missing, result = std::move(result)]() mutable {
            Activate(generation, where, missing, std::move(result));
        });
    });
}

// Changes only whether the getters use the active map; IsFetched keeps telling whether a result
// was activated.
void RemoteConfigManager::SetReady(bool ready) { S().ready = ready; }
bool RemoteConfigManager::IsReady() { return S().ready; }
bool RemoteConfigManager::IsFetched() { return S().fetched; }
// Refers to the live map, which the next initialization or reset changes.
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
// The forms without a fallback pass the registered default as one, so before the state is ready
// they return that default.
std::string RemoteConfigManager::GetString(const std::string& key) {
    return GetString(key, RegisteredDefault<std::string>(key));
}
std::int64_t RemoteConfigManager::GetLong(const std::string& key) {
    return GetLong(key, RegisteredDefault<std::int64_t>(key));
}
bool RemoteConfigManager::GetBool(const std::string& key) { return GetBool(key, RegisteredDefault<bool>(key)); }
double RemoteConfigManager::GetDouble(const std::string& key) { return GetDouble(key, RegisteredDefault<double>(key)); }

// Returns once the file has been read and the result posted. The values become active only when
// the posted task runs.
void RemoteConfigManager::WaitForFetch() { JoinWorker(); }

void RemoteConfigManager::Reset() {
    State& s = S();
    // Once the worker has ended, its result is already posted, and the new generation number below
    // makes Activate drop it.
    JoinWorker();
    s.defaults.clear();
    s.active.clear();
    s.ready = false;
    s.fetched = false;
    ++s.generation;
    // Parameters and listeners go too, so both must be registered again before the next
    // initialization.
    RemoteConfigParams.clear();
    OnRemoteConfigDone.clear();
}
