#include "engine/prefs/preferences.h"

#include <atomic>
#include <exception>
#include <thread>
#include <unordered_set>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/memory_backend.h"
#include "engine/prefs/sqlite_backend.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<PreferenceBackend> backend = std::make_unique<MemoryBackend>();
    PrefMap values;
    // Keys set or deleted since the last successful commit.
    std::unordered_set<std::string> dirty;
    // Keys set or deleted since the store was opened: their values are the game's own.
    std::unordered_set<std::string> written;
    // Stored values that could not be read this session. They are kept as they
    // are: a write would replace what the player has with what the game took
    // for the default.
    std::unordered_set<std::string> kept;
    bool deleteAll = false;
    // Frame commits that a power cut could still undo.
    bool unflushed = false;
    // The last commit failed and was logged; stay quiet until one succeeds.
    bool failing = false;
    std::string lastError;
    // Why values live only in memory, when a file was refused.
    std::string memoryReason;
};

// Never destroyed: game objects torn down at exit may still touch their settings.
State& S() {
    static State* state = new State;
    return *state;
}

std::thread::id MainThread() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
// Static initialisation runs on the main thread: pin it before anyone else can.
[[maybe_unused]] const std::thread::id kPinMainThread = MainThread();

// Refusals are reported once per store, not once per call.
std::atomic<bool> offThreadReported{false};

bool OnMainThread(const char* call) {
    if (std::this_thread::get_id() == MainThread()) return true;
    if (!offThreadReported.exchange(true)) {
        Debug::LogError(StrFormat("prefs: PlayerPrefs::%s called off the main thread; refused (reported once)", call));
    }
    return false;
}

void ReportThrow(const char* call, const char* what) noexcept {
    try {
        Debug::LogError(StrFormat("prefs: PlayerPrefs::%s failed: %s", call, what));
    } catch (...) {
    }
}

// Public calls run through these so that nothing escapes to the game.
template <typename T, typename Body>
T Guarded(const char* call, T fallback, Body&& body) noexcept {
    if (!OnMainThread(call)) return fallback;
    try {
        return body();
    } catch (const std::exception& e) {
        ReportThrow(call, e.what());
    } catch (...) {
        ReportThrow(call, "unknown exception");
    }
    return fallback;
}

template <typename Body>
void Guarded(const char* call, Body&& body) noexcept {
    Guarded(call, 0, [&] {
        body();
        return 0;
    });
}

const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "an int";
        case PrefKind::Float:
            return "a float";
        case PrefKind::String:
            return "a string";
    }
    return "?";
}

// Keys may be long or hold any bytes; a log line shows their start.
std::string Shown(const std::string& key) {
    constexpr std::size_t kShown = 64;
    std::string out = key.substr(0, kShown);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return key.size() > kShown ? out + "..." : out;
}

// Log lines are one line, whatever a store puts in its reasons.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return text;
}

const PrefValue* Find(const std::string& key, PrefKind kind) {
    State& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    if (it->second.kind == kind) return &it->second;
    // A value this session wrote is the game's own to replace; a stored one of
    // another kind is the player's and must not be lost to the default.
    if (s.written.count(key) == 0 && s.kept.insert(key).second) {
        Debug::LogError(StrFormat("prefs: '%s' holds %s but was read as %s; the default is used, and the stored "
                                  "value is kept: writes to this key are refused this session",
                                  Shown(key).c_str(), KindName(it->second.kind), KindName(kind)));
    }
    return nullptr;
}

void Put(const char* call, const std::string& key, PrefValue value) {
    if (key.size() > PlayerPrefs::kMaxKeyBytes) {
        Debug::LogError(
            StrFormat("prefs: %s refused a key of %zu bytes (limit %zu)", call, key.size(), PlayerPrefs::kMaxKeyBytes));
        return;
    }
    State& s = S();
    if (s.kept.count(key) > 0) return;  // logged when the value could not be read
    s.written.insert(key);
    auto [it, inserted] = s.values.try_emplace(key);
    // Games often write the same value every frame; that needs no transaction.
    if (!inserted && it->second == value) return;
    it->second = std::move(value);
    s.dirty.insert(key);
}

void CommitFailed(State& s, const std::string& error) {
    if (!s.failing) {
        Debug::LogError(
            StrFormat("prefs: could not save preferences to '%s': %s; keeping changes in memory and retrying",
                      s.backend->Describe().c_str(), OneLine(error).c_str()));
    }
    s.failing = true;
    s.lastError = OneLine(error);
}

void CommitSucceeded(State& s) {
    if (s.failing) Debug::Log(StrFormat("prefs: saving to '%s' works again", s.backend->Describe().c_str()));
    s.failing = false;
    s.lastError.clear();
}

void CommitNow(CommitMode mode) {
    State& s = S();
    std::string error;
    if (!s.deleteAll && s.dirty.empty()) {
        if (mode == CommitMode::Durable && s.unflushed) {
            if (!s.backend->Flush(error)) return CommitFailed(s, error);
            s.unflushed = false;
            CommitSucceeded(s);
        }
        return;
    }
    PrefBatch batch;
    batch.deleteAll = s.deleteAll;
    batch.writes.reserve(s.dirty.size());
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        batch.writes.push_back({&key, it != s.values.end() ? &it->second : nullptr});
    }
    if (!s.backend->Commit(batch, mode, error)) return CommitFailed(s, error);
    s.dirty.clear();
    s.deleteAll = false;
    s.unflushed = mode == CommitMode::Frame && s.backend->IsPersistent();
    CommitSucceeded(s);
}

// Saves what the current store still owes and leaves an empty in-memory store.
// Returns what could not be saved; empty when everything was.
std::string CloseCurrent(std::string memoryReason) {
    State& s = S();
    std::string lost;
    if (s.backend->IsPersistent()) {
        // Whatever the store does, the game still gets its fresh memory store.
        try {
            CommitNow(CommitMode::Durable);
        } catch (const std::exception& e) {
            ReportThrow("Close", e.what());
        } catch (...) {
            ReportThrow("Close", "unknown exception");
        }
        const std::size_t unsaved = s.dirty.size() + (s.deleteAll ? 1 : 0);
        if (unsaved > 0) {
            Debug::LogWarning(
                StrFormat("prefs: closed '%s' with %zu unsaved change(s)", s.backend->Describe().c_str(), unsaved));
            lost = StrFormat("%zu change(s) to the preferences could not be saved to '%s': %s", unsaved,
                             s.backend->Describe().c_str(),
                             s.lastError.empty() ? "the store failed" : s.lastError.c_str());
        }
    }
    s.backend = std::make_unique<MemoryBackend>();
    s.values.clear();
    s.dirty.clear();
    s.written.clear();
    s.kept.clear();
    s.deleteAll = false;
    s.unflushed = false;
    s.failing = false;
    s.lastError.clear();
    s.memoryReason = std::move(memoryReason);
    offThreadReported = false;
    return lost;
}

bool Install(std::unique_ptr<PreferenceBackend> backend, std::string& error) {
    PrefMap loaded;
    if (!backend->Load(loaded, error)) return false;
    State& s = S();
    const std::vector<std::string> unreadable = backend->UnreadableKeys();
    s.kept.insert(unreadable.begin(), unreadable.end());
    s.backend = std::move(backend);
    s.values = std::move(loaded);
    s.memoryReason.clear();
    return true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Guarded("GetInt", defaultValue, [&] {
        const PrefValue* v = Find(key, PrefKind::Int);
        return v != nullptr ? v->intValue : defaultValue;
    });
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Guarded("GetFloat", defaultValue, [&] {
        const PrefValue* v = Find(key, PrefKind::Float);
        return v != nullptr ? v->AsFloat() : defaultValue;
    });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    // The fallback is built before the guard runs, so copying it cannot throw inside.
    try {
        return Guarded("GetString", defaultValue, [&] {
            const PrefValue* v = Find(key, PrefKind::String);
            return v != nullptr ? v->text : defaultValue;
        });
    } catch (...) {
        return {};
    }
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Guarded("SetInt", [&] { Put("SetInt", key, PrefValue::Int(value)); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Guarded("SetFloat", [&] { Put("SetFloat", key, PrefValue::Float(value)); });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Guarded("SetString", [&] {
        if (value.size() > kMaxStringBytes) {
            Debug::LogError(StrFormat("prefs: SetString refused a value of %zu bytes for '%.64s' (limit %zu)",
                                      value.size(), key.c_str(), kMaxStringBytes));
            return;
        }
        Put("SetString", key, PrefValue::String(value));
    });
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Guarded("HasKey", false, [&] { return S().values.count(key) > 0; });
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Guarded("DeleteKey", [&] {
        State& s = S();
        // Deleting is the game's deliberate choice, also for a value it could not read.
        const bool wasKept = s.kept.erase(key) > 0;
        if (s.values.erase(key) > 0 || wasKept) s.dirty.insert(key);
        s.written.insert(key);
    });
}

void PlayerPrefs::DeleteAll() {
    Guarded("DeleteAll", [] {
        State& s = S();
        s.values.clear();
        s.dirty.clear();
        s.kept.clear();
        s.deleteAll = true;
    });
}

void PlayerPrefs::Commit(CommitMode mode) {
    Guarded("Commit", [&] { CommitNow(mode); });
}

void PlayerPrefs::Save() { Commit(CommitMode::Durable); }

namespace {
// One error line, and the reason kept for StatusText.
bool FallBackToMemory(const std::string& reason) {
    const std::string line = OneLine(reason);
    Debug::LogError(StrFormat("prefs: %s; preferences live in memory for this session", line.c_str()));
    S().memoryReason = line;
    return false;
}
}  // namespace

bool PlayerPrefs::OpenFile(const std::string& path) {
    return Guarded("OpenFile", false, [&] {
        CloseCurrent({});
        std::string error;
        std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(path, error);
        if (backend != nullptr && Install(std::move(backend), error)) {
            Debug::Log(StrFormat("prefs: using '%s' (%zu keys)", path.c_str(), S().values.size()));
            return true;
        }
        return FallBackToMemory(StrFormat("cannot use preference file '%s': %s", path.c_str(), error.c_str()));
    });
}

void PlayerPrefs::UseMemoryStore() {
    Guarded("UseMemoryStore", [] { CloseCurrent({}); });
}

bool PlayerPrefs::UseBackend(std::unique_ptr<PreferenceBackend> backend) {
    return Guarded("UseBackend", false, [&] {
        CloseCurrent({});
        if (backend == nullptr) {
            Debug::LogError("prefs: UseBackend was given no store; preferences live in memory");
            S().memoryReason = "no store was given";
            return false;
        }
        const std::string name = backend->Describe();
        std::string error;
        if (Install(std::move(backend), error)) return true;
        return FallBackToMemory(StrFormat("cannot load preferences from '%s': %s", name.c_str(), error.c_str()));
    });
}

bool PlayerPrefs::Close(std::string* unsaved) {
    return Guarded("Close", false, [&] {
        std::string lost = CloseCurrent({});
        if (unsaved != nullptr) *unsaved = lost;
        return lost.empty();
    });
}

bool PlayerPrefs::IsPersistent() {
    return Guarded("IsPersistent", false, [] { return S().backend->IsPersistent(); });
}

std::string PlayerPrefs::StatusText() {
    try {
        return Guarded("StatusText", std::string("unknown (asked off the main thread)"), [] {
            const State& s = S();
            if (s.backend->IsPersistent()) {
                std::string text = StrFormat("saved to '%s'", s.backend->Describe().c_str());
                if (s.failing) {
                    text += StrFormat(", but the last save failed (%s); changes are kept in memory and retried",
                                      s.lastError.c_str());
                }
                return text;
            }
            if (!s.memoryReason.empty()) return StrFormat("in memory only: %s", s.memoryReason.c_str());
            return std::string("in memory only (no preference file open)");
        });
    } catch (...) {
        return {};
    }
}

}  // namespace engine
