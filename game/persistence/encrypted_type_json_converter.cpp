/*
 * Supplies the number checks behind the Read template and the writing side for masked types.
 * Reading narrows a token step by step and, on failure, fills error with the token's text; writing
 * unboxes the plain value and picks the JSON form by its exact type.
 */
#include "game/persistence/encrypted_type_json_converter.h"

#include <cmath>
#include <limits>

using nlohmann::json;

bool EncryptedTypeJsonConverter::Number(const json& token, double& out, std::string& error) {
    if (!token.is_number()) {
        error = "EncryptedTypeJsonConverter: expected a number, got " + Talvane::TokenText(token);
        return false;
    }
    out = token.get<double>();
    return true;
}

bool EncryptedTypeJsonConverter::Integer(const json& token, std::int64_t& out, std::string& error) {
    // nlohmann's is_number_integer is also true for unsigned tokens, so those are excluded here
    // and range-checked below; above INT64_MAX they would wrap to negative.
    if (token.is_number_integer() && !token.is_number_unsigned()) {
        out = token.get<std::int64_t>();
        return true;
    }
    if (token.is_number_unsigned() && token.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
        out = token.get<std::int64_t>();
        return true;
    }
    if (token.is_number_float()) {
        const double rounded = std::nearbyint(token.get<double>());  // half to even
        // The upper bound is exclusive because 2^63 is a double but INT64_MAX is not. NaN fails
        // both comparisons and is refused. Within range, 2.5 gives 2 and 3.5 gives 4.
        if (rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0) {
            out = static_cast<std::int64_t>(rounded);
            return true;
        }
    }
    Refuse(token, "integer", error);
    return false;
}

// NaN and infinities give false as well; 1e39 is refused, being beyond the largest float.
bool EncryptedTypeJsonConverter::FitsFloat(double v) {
    return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Returning nullopt lets Read set the error and leave in one statement; Integer uses it just for
// the message.
std::nullopt_t EncryptedTypeJsonConverter::Refuse(const json& token, const char* what, std::string& error) {
    error = std::string("EncryptedTypeJsonConverter: ") + Talvane::TokenText(token) + " is not a " + what;
    return std::nullopt;
}

json EncryptedTypeJsonConverter::Write(const IEncryptedType& value) {
    const std::any plain = value.Decrypt();
    // any_cast on a pointer gives null unless the boxed type matches exactly, so a float never
    // lands in the double branch.
    if (const auto* v = std::any_cast<std::int32_t>(&plain)) return *v;
    if (const auto* v = std::any_cast<std::int64_t>(&plain)) return *v;
    if (const auto* v = std::any_cast<float>(&plain)) return Talvane::FloatNumber(*v);
    if (const auto* v = std::any_cast<double>(&plain)) return *v;
    return nullptr;
}

void to_json(json& j, const EncryptedInt& value) { j = EncryptedTypeJsonConverter::Write(value); }
void to_json(json& j, const EncryptedLong& value) { j = EncryptedTypeJsonConverter::Write(value); }
void to_json(json& j, const EncryptedFloat& value) { j = EncryptedTypeJsonConverter::Write(value); }
void to_json(json& j, const EncryptedDouble& value) { j = EncryptedTypeJsonConverter::Write(value); }
