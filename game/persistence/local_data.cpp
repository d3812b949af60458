/*
 * Derives the storage keys and the device mark, and puts that mark into enciphered text or strips
 * it out again. The mark is worked out once and shared by saving and loading until Reset.
 */
#include "game/persistence/local_data.h"

#include "engine/device/device.h"

namespace Talvane {

namespace {

std::optional<std::string>& Uid() {
    static std::optional<std::string> uid;
    return uid;
}

}  // namespace

std::map<std::string, Bytes>& LocalData::cache() {
    static std::map<std::string, Bytes> cache;
    return cache;
}

void LocalData::Reset() {
    cache().clear();
    Uid().reset();
}

const std::string& LocalData::uid() {
    if (!Uid()) {
        std::string id = engine::SystemInfo::deviceUniqueIdentifier();
        if (id == "n/a") id = "unsupported";
        Uid() = Security::Encrypt(id).substr(0, UID_LENGTH);
    }
    return *Uid();
}

std::string LocalData::GetKey(const std::string& className) {
    std::string key = "D";
    key += Security::GetMD5(std::string(PREFIX) + className).substr(0, 15);
    return key;
}

void LocalData::SaveWithId(const std::string& key, const std::string& value) {
    std::string marked = value;
    // The division comes first and rounds down: 20 characters put the mark at 20 / 3 * 2 = 12, not
    // 13.
    marked.insert(value.size() / 3 * 2, uid());
    engine::PlayerPrefs::SetString(key, marked);
}

std::optional<std::string> LocalData::LoadWithId(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.size() <= UID_LENGTH) return std::nullopt;
    // Taking off the mark's length recovers the index SaveWithId used: 25 stored characters give
    // 20, hence 12. The two formulas must change together.
    const std::size_t at = (text.size() - UID_LENGTH) / 3 * 2;
    if (text.compare(at, UID_LENGTH, uid()) != 0) return std::nullopt;
    text.erase(at, UID_LENGTH);
    return text;
}

}  // namespace Talvane
