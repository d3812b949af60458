#pragma once
// EncryptedTypeJsonConverter: the masked numbers in JSON as plain numbers. A
// JSON number is read into the plain type and masked; writing unmasks and
// writes the number. Integer targets take integral numbers in range (a
// fractional one rounds half to even, as .NET's conversion does).
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/persistence/encrypted_types.h"
#include "game/persistence/json_read.h"

class EncryptedTypeJsonConverter {
public:
    template <class T>
    static constexpr bool CanConvert() {
        return std::is_base_of_v<IEncryptedType, T>;
    }

    // None (with the error naming the token) for a token that is not a number
    // of the target's range, and for targets that are not masked numbers.
    template <class T>
    static std::optional<T> Read(const nlohmann::json& token, std::string& error) {
        if constexpr (std::is_same_v<T, EncryptedDouble>) {
            double v = 0;
            if (!Number(token, v, error)) return std::nullopt;
            return EncryptedDouble(v);
        } else if constexpr (std::is_same_v<T, EncryptedFloat>) {
            double v = 0;
            if (!Number(token, v, error)) return std::nullopt;
            if (!FitsFloat(v)) return Refuse(token, "float", error);
            return EncryptedFloat(static_cast<float>(v));
        } else if constexpr (std::is_same_v<T, EncryptedInt>) {
            std::int64_t v = 0;
            if (!Integer(token, v, error)) return std::nullopt;
            if (v < INT32_MIN || v > INT32_MAX) return Refuse(token, "32-bit integer", error);
            return EncryptedInt(static_cast<std::int32_t>(v));
        } else if constexpr (std::is_same_v<T, EncryptedLong>) {
            std::int64_t v = 0;
            if (!Integer(token, v, error)) return std::nullopt;
            return EncryptedLong(v);
        } else {
            error = "EncryptedTypeJsonConverter: not a masked number type";
            return std::nullopt;
        }
    }

    // The plain value as a JSON number; null for anything but a masked number.
    static nlohmann::json Write(const IEncryptedType& value);

private:
    static bool Number(const nlohmann::json& token, double& out, std::string& error);
    static bool Integer(const nlohmann::json& token, std::int64_t& out, std::string& error);
    static bool FitsFloat(double v);
    static std::nullopt_t Refuse(const nlohmann::json& token, const char* what, std::string& error);
};

void to_json(nlohmann::json& j, const EncryptedInt& value);
void to_json(nlohmann::json& j, const EncryptedLong& value);
void to_json(nlohmann::json& j, const EncryptedFloat& value);
void to_json(nlohmann::json& j, const EncryptedDouble& value);

namespace Talvane {

template <class T>
struct JsonReader<T, std::enable_if_t<std::is_base_of_v<IEncryptedType, T>>> {
    static bool Read(const Json& j, T& out, std::string& error) {
        std::optional<T> value = EncryptedTypeJsonConverter::Read<T>(j, error);
        if (!value) return false;
        out = *value;
        return true;
    }
};

}  // namespace Talvane
