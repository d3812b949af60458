// The local data store: hashed keys, the device mark, the cache, BaseData,
// and stored values that do not read back.
#include "game/persistence/local_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/base_data.h"
#include "game/persistence/json_read.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::SystemInfo;
using persistence_test::Dump;
using persistence_test::PersistenceTest;
using Talvane::LocalData;

// Saves a small record through LocalData and BaseData, then looks at the raw preference text, the
// log and the value that comes back. An enciphered record goes from JSON to base64 text with a
// five-character device mark set inside it; loading undoes those steps and gives none if one
// fails. LocalData and ProfileRecord both keep values in memory between calls, so after a save a
// test must call Restart before it can read the store. Restart leaves the preferences alone, which
// lets a saved value meet a different device.
struct ProfileRecord : Talvane::BaseData<ProfileRecord> {
    int level = 0;
    std::string name;
    engine::Vector3 spawn{0.0f};
    Talvane::Vector2Int cell{0};
    std::vector<int> items;

    bool operator==(const ProfileRecord& o) const {
        return level == o.level && name == o.name && spawn == o.spawn && cell == o.cell && items == o.items;
    }
};

void to_json(nlohmann::json& j, const ProfileRecord& r) {
    j = {{"level", r.level}, {"name", r.name}, {"spawn", r.spawn}, {"cell", r.cell}, {"items", r.items}};
}

bool ReadJson(const nlohmann::json& j, ProfileRecord& r, std::string& error) {
    using Talvane::ReadField;
    return ReadField(j, "level", r.level, error) && ReadField(j, "name", r.name, error) &&
           ReadField(j, "spawn", r.spawn, error) && ReadField(j, "cell", r.cell, error) &&
           ReadField(j, "items", r.items, error);
}

// Every field differs from its default, so a field lost on the way shows up as a mismatch.
ProfileRecord Sample() {
    ProfileRecord r;
    r.level = 7;
    r.name = "勇者 hero";
    r.spawn = {1.5f, -2.0f, 0.25f};
    r.cell = {3, -4};
    r.items = {1, 2, 3};
    return r;
}

const std::string& Key() {
    static const std::string key = LocalData::GetKey("ProfileRecord");
    return key;
}

// A new process on this or another device: nothing cached, the mark worked out afresh.
void Restart(const std::string& deviceId) {
    LocalData::Reset();
    ProfileRecord::ClearCache();
    // The new id takes effect because LocalData works out the mark on first use after Reset, not
    // within Reset itself.
    SystemInfo::SetDeviceUniqueIdentifier(deviceId);
}

class PersistenceLocalData : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // The record's cache outlives a single test; without this a record left by an earlier test
        // could answer in place of the empty store.
        ProfileRecord::ClearCache();
    }
    void TearDown() override {
        ProfileRecord::ClearCache();
        PersistenceTest::TearDown();
    }
};

TEST_F(PersistenceLocalData, KeysAreDAndFifteenUpperHexDigitsOfTheMd5) {
    // MD5("TalvaneProfileRecord") = 70f3b171178e9265bce7d81cdee07fe7
    EXPECT_EQ(LocalData::GetKey("ProfileRecord"), "D70F3B171178E926");
    auto isUpperHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    for (const char* name : {"", "HeroStatDatas", "a much longer class name than usual"}) {
        const std::string key = LocalData::GetKey(name);
        ASSERT_EQ(key.size(), 16u) << key;
        EXPECT_EQ(key[0], 'D') << key;
        EXPECT_TRUE(std::all_of(key.begin() + 1, key.end(), isUpperHex)) << key;
    }
}

TEST_F(PersistenceLocalData, PlainSaveStoresTheJsonText) {
    LocalData::Save(Sample(), false);
    EXPECT_EQ(PlayerPrefs::GetString(Key(), ""),
              R"({"cell":{"x":"3","y":"-4"},"items":[1,2,3],"level":7,"name":"勇者 hero",)"
              R"("spawn":{"x":1.5,"y":-2.0,"z":0.25}})");
    EXPECT_EQ(LocalData::Load<ProfileRecord>(false), Sample());
}

TEST_F(PersistenceLocalData, EncipheredSaveIsBase64WithTheDeviceMarkInside) {
    LocalData::Save(Sample(), true);
    const std::string stored = PlayerPrefs::GetString(Key(), "");
    const std::string& mark = LocalData::uid();
    ASSERT_EQ(mark.size(), LocalData::UID_LENGTH);
    // The mark sits two thirds of the way into the base64 text, rounded down by dividing first: 20
    // characters give 20 / 3 * 2 = 12, where 20 * 2 / 3 would give 13. The 5 taken off is the
    // mark's own length.
    const std::size_t at = (stored.size() - 5) / 3 * 2;
    EXPECT_EQ(stored.substr(at, 5), mark);
    const std::string base64 = stored.substr(0, at) + stored.substr(at + 5);
    EXPECT_EQ(at, base64.size() / 3 * 2);
    EXPECT_EQ(Talvane::Security::Decrypt(base64), Talvane::JsonWrapper::ToJson(Sample()));

    Restart("device-A");
    LogCapture log;
    EXPECT_EQ(LocalData::Load<ProfileRecord>(true), Sample());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << Dump(log);
}

TEST_F(PersistenceLocalData, TheMarkComesFromTheDeviceIdOrUnsupported) {
    SystemInfo::SetDeviceUniqueIdentifier("n/a");
    LocalData::Reset();
    // Comparing with a second Encrypt call relies on equal input giving equal output, as does a
    // device that recognises its own mark after a restart.
    EXPECT_EQ(LocalData::uid(), Talvane::Security::Encrypt("unsupported").substr(0, 5));
    SystemInfo::SetDeviceUniqueIdentifier("device-B");
    LocalData::Reset();
    EXPECT_EQ(LocalData::uid(), Talvane::Security::Encrypt("device-B").substr(0, 5));
}

TEST_F(PersistenceLocalData, AnotherDevicesMarkCountsAsAbsent) {
    LocalData::Save(Sample(), true);
    const std::string stored = PlayerPrefs::GetString(Key(), "");
    Restart("device-B");
    // The first five characters for two ids could coincide, and the value would then not count as
    // foreign, so the test stops here if they do.
    ASSERT_NE(LocalData::uid(), Talvane::Security::Encrypt("device-A").substr(0, 5));

    LogCapture log;
    EXPECT_FALSE(LocalData::Load<ProfileRecord>(true).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << Dump(log);

    const ProfileRecord& fresh = ProfileRecord::Load();
    EXPECT_EQ(fresh, ProfileRecord{});
    // LocalData passes over the foreign value silently, but ProfileRecord::Load hands out defaults
    // in its place and has to say so once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, Key()), 1u) << Dump(log);
    EXPECT_EQ(PlayerPrefs::GetString(Key(), ""), stored);
}

TEST_F(PersistenceLocalData, ShortOrAbsentValuesGiveNone) {
    EXPECT_FALSE(LocalData::LoadWithId(Key()).has_value());
    PlayerPrefs::SetString(Key(), LocalData::uid());  // exactly the mark: too short to hold anything
    EXPECT_FALSE(LocalData::LoadWithId(Key()).has_value());
    // One character gives 1 / 3 * 2 = 0, so the mark goes in front, and six stored characters are
    // enough to hold a value.
    LocalData::SaveWithId(Key(), "x");
    EXPECT_EQ(LocalData::LoadWithId(Key()), "x");
}

TEST_F(PersistenceLocalData, TheCacheAnswersWithoutReadingTheStore) {
    LocalData::Save(Sample(), true);
    PlayerPrefs::SetString(Key(), "overwritten behind our back");
    EXPECT_EQ(LocalData::Load<ProfileRecord>(true), Sample());
    Restart("device-A");
    LogCapture log;
    // With 27 characters stored, the mark is looked for at (27 - 5) / 3 * 2 = 14. The five
    // characters there end in a space, which base64 text does not contain, so they cannot match a
    // mark.
    EXPECT_FALSE(LocalData::Load<ProfileRecord>(true).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a value without our mark is foreign, not corrupt\n" << Dump(log);
}

TEST_F(PersistenceLocalData, CorruptValuesLogOnceNamingTheKeyAndStayStored) {
    struct Case {
        const char* what;
        std::string inner;  // what goes inside the mark
    };
    // Each value gets past the mark check and fails at a later point: base64 decoding, whole
    // cipher blocks, JSON syntax, the type of a field, or the object form that a cell needs.
    const Case cases[] = {
        {"not base64", "!!!not*base64!!!"},
        {"partial cipher block", Talvane::Base64Encode(Talvane::Bytes(20, 3))},
        {"not json", Talvane::Security::Encrypt("level seven")},
        {"mismatching json", Talvane::Security::Encrypt(R"({"level":"seven"})")},
        {"wrong engine token", Talvane::Security::Encrypt(R"({"cell":[3,4]})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart("device-A");
        LocalData::SaveWithId(Key(), c.inner);
        const std::string stored = PlayerPrefs::GetString(Key(), "");
        LogCapture log;
        EXPECT_FALSE(LocalData::Load<ProfileRecord>(true).has_value());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << Dump(log);
        EXPECT_EQ(log.Count(LogLevel::Error, Key()), 1u) << Dump(log);
        EXPECT_EQ(PlayerPrefs::GetString(Key(), ""), stored);

        log.Clear();
        // The fallback to defaults must not add a second line for a value whose failure is already
        // logged, so the count stays at one.
        EXPECT_EQ(ProfileRecord::Load(), ProfileRecord{});
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << Dump(log);
        EXPECT_EQ(PlayerPrefs::GetString(Key(), ""), stored);
    }
    // Unenciphered text that does not match.
    PlayerPrefs::SetString(Key(), R"({"items":[1,"two"]})");
    LogCapture log;
    EXPECT_FALSE(LocalData::Load<ProfileRecord>(false).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, Key()), 1u) << Dump(log);
    // level, name, spawn and cell are absent from this text and come before items in ReadJson. If
    // an absent key were a failure, reading would stop at level and not reach items.
    EXPECT_EQ(log.Count(LogLevel::Error, "items"), 1u) << Dump(log);
}

TEST_F(PersistenceLocalData, BaseDataSavesLoadsAndKeepsOneCachedInstance) {
    LogCapture log;
    ProfileRecord& first = ProfileRecord::Cache();
    EXPECT_EQ(first, ProfileRecord{});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing stored is not an error\n" << Dump(log);

    first.level = 12;
    first.items = {4};
    first.Save();
    EXPECT_EQ(&ProfileRecord::Cache(), &first) << "the cached instance is kept, not replaced";
    EXPECT_EQ(ProfileRecord::Cache().level, 12);

    // Saving another instance copies its values into the cached one, so references handed out
    // earlier, such as first, see them.
    Sample().Save();
    EXPECT_EQ(first, Sample());

    // The cached instance is dropped here, so first must not be used after this line.
    Restart("device-A");
    EXPECT_EQ(ProfileRecord::Cache(), Sample());
}

}  // namespace
