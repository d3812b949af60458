/*
 * Translates typed values to and from what the preference store can hold. Scalars are forwarded,
 * booleans become integers, and date-times and arrays become text. The array readers split the
 * stored text with Pieces, then parse piece by piece and give up at the first bad one. Writers
 * replace the whole stored value, and of the readers only GetBoolean can write.
 */
#include "game/persistence/sdk_player_prefs.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

using engine::PlayerPrefs;

namespace {

// Pieces between the separators; whatever follows the last "|" is dropped.
std::vector<std::string_view> Pieces(std::string_view text) {
    // The pieces are views into the caller's text, which must outlive them. "3|0|12|" gives "3",
    // "0" and "12", "3|0" gives just "3", and empty text gives no pieces.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        // Two bars in a row produce an empty piece; it is kept, so later elements hold their index
        // and the parser decides whether it is acceptable.
        pieces.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return pieces;
}

void LogBadPiece(const char* what, const std::string& key, std::size_t index, std::string_view piece) {
    // A piece is not null-terminated, so its length goes along for "%.*s", which takes it as an
    // int. The index counts from 0.
    engine::Debug::LogError(
        engine::StrFormat("SDKPlayerPrefs: \"%s\" element %zu \"%.*s\" is not %s; stored value kept, "
                          "empty array used",
                          key.c_str(), index, static_cast<int>(piece.size()), piece.data(), what));
}

}  // namespace

int SDKPlayerPrefs::GetInt(const std::string& key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void SDKPlayerPrefs::SetInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
float SDKPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
void SDKPlayerPrefs::SetFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
std::string SDKPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
void SDKPlayerPrefs::SetString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }

bool SDKPlayerPrefs::GetBoolean(const std::string& key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, defaultValue ? 1 : 0);
    // The key exists by now, so the 0 here does not stand in for defaultValue.
    return PlayerPrefs::GetInt(key, 0) == 1;
}

void SDKPlayerPrefs::SetBoolean(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

engine::DateTime SDKPlayerPrefs::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    std::int64_t packed = 0;
    // Two checks with their own messages: first that the text is a 64-bit integer at all, then
    // that the integer unpacks to a date-time in range.
    if (!Talvane::ParseInt64(text, packed)) {
        engine::Debug::LogError(engine::StrFormat(
            "SDKPlayerPrefs: \"%s\" holds \"%s\", not a packed date-time; stored value kept, default used", key.c_str(),
            text.c_str()));
        return defaultValue;
    }
    const std::optional<engine::DateTime> value = engine::DateTime::FromBinary(packed);
    if (!value) {
        engine::Debug::LogError(
            engine::StrFormat("SDKPlayerPrefs: \"%s\" holds %s, outside years 1..9999; stored value kept, default used",
                              key.c_str(), text.c_str()));
        return defaultValue;
    }
    return *value;
}

void SDKPlayerPrefs::SetDateTime(const std::string& key, const engine::DateTime& value) {
    // The packed form takes 64 bits, more than the int that SetInt accepts, so it is stored as
    // decimal text.
    PlayerPrefs::SetString(key, std::to_string(value.ToBinary()));
}

std::vector<bool> SDKPlayerPrefs::GetBoolArray(const std::string& key) {
    // Held in a named local because the pieces below point into it.
    const std::string text = PlayerPrefs::GetString(key, "");
    const std::vector<std::string_view> pieces = Pieces(text);
    std::vector<bool> values;
    values.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        bool value = false;
        if (!Talvane::ParseBoolText(pieces[i], value)) {
            LogBadPiece("True or False", key, i, pieces[i]);
            // One bad element discards the whole array: "True|x|False|" logs element 1 and returns
            // nothing, which the caller sees just like an empty array.
            return {};
        }
        values.push_back(value);
    }
    return values;
}

void SDKPlayerPrefs::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    std::string text;
    // The bar after the last element is required, because Pieces drops whatever has no bar behind
    // it.
    for (bool value : values) text += value ? "True|" : "False|";
    PlayerPrefs::SetString(key, text);
}

std::vector<int> SDKPlayerPrefs::GetIntArray(const std::string& key) {
    const std::string text = PlayerPrefs::GetString(key, "");
    const std::vector<std::string_view> pieces = Pieces(text);
    std::vector<int> values;
    values.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::int32_t value = 0;
        if (!Talvane::ParseInt32(pieces[i], value)) {
            LogBadPiece("a 32-bit integer", key, i, pieces[i]);
            return {};
        }
        values.push_back(value);
    }
    return values;
}

void SDKPlayerPrefs::SetIntArray(const std::string& key, std::span<const int> values) {
    std::string text;
    // {3, 0, 12} becomes "3|0|12|"; an empty span stores empty text, which reads back as an empty
    // array.
    for (int value : values) text += std::to_string(value) + "|";
    PlayerPrefs::SetString(key, text);
}
