#pragma once
// Text forms of plain values as saved data writes them, and strict parsers for
// reading them back. Parsers never throw and never log: they say whether the
// whole text was a value, and the caller names the key when it was not.
#include <concepts>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Talvane {

// The shortest text that reads back to the same value ("0.1", "1E+20", "NaN",
// "Infinity", "-0"), in the invariant form whatever the process locale.
std::string ShortestText(float value);
std::string ShortestText(double value);

// Leading and trailing ASCII white space and one leading '+' are allowed, as
// .NET's invariant parsers allow them; anything else around the digits is not.
bool ParseInt32(std::string_view text, std::int32_t& out);
bool ParseInt64(std::string_view text, std::int64_t& out);
// Decimal or exponent notation; a value outside the float's range is refused.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
// "True" or "False", letter case ignored.
bool ParseBoolText(std::string_view text, bool& out);

std::string_view TrimAscii(std::string_view text);

// A value's text form: its own ToString() when it has one, "True"/"False" for
// booleans, the shortest text for floats, decimal for integers, and otherwise
// whatever operator<< writes.
template <class T>
std::string TextForm(const T& value) {
    if constexpr (requires {
                      { value.ToString() } -> std::convertible_to<std::string>;
                  }) {
        return value.ToString();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return ShortestText(value);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>) {
        return std::to_string(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace Talvane
