/*
 * Holds one process-wide table of JSON values by key, filled from a file's top-level object and
 * changed by overrides. Typed getters pass a check to a shared lookup, which returns the stored
 * value only if the check finds no problem, so the conversions after it cannot meet a wrong type.
 * A missing key gives the caller's default silently, a wrong value gives it with one log line per
 * key. Loading empties the table first, so overrides have to be set after it.
 */
#include "engine/core/settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/json_syntax.h"
#include "engine/log/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct Entry {
    Json value;
    std::string source;  // the file it came from, or "override", for error lines
};

struct Store {
    std::map<std::string, Entry> entries;
    std::set<std::string> reported;  // keys already logged as wrong, so a per-frame read logs once
};

// Built on first use, so it is ready even for a call made during static initialisation.
Store& TheStore() {
    static Store store;
    return store;
}

const char* TypeName(const Json& v) {
    // Asked before the other kinds; nlohmann counts unsigned values as integers here, while 2.0 is
    // a float and so "a fractional number".
    if (v.is_number_integer()) return "an integer";
    if (v.is_number_float()) return "a fractional number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    return "an object";
}

std::string Is(const Json& v) { return std::string("is ") + TypeName(v); }

// The stored value when `problem` finds nothing wrong with it; otherwise logs
// (once per key) and returns null so the caller uses its default.
template <typename Problem>
const Json* Lookup(const std::string& key, const char* wanted, Problem problem) {
    Store& store = TheStore();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return nullptr;
    const Json& value = it->second.value;
    // The check returns an empty string for a good value, otherwise words that fit after "but", as
    // in "should be an integer but is a string".
    const std::string wrong = problem(value);
    // Points into the store, so it holds only until the entry is replaced or the table is cleared;
    // the getters copy from it at once.
    if (wrong.empty()) return &value;
    if (store.reported.insert(key).second) {
        Debug::LogError(StrFormat("Settings: %s: key \"%s\" should be %s but %s; using the default",
                                  it->second.source.c_str(), key.c_str(), wanted, wrong.c_str()));
    }
    return nullptr;
}

void Put(const std::string& key, Json value) {
    Store& store = TheStore();
    store.entries[key] = Entry{std::move(value), "override"};
    // Lets a wrong override be logged even if the value it replaced already was.
    store.reported.erase(key);
}

}  // namespace

void Settings::Load(const std::string& path) {
    // Done first, so every early return below leaves an empty table and thus the defaults.
    Reset();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // A file that does not exist is a normal case and passes without a log line.
        if (errno != ENOENT) {
            Debug::LogError(StrFormat("Settings: %s: cannot be opened (%s); using the defaults", path.c_str(),
                                      std::strerror(errno)));
        }
        return;
    }
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    const bool readFailed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int readErrno = errno;
    std::fclose(file);
    if (readFailed) {
        Debug::LogError(StrFormat("Settings: %s: cannot be read (%s); using the defaults", path.c_str(),
                                  std::strerror(readErrno)));
        return;
    }

    Json root;
    const JsonParseError error = ParseJson(text, root);
    if (error.kind == JsonParseError::Kind::Syntax) {
        Debug::LogError(StrFormat("Settings: %s: not valid JSON (%s); using the defaults", path.c_str(),
                                  error.message.c_str()));
        return;
    }
    if (!error.ok()) {
        Debug::LogError(StrFormat("Settings: %s: %s; using the defaults", path.c_str(), error.Describe(text).c_str()));
        return;
    }
    if (!root.is_object()) {
        Debug::LogError(StrFormat("Settings: %s: top level is %s, not an object; using the defaults", path.c_str(),
                                  TypeName(root)));
        return;
    }
    Store& store = TheStore();
    // Reached only once the whole text has parsed, so a bad file adds no keys at all. Only
    // top-level keys are entered; a nested object is stored whole under its key.
    for (auto& [key, value] : root.items()) store.entries[key] = Entry{std::move(value), path};
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    const Json* v = Lookup(key, "a string", [](const Json& j) { return j.is_string() ? std::string() : Is(j); });
    return v != nullptr ? v->get_ref<const std::string&>() : defaultValue;
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    const Json* v = Lookup(key, "an integer", [](const Json& j) {
        if (!j.is_number_integer()) return Is(j);
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
        // number would become -1 and seem to fit. 3000000000 is refused, being above 2147483647.
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : (j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                 j.get<std::int64_t>() <= std::numeric_limits<int>::max());
        return fits ? std::string() : std::string("is out of range");
    });
    return v != nullptr ? static_cast<int>(v->get<std::int64_t>()) : defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
    const Json* v = Lookup(key, "a number", [](const Json& j) {
        // Whole numbers are accepted as well, so 5 reads as 5.0f.
        if (!j.is_number()) return Is(j);
        const double d = j.get<double>();
        // Tested as a double before narrowing: 1e39 is a finite double but exceeds the largest
        // float, about 3.4e38.
        const bool fits = std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
        return fits ? std::string() : std::string("is out of range");
    });
    return v != nullptr ? static_cast<float>(v->get<double>()) : defaultValue;
}

bool Settings::GetBool(const std::string& key, bool defaultValue) {
    // Only JSON true and false pass; 1 or "true" gives the default.
    const Json* v = Lookup(key, "true or false", [](const Json& j) { return j.is_boolean() ? std::string() : Is(j); });
    return v != nullptr ? v->get<bool>() : defaultValue;
}

std::string Settings::GetChoice(const std::string& key, const std::vector<std::string>& choices,
                                const std::string& defaultValue) {
    std::string wanted;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Builds the wording for the log line: choices a, b, c give "a", "b" or "c". Testing i ==
        // 0 first keeps a single choice free of " or ".
        wanted += (i == 0 ? "\"" : i + 1 == choices.size() ? " or \"" : ", \"") + choices[i] + "\"";
    }
    const Json* v = Lookup(key, wanted.c_str(), [&](const Json& j) {
        if (!j.is_string()) return Is(j);
        const std::string& text = j.get_ref<const std::string&>();
        for (const std::string& c : choices) {
            // The match is exact, case included. The default is not checked against the choices.
            if (text == c) return std::string();
        }
        return "is \"" + text + "\"";
    });
    return v != nullptr ? v->get_ref<const std::string&>() : defaultValue;
}

std::vector<int> Settings::GetIntList(const std::string& key, const std::vector<int>& defaultValue,
                                      std::size_t length, int minValue, int maxValue) {
    const std::string wanted = length != 0 ? StrFormat("an array of %zu integers in [%d, %d]", length, minValue, maxValue)
                                           : StrFormat("an array of integers in [%d, %d]", minValue, maxValue);
    const Json* v = Lookup(key, wanted.c_str(), [&](const Json& j) {
        if (!j.is_array()) return Is(j);
        // A length of 0 accepts an array of any size, even an empty one.
        if (length != 0 && j.size() != length) return StrFormat("has %zu elements", j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const Json& e = j[i];
            if (!e.is_number_integer()) return StrFormat("element %zu %s", i, Is(e).c_str());
            // The unsigned test comes first, so a value above INT64_MAX cannot wrap to a negative
            // number inside the range.
            const bool fits = !(e.is_number_unsigned() && e.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) &&
                              e.get<std::int64_t>() >= minValue && e.get<std::int64_t>() <= maxValue;
            // One bad element rejects the whole list: with range [0, 255], [1, 2, 300] reports
            // element 2 and yields the default.
            if (!fits) return StrFormat("element %zu is out of range", i);
        }
        return std::string();
    });
    if (v == nullptr) return defaultValue;
    std::vector<int> out;
    out.reserve(v->size());
    // The cast loses nothing, as each element was checked against int bounds.
    for (const Json& e : *v) out.push_back(static_cast<int>(e.get<std::int64_t>()));
    return out;
}

// True for a present key even if its value is null or of a type the getter would refuse.
bool Settings::HasKey(const std::string& key) { return TheStore().entries.count(key) != 0; }

void Settings::Set(const std::string& key, const std::string& value) { Put(key, Json(value)); }
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and std::string is not. Null is stored as an empty string.
void Settings::Set(const std::string& key, const char* value) { Put(key, Json(value != nullptr ? value : "")); }
void Settings::Set(const std::string& key, int value) { Put(key, Json(value)); }
// Stored as a floating-point number, so GetInt refuses it even when it is whole, such as 2.0f.
void Settings::Set(const std::string& key, float value) { Put(key, Json(value)); }
void Settings::Set(const std::string& key, bool value) { Put(key, Json(value)); }
void Settings::Set(const std::string& key, const std::vector<int>& value) { Put(key, Json(value)); }

void Settings::Reset() {
    Store& store = TheStore();
    store.entries.clear();
    // Forgets the logged keys too, so problems in the next file are reported afresh.
    store.reported.clear();
}

}  // namespace engine
