/*
 * Turns the engine's value types into JSON objects and fills them back in from such objects.
 * Reading arrives through the header's Read, which has already refused non-objects and passes in a
 * zeroed value. Members are then read in a fixed order, and the first bad one ends the read with
 * its reason in error. The value may be half filled by then, which does no harm because Read drops
 * it on failure.
 */
#include "game/persistence/json_engine_type_converter.h"

#include "game/persistence/number_text.h"

namespace Talvane {

namespace {

// Names and pointers pair up by position. N is deduced from both lists, so a call with three names
// and four pointers does not compile.
template <std::size_t N>
bool ReadFloats(const Json& j, const char* const (&names)[N], float* const (&fields)[N], std::string& error) {
    for (std::size_t i = 0; i < N; ++i) {
        // A missing member leaves the zero set by Read, but an explicit null is an error, since
        // the float reader takes numbers only.
        if (!ReadField(j, names[i], *fields[i], error)) return false;
    }
    return true;
}

// Integers, integral floats, or strings holding a decimal integer.
bool ReadIntMember(const Json& j, const char* name, int& out, std::string& error) {
    auto it = j.find(name);
    // Stricter than ReadField: {"x":"3"} is refused for a Vector2Int because "y" is missing,
    // instead of giving 0.
    if (it == j.end()) {
        error = std::string("missing \"") + name + "\"";
        return false;
    }
    if (it->is_string()) {
        if (ParseInt32(it->get<std::string>(), out)) return true;
    } else if (it->is_number_float()) {
        const double v = it->get<double>();
        // The range test has to come before the cast, because converting a double outside int's
        // range is undefined. 3.0 gives 3, 3.5 fails the floor test and 2147483648.0 fails the
        // upper bound.
        if (v == std::floor(v) && v >= -2147483648.0 && v <= 2147483647.0) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (ReadJsonValue(*it, out, error)) {
        return true;
    }
    // The failed branches above all end here, and this text replaces any reason ReadJsonValue left
    // in error.
    error = std::string("\"") + name + "\": expected an integer, got " + TokenText(*it);
    return false;
}

// Each index becomes a single digit, so both must lie in 0..9; row 1, column 2 gives "e12".
std::string ElementName(int row, int column) {
    return std::string("e") + static_cast<char>('0' + row) + static_cast<char>('0' + column);
}

}  // namespace

Json JsonEngineTypeConverter::Write(const engine::Color& v) {
    return Json{{"r", FloatNumber(v.r)}, {"g", FloatNumber(v.g)}, {"b", FloatNumber(v.b)}, {"a", FloatNumber(v.a)}};
}
Json JsonEngineTypeConverter::Write(const Color32& v) { return Json{{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
Json JsonEngineTypeConverter::Write(const engine::Matrix4x4& v) {
    Json j = Json::object();
    for (int row = 0; row < 4; ++row) {
        // The first index of the matrix picks the column, the reverse of the name's order: v[3][0]
        // is written as "e03".
        for (int column = 0; column < 4; ++column) j[ElementName(row, column)] = FloatNumber(v[column][row]);
    }
    return j;
}
Json JsonEngineTypeConverter::Write(const engine::Quaternion& v) {
    return Json{{"x", FloatNumber(v.x)}, {"y", FloatNumber(v.y)}, {"z", FloatNumber(v.z)}, {"w", FloatNumber(v.w)}};
}
Json JsonEngineTypeConverter::Write(const engine::Vector2& v) {
    return Json{{"x", FloatNumber(v.x)}, {"y", FloatNumber(v.y)}};
}
Json JsonEngineTypeConverter::Write(const engine::Vector3& v) {
    return Json{{"x", FloatNumber(v.x)}, {"y", FloatNumber(v.y)}, {"z", FloatNumber(v.z)}};
}
Json JsonEngineTypeConverter::Write(const engine::Vector4& v) {
    return Json{{"x", FloatNumber(v.x)}, {"y", FloatNumber(v.y)}, {"z", FloatNumber(v.z)}, {"w", FloatNumber(v.w)}};
}
Json JsonEngineTypeConverter::Write(const Vector2Int& v) {
    return Json{{"x", std::to_string(v.x)}, {"y", std::to_string(v.y)}};
}
Json JsonEngineTypeConverter::Write(const Vector3Int& v) {
    return Json{{"x", std::to_string(v.x)}, {"y", std::to_string(v.y)}, {"z", std::to_string(v.z)}};
}

bool JsonEngineTypeConverter::ReadObject(const Json& j, engine::Color& out, std::string& error) {
    return ReadFloats(j, {"r", "g", "b", "a"}, {&out.r, &out.g, &out.b, &out.a}, error);
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, Color32& out, std::string& error) {
    // The uint8_t reader sets the range, so 256, -1 and even 1.0 (a float token) are refused. The
    // && chain stops at the first failure, which keeps that member's reason in error.
    return ReadField(j, "r", out.r, error) && ReadField(j, "g", out.g, error) && ReadField(j, "b", out.b, error) &&
           ReadField(j, "a", out.a, error);
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, engine::Matrix4x4& out, std::string& error) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The temporary name lives until the call returns, so its c_str() stays valid
            // throughout. The swapped indices must match those in Write, or matrices come back
            // transposed.
            if (!ReadField(j, ElementName(row, column).c_str(), out[column][row], error)) return false;
        }
    }
    return true;
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, engine::Quaternion& out, std::string& error) {
    return ReadFloats(j, {"x", "y", "z", "w"}, {&out.x, &out.y, &out.z, &out.w}, error);
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, engine::Vector2& out, std::string& error) {
    return ReadFloats(j, {"x", "y"}, {&out.x, &out.y}, error);
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, engine::Vector3& out, std::string& error) {
    return ReadFloats(j, {"x", "y", "z"}, {&out.x, &out.y, &out.z}, error);
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, engine::Vector4& out, std::string& error) {
    return ReadFloats(j, {"x", "y", "z", "w"}, {&out.x, &out.y, &out.z, &out.w}, error);
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, Vector2Int& out, std::string& error) {
    // Both members are required here, whereas {"x":1} reads as (1, 0) for the float Vector2.
    return ReadIntMember(j, "x", out.x, error) && ReadIntMember(j, "y", out.y, error);
}
bool JsonEngineTypeConverter::ReadObject(const Json& j, Vector3Int& out, std::string& error) {
    return ReadIntMember(j, "x", out.x, error) && ReadIntMember(j, "y", out.y, error) &&
           ReadIntMember(j, "z", out.z, error);
}

}  // namespace Talvane
