#pragma once
// SDKPlayerPrefs: the game's typed layer over the preference store. Native int,
// float and string pass straight through; booleans, date-times and arrays are
// kept in fixed encodings:
//   bool        int 1 or 0; reads true only for exactly 1
//   date-time   string, the packed 64-bit form (DateTime::ToBinary) in decimal
//   bool array  string "True|False|True|" (every element followed by "|")
//   int array   string "3|0|12|"
// A stored value that does not parse is never repaired: the read logs one error
// naming the key and returns the default (an empty array for arrays).
#include <span>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "game/persistence/number_text.h"

class SDKPlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    // An absent key gets the default written under it first, so the first read
    // settles the value for good on this device.
    static bool GetBoolean(const std::string& key, bool defaultValue);
    static void SetBoolean(const std::string& key, bool value);

    // An absent or empty value gives the default and writes nothing.
    static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
    static void SetDateTime(const std::string& key, const engine::DateTime& value);

    static std::vector<bool> GetBoolArray(const std::string& key);
    static void SetBoolArray(const std::string& key, const std::vector<bool>& values);
    static std::vector<int> GetIntArray(const std::string& key);
    static void SetIntArray(const std::string& key, std::span<const int> values);
    static void SetIntArray(const std::string& key, const std::vector<int>& values) {
        SetIntArray(key, std::span<const int>(values));
    }
    // Values of any kind, each written by its text form (Talvane::TextForm).
    template <class T>
    static void SetIntArray(const std::string& key, const std::vector<T>& list) {
        std::string text;
        for (const T& item : list) text += Talvane::TextForm(item) + "|";
        SetString(key, text);
    }
};
