#pragma once
// Reading JSON into typed values without exceptions. Writing uses nlohmann's
// own to_json / adl_serializer; reading goes through JsonReader<T>, which
// checks every token's type before taking its value and reports a mismatch as
// text instead of throwing.
//
// A record supplies, next to its to_json, a function found by argument lookup:
//     bool ReadJson(const nlohmann::json& j, Record& out, std::string& error);
// usually a line of ReadField calls. Other types specialise JsonReader<T>.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Talvane {

using Json = nlohmann::json;

// "string \"abc\"", "array [1,2]": a token's kind and (shortened) value for error lines.
std::string TokenText(const Json& token);

// A float as the JSON number its shortest text shows (0.1f is written 0.1,
// not 0.10000000149011612); reading it back gives the same float.
Json FloatNumber(float value);

template <class T, class Enable = void>
struct JsonReader {
    static bool Read(const Json& j, T& out, std::string& error) { return ReadJson(j, out, error); }
};

template <class T>
bool ReadJsonValue(const Json& j, T& out, std::string& error) {
    return JsonReader<T>::Read(j, out, error);
}

// A missing member keeps the field's value, so old saves read with new fields;
// a member of the wrong kind is an error naming the member.
template <class T>
bool ReadField(const Json& object, const char* name, T& out, std::string& error) {
    if (!object.is_object()) {
        error = "expected an object, got " + TokenText(object);
        return false;
    }
    auto it = object.find(name);
    if (it == object.end()) return true;
    std::string inner;
    if (ReadJsonValue(*it, out, inner)) return true;
    error = std::string("\"") + name + "\": " + inner;
    return false;
}

template <>
struct JsonReader<bool> {
    static bool Read(const Json& j, bool& out, std::string& error) {
        if (!j.is_boolean()) {
            error = "expected true or false, got " + TokenText(j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

// Integers take integral JSON numbers within range.
template <class T>
struct JsonReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, std::string& error) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(v);
                return true;
            }
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                out = static_cast<T>(v);
                return true;
            }
        }
        error = "expected an integer in range, got " + TokenText(j);
        return false;
    }
};

template <class T>
struct JsonReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, std::string& error) {
        if (!j.is_number()) {
            error = "expected a number, got " + TokenText(j);
            return false;
        }
        const double v = j.get<double>();
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            error = "number out of range: " + TokenText(j);
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct JsonReader<std::string> {
    static bool Read(const Json& j, std::string& out, std::string& error) {
        if (!j.is_string()) {
            error = "expected a string, got " + TokenText(j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

template <class T>
struct JsonReader<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, std::string& error) {
        if (!j.is_array()) {
            error = "expected an array, got " + TokenText(j);
            return false;
        }
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string inner;
            if (!ReadJsonValue(j[i], values[i], inner)) {
                error = "element " + std::to_string(i) + ": " + inner;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
};

}  // namespace Talvane
