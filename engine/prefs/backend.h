#pragma once
// Where committed preferences live. PlayerPrefs keeps every value in memory and
// hands a backend one batch per commit; a backend only has to store batches
// atomically and give everything back when it is opened.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class CommitMode {
    Frame,    // end of a frame: cheap, survives a crash of the process
    Durable,  // focus loss and quit: also survives a power cut
};

enum class PrefKind : std::uint8_t { Int, Float, String };

// One key's value. A float is kept as its bit pattern so that NaN payloads and
// -0.0 come back exactly as they were written.
struct PrefValue {
    PrefKind kind = PrefKind::Int;
    std::int32_t intValue = 0;
    std::uint32_t floatBits = 0;
    std::string text;

    static PrefValue Int(std::int32_t v);
    static PrefValue Float(float v);
    static PrefValue FromFloatBits(std::uint32_t bits);
    static PrefValue String(std::string v);
    float AsFloat() const;

    bool operator==(const PrefValue&) const = default;
};

using PrefMap = std::unordered_map<std::string, PrefValue>;

// A key set to a value, or deleted when value is null. Pointers stay valid for
// the duration of the Commit call only.
struct PrefWrite {
    const std::string* key = nullptr;
    const PrefValue* value = nullptr;
};

struct PrefBatch {
    bool deleteAll = false;  // applied before the writes
    std::vector<PrefWrite> writes;
};

class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;

    // Every stored key, read once when the backend becomes current.
    virtual bool Load(PrefMap& out, std::string& error) = 0;
    // Keys of stored values the last Load could not read. They stay in the
    // store as they are.
    virtual std::vector<std::string> UnreadableKeys() const { return {}; }
    // Stores the whole batch or none of it.
    virtual bool Commit(const PrefBatch& batch, CommitMode mode, std::string& error) = 0;
    // Makes earlier Frame commits durable without writing anything new.
    virtual bool Flush(std::string& error) = 0;

    virtual bool IsPersistent() const = 0;
    // Where the values go, for status texts and log lines.
    virtual std::string Describe() const = 0;
};

}  // namespace engine
