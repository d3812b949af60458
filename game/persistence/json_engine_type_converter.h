#pragma once
// Talvane::JsonEngineTypeConverter: the JSON forms of the engine's value types.
//   Color       {"r":..,"g":..,"b":..,"a":..}  floats
//   Color32     {"r":..,"g":..,"b":..,"a":..}  integers 0..255
//   Matrix4x4   {"e00":..,"e01":..,...,"e33":..}  eRC is row R, column C
//   Quaternion  {"x":..,"y":..,"z":..,"w":..}
//   Vector2/3/4 {"x":..,"y":..[,"z":..[,"w":..]]}  floats
//   Vector2Int  {"x":"3","y":"4"}  written as strings holding the decimal integer;
//   Vector3Int  read from integers or from such strings
// Float forms read leniently: a missing member is 0.
// Members come out in key order (nlohmann::json keeps objects sorted).
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/math/math.h"
#include "game/persistence/json_read.h"

namespace Talvane {

// The engine has no byte colour or integer vectors; these stand in for them.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

template <class T>
inline constexpr bool kIsEngineJsonType =
    std::is_same_v<T, engine::Color> || std::is_same_v<T, Color32> || std::is_same_v<T, engine::Matrix4x4> ||
    std::is_same_v<T, engine::Quaternion> || std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
    std::is_same_v<T, engine::Vector4> || std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int>;

class JsonEngineTypeConverter {
public:
    template <class T>
    static constexpr bool CanConvert() {
        return kIsEngineJsonType<T>;
    }

    // A null token gives none with no error; an object gives the value; any
    // other token, or an object whose members do not fit, gives none and an
    // error naming the token and its value.
    template <class T>
    requires kIsEngineJsonType<T>
    static std::optional<T> Read(const Json& token, std::string& error) {
        if (token.is_null()) return std::nullopt;
        if (!token.is_object()) {
            error = "JsonEngineTypeConverter: unexpected token " + TokenText(token) + " for " + Name(T{});
            return std::nullopt;
        }
        T value = Zero<T>();
        std::string why;
        if (!ReadObject(token, value, why)) {
            error = "JsonEngineTypeConverter: " + Name(T{}) + " " + TokenText(token) + ": " + why;
            return std::nullopt;
        }
        return value;
    }

    static Json Write(const engine::Color& v);
    static Json Write(const Color32& v);
    static Json Write(const engine::Matrix4x4& v);
    static Json Write(const engine::Quaternion& v);
    static Json Write(const engine::Vector2& v);
    static Json Write(const engine::Vector3& v);
    static Json Write(const engine::Vector4& v);
    static Json Write(const Vector2Int& v);
    static Json Write(const Vector3Int& v);

private:
    template <class T>
    static T Zero() {
        if constexpr (std::is_same_v<T, engine::Quaternion>) {
            return engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
        } else if constexpr (std::is_same_v<T, engine::Matrix4x4>) {
            return engine::Matrix4x4(0.0f);
        } else if constexpr (std::is_same_v<T, engine::Color> || std::is_same_v<T, Color32>) {
            return T{0, 0, 0, 0};
        } else {
            return T(0);
        }
    }

    static bool ReadObject(const Json& j, engine::Color& out, std::string& error);
    static bool ReadObject(const Json& j, Color32& out, std::string& error);
    static bool ReadObject(const Json& j, engine::Matrix4x4& out, std::string& error);
    static bool ReadObject(const Json& j, engine::Quaternion& out, std::string& error);
    static bool ReadObject(const Json& j, engine::Vector2& out, std::string& error);
    static bool ReadObject(const Json& j, engine::Vector3& out, std::string& error);
    static bool ReadObject(const Json& j, engine::Vector4& out, std::string& error);
    static bool ReadObject(const Json& j, Vector2Int& out, std::string& error);
    static bool ReadObject(const Json& j, Vector3Int& out, std::string& error);

    static std::string Name(const engine::Color&) { return "Color"; }
    static std::string Name(const Color32&) { return "Color32"; }
    static std::string Name(const engine::Matrix4x4&) { return "Matrix4x4"; }
    static std::string Name(const engine::Quaternion&) { return "Quaternion"; }
    static std::string Name(const engine::Vector2&) { return "Vector2"; }
    static std::string Name(const engine::Vector3&) { return "Vector3"; }
    static std::string Name(const engine::Vector4&) { return "Vector4"; }
    static std::string Name(const Vector2Int&) { return "Vector2Int"; }
    static std::string Name(const Vector3Int&) { return "Vector3Int"; }
};

// A field of an engine type: null keeps the field as it is.
template <class T>
struct JsonReader<T, std::enable_if_t<kIsEngineJsonType<T>>> {
    static bool Read(const Json& j, T& out, std::string& error) {
        if (j.is_null()) return true;
        std::optional<T> value = JsonEngineTypeConverter::Read<T>(j, error);
        if (!value) return false;
        out = *value;
        return true;
    }
};

inline void to_json(Json& j, const Color32& v) { j = JsonEngineTypeConverter::Write(v); }

}  // namespace Talvane

namespace nlohmann {

template <class T>
requires(Talvane::kIsEngineJsonType<T> && !std::is_same_v<T, Talvane::Color32>) struct adl_serializer<T> {
    static void to_json(json& j, const T& value) { j = Talvane::JsonEngineTypeConverter::Write(value); }
};

}  // namespace nlohmann
