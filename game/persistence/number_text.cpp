/*
 * Converts numbers to their shortest round-trip text and parses numbers and booleans strictly. The
 * parsers trim ASCII whitespace, demand that the whole remaining text be used, and write out only
 * on success. Formatting leans on parsing: Shortest tries growing precisions until ParseReal gives
 * the same value back.
 */
#include "game/persistence/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Talvane {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// strtod reads the C locale's decimal point; the game never changes the locale,
// and only plain decimal text (no hex, no "inf"/"nan" words) gets this far.
template <class F>
bool ParseReal(std::string_view text, F& out) {
    text = TrimAscii(text);
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    // A string_view need not end in a null character, which strtof and strtod rely on, hence the
    // copy.
    const std::string copy(text);
    char* end = nullptr;
    F value{};
    if constexpr (std::is_same_v<F, float>) {
        // Parsing straight to float avoids rounding twice, first to double and then to float.
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    // The character filter still lets through text such as "1e" or "1-2"; the end check refuses
    // those, and the finite check refuses overflow such as "1e999".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// %g output turned into .NET's invariant form: "E+20" and "E-05", not "e+20".
std::string DotNetExponent(const char* printed) {
    std::string s(printed);
    const std::size_t e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

template <class F>
std::string Shortest(F value, int maxDigits) {
    // NaN and infinities must leave before the loop, since ParseReal refuses them and no precision
    // would ever match.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[48];
    // 0.1f stops at one digit with "0.1", while 16777216.0f needs eight, as seven digits read back
    // as 16777220.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        F back{};
        if (ParseReal(buffer, back) && back == value) break;
    }
    return DotNetExponent(buffer);
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
    text = TrimAscii(text);
    // from_chars does not accept a leading plus, so one is dropped here; the next check refuses
    // "++5".
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+') return false;
    I value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" fails because parsing stops early, and 2147483648 fails as an int32 because it is
    // out of range.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

// The result is a view into the caller's text, so it lives no longer than that text;
// all-whitespace input gives an empty view.
std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Nine significant digits are enough to tell any two floats apart, and 17 any two doubles, so the
// loop's last try round-trips.
std::string ShortestText(float value) { return Shortest(value, 9); }
std::string ShortestText(double value) { return Shortest(value, 17); }

bool ParseInt32(std::string_view text, std::int32_t& out) { return ParseInteger(text, out); }
bool ParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }

bool ParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }

// Only the two words count, in any mix of ASCII case: " TRUE " is accepted, while "1" returns
// false and leaves out unchanged.
bool ParseBoolText(std::string_view text, bool& out) {
    text = TrimAscii(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace Talvane
