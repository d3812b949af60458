#pragma once
// Talvane::LocalData: whole data objects kept in the preference store, one JSON
// text per class under a hashed key, optionally enciphered and bound to this
// device by a 5-character mark inside the Base64 text.
//
// Key: "D" + the first 15 characters of MD5(PREFIX + the class's simple name).
// Enciphered form: Base64(Encrypt(UTF-8 JSON)) with the device mark inserted at
// index (length / 3) * 2. Text carrying another device's mark counts as absent.
// Nothing here throws; a stored value that cannot be read is never rewritten.
#include <map>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/core/type_name.h"
#include "game/persistence/base64.h"
#include "game/persistence/json_wrapper.h"
#include "game/persistence/security.h"

namespace Talvane {

enum class LoadStatus { Loaded, Absent, Foreign, Corrupt };

template <class T>
struct LoadOutcome {
    std::optional<T> value;
    LoadStatus status = LoadStatus::Absent;
    std::string error;  // for Foreign and Corrupt: what went wrong, naming the key
};

class LocalData {
public:
    static constexpr const char* PREFIX = "Talvane";
    static constexpr std::size_t UID_LENGTH = 5;

    static std::string GetKey(const std::string& className);

    template <class T>
    static void Save(const T& data, bool encrypt) {
        const std::string key = GetKey(TypeName<T>());
        const std::string text = JsonWrapper::ToJson(data);
        if (!encrypt) {
            engine::PlayerPrefs::SetString(key, text);
            return;
        }
        Bytes bytes = BytesOf(text);
        cache()[key] = bytes;
        SaveWithId(key, Base64Encode(Security::Encrypt(bytes)));
    }

    // None when absent or written on another device (both quiet), or when it
    // does not read back (one error line naming the key).
    template <class T>
    static std::optional<T> Load(bool encrypt) {
        LoadOutcome<T> outcome = TryLoad<T>(encrypt);
        if (outcome.status == LoadStatus::Corrupt) engine::Debug::LogError(outcome.error);
        return std::move(outcome.value);
    }

    // Load without any log line, saying what happened.
    template <class T>
    static LoadOutcome<T> TryLoad(bool encrypt) {
        const std::string key = GetKey(TypeName<T>());
        LoadOutcome<T> outcome;
        if (!engine::PlayerPrefs::HasKey(key)) return outcome;
        std::string text;
        if (!encrypt) {
            text = engine::PlayerPrefs::GetString(key, "");
        } else if (auto cached = cache().find(key); cached != cache().end()) {
            text = TextOf(cached->second);
        } else {
            std::optional<std::string> marked = LoadWithId(key);
            if (!marked) {
                outcome.status = LoadStatus::Foreign;
                outcome.error = "LocalData: " + TypeName<T>() + " under \"" + key +
                                "\" was not written on this device; treated as absent";
                return outcome;
            }
            std::string why;
            std::optional<Bytes> cipher = Base64Decode(*marked);
            std::optional<Bytes> plain = cipher ? Security::TryDecrypt(*cipher, &why) : std::nullopt;
            if (!plain) {
                outcome.status = LoadStatus::Corrupt;
                outcome.error = "LocalData: " + TypeName<T>() + " under \"" + key + "\" does not decipher (" +
                                (cipher ? why : std::string("not Base64")) + "); stored value kept";
                return outcome;
            }
            cache()[key] = *plain;
            text = TextOf(*plain);
        }
        std::string why;
        outcome.value = JsonWrapper::FromJson<T>(WithoutTrailingZeros(text), &why);
        if (!outcome.value) {
            outcome.status = LoadStatus::Corrupt;
            outcome.error = "LocalData: " + TypeName<T>() + " under \"" + key + "\" does not read back (" + why +
                            "); stored value kept";
            return outcome;
        }
        outcome.status = LoadStatus::Loaded;
        return outcome;
    }

    static void SaveWithId(const std::string& key, const std::string& value);
    // None when absent, too short, or carrying another device's mark.
    static std::optional<std::string> LoadWithId(const std::string& key);

    // This device's mark: the first UID_LENGTH characters of Security::Encrypt
    // of the device identifier ("unsupported" when the device reports "n/a").
    static const std::string& uid();

    // Forgets the cache and the device mark, as a new process would.
    static void Reset();

private:
    static std::map<std::string, Bytes>& cache();
};

}  // namespace Talvane
