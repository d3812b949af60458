#pragma once
// The game's settings: keys and identifiers that ship compiled in, which a
// JSON object file (settings.json in the data folder) or the command line may
// override. Callers pass the compiled-in default at every read, so a missing
// file simply means "all defaults". Main thread only.
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    // Replaces everything loaded or set before. A missing file is silent; an
    // unreadable or malformed one logs one error naming the file and leaves
    // only the defaults.
    static void Load(const std::string& path);

    // A value of another type (or out of the type's range) logs one error naming
    // the file and the key, once per key until it changes, and the default is used.
    // GetInt wants a JSON integer; GetFloat takes any JSON number.
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    // A string that is one of `choices`; any other value logs like a wrong type.
    static std::string GetChoice(const std::string& key, const std::vector<std::string>& choices,
                                 const std::string& defaultValue);
    // A JSON array of integers, each within [minValue, maxValue]; anything else
    // (a wrong length included, when `length` is not zero) logs and gives the default.
    static std::vector<int> GetIntList(const std::string& key, const std::vector<int>& defaultValue,
                                       std::size_t length = 0, int minValue = INT_MIN, int maxValue = INT_MAX);
    static bool HasKey(const std::string& key);

    // Overrides for tests and the command line; they win over the file until
    // the next Load or Reset.
    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& key, const char* value);  // not the bool overload
    static void Set(const std::string& key, int value);
    static void Set(const std::string& key, float value);
    static void Set(const std::string& key, bool value);
    static void Set(const std::string& key, const std::vector<int>& value);

    // Back to defaults only.
    static void Reset();
};

}  // namespace engine
