// PlayerPrefs on the in-memory store and on scripted stores: kinds, keys,
// what a commit sends, and how failures are reported.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

using engine::CommitMode;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PrefBatch;
using engine::PrefMap;
using engine::PrefValue;
using prefs_test::BitsOf;
using prefs_test::FloatFromBits;
using prefs_test::PrefsTest;

// ---------------------------------------------------------------- kinds

enum class Kind { None, Int, Float, String };

// Kind::None writes nothing, which gives the table below a row for a missing key. The written
// values 42, 1.5f and "written" all differ from the defaults 7, 2.5f and "fallback" that the test
// reads with, so a returned default cannot pass for a stored value.
void WriteAs(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::None:
            break;
        case Kind::Int:
            PlayerPrefs::SetInt(key, 42);
            break;
        case Kind::Float:
            PlayerPrefs::SetFloat(key, 1.5f);
            break;
        case Kind::String:
            PlayerPrefs::SetString(key, "written");
            break;
    }
}

using PrefsKinds = PrefsTest;

// One key is written as one kind and then read through all three getters. A getter of another kind
// must hand back the caller's default instead of converting: an int 42 read as a float gives 2.5f,
// not 42.0f.
TEST_F(PrefsKinds, ReadsGiveTheWrittenValueOnlyForTheSameKind) {
    struct Case {
        Kind written;
        int asInt;             // GetInt(key, 7)
        float asFloat;         // GetFloat(key, 2.5f)
        const char* asString;  // GetString(key, "fallback")
    };
    const Case cases[] = {
        {Kind::None, 7, 2.5f, "fallback"},
        {Kind::Int, 42, 2.5f, "fallback"},
        {Kind::Float, 7, 1.5f, "fallback"},
        {Kind::String, 7, 2.5f, "written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.written));
        // Clearing first keeps the rows independent: HasKey and the getters then answer for this
        // row's write alone.
        PlayerPrefs::DeleteAll();
        WriteAs(c.written, "k");
        EXPECT_EQ(PlayerPrefs::HasKey("k"), c.written != Kind::None);
        EXPECT_EQ(PlayerPrefs::GetInt("k", 7), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString("k", "fallback"), c.asString);
    }
    // The implicit defaults.
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    // Compared as bits because -0.0f == 0.0f holds, so a plain comparison would accept a negative
    // zero as the default.
    EXPECT_EQ(BitsOf(PlayerPrefs::GetFloat("missing")), BitsOf(0.0f));
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

// A key holds one value of one kind. After SetInt the float is gone and GetFloat falls back to
// -1.0f; after SetString the int is gone in the same way.
TEST_F(PrefsKinds, AWriteOfAnotherKindReplacesTheKind) {
    PlayerPrefs::SetFloat("a", 1.5f);
    PlayerPrefs::SetInt("a", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("a", -1.0f), -1.0f);
    PlayerPrefs::SetString("a", "s");
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "s");
}

// Values are built from bit patterns and compared as bit patterns, since a NaN never equals itself
// and the two zeros equal each other under ==.
TEST_F(PrefsKinds, FloatsKeepEveryBit) {
    for (std::uint32_t bits : prefs_test::kFloatBits) {
        SCOPED_TRACE(bits);
        PlayerPrefs::SetFloat("f", FloatFromBits(bits));
        EXPECT_EQ(BitsOf(PlayerPrefs::GetFloat("f", 9.0f)), bits);
    }
}

// ---------------------------------------------------------------- keys

using PrefsKeys = PrefsTest;

TEST_F(PrefsKeys, DeleteKeyRemovesOneKeyAndDeleteAllRemovesEvery) {
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 2.0f);
    PlayerPrefs::SetString("s", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));  // an empty string is still a value

    PlayerPrefs::DeleteKey("f");
    // Deleting a key that does not exist must do nothing; the checks below confirm that "i" and
    // "s" are still there.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 5.0f), 5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));

    PlayerPrefs::DeleteAll();
    for (const char* key : {"i", "f", "s"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // The store must stay usable after DeleteAll, including for a key that was just removed.
    PlayerPrefs::SetInt("i", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 4);
}

TEST_F(PrefsKeys, KeysAreExactByteStrings) {
    // The explicit length 3 keeps the bytes after the embedded NUL. Built from a plain literal,
    // both of those strings would stop at the NUL and become a second and third "a".
    const std::string keys[] = {"", "a", "A", "a ", std::string("a\0b", 3), std::string("a\0c", 3), "键"};
    int n = 0;
    // The keys get the numbers 0 to 6 in order. If the store folded case, trimmed the space or cut
    // at a NUL, two keys would share a slot, the later write would win, and the earlier key would
    // read back the wrong number.
    for (const std::string& key : keys) PlayerPrefs::SetInt(key, n++);
    n = 0;
    for (const std::string& key : keys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), n++) << n;
}

// ---------------------------------------------------------------- commits

// A store that records what reaches it and can be told to fail.
struct Script {
    std::vector<PrefMap> committed;                                 // the store's contents after each commit
    // An entry here carries just the deleteAll flag. The keys of the same commit are in writes at
    // the same index.
    std::vector<PrefBatch> batches;                                 // copied without the pointers
    std::vector<std::vector<std::pair<std::string, bool>>> writes;  // key, deleted
    std::vector<CommitMode> modes;
    // Counts successful calls to Flush alone; a durable Commit is recorded in modes instead.
    int flushes = 0;
    // Makes both Commit and Flush return false until it is cleared, so a test can start and end an
    // outage.
    bool fail = false;
    bool failLoad = false;
    bool throwOnCommit = false;
    // What Load hands out and what Commit then changes, so it plays the part of the file on disk.
    PrefMap stored;
    std::vector<std::string> unreadable;  // keys the store says it could not read
};

// The state lives in a Script shared with the test, because the backend itself is handed over to
// PlayerPrefs. The test can steer it while it is installed and still inspect the Script after
// Close.
class ScriptedBackend final : public engine::PreferenceBackend {
public:
    ScriptedBackend(std::shared_ptr<Script> script, bool persistent) : s_(std::move(script)), persistent_(persistent) {}
    bool Load(PrefMap& out, std::string& error) override {
        if (s_->failLoad) {
            error = "scripted load failure";
            return false;
        }
        out = s_->stored;
        return true;
    }
    std::vector<std::string> UnreadableKeys() const override { return s_->unreadable; }
    bool Commit(const PrefBatch& batch, CommitMode mode, std::string& error) override {
        // Checked before anything else, so a throwing commit leaves the Script as it was.
        if (s_->throwOnCommit) throw std::runtime_error("scripted throw");
        // Failing before the first change makes a scripted commit all or nothing: stored and the
        // record vectors stay untouched.
        if (s_->fail) {
            error = "scripted write failure";
            return false;
        }
        // The clear comes before the writes of the same batch; the other way round it would wipe
        // values set after DeleteAll.
        if (batch.deleteAll) s_->stored.clear();
        std::vector<std::pair<std::string, bool>> writes;
        for (const auto& w : batch.writes) {
            // A null value pointer means the key is to be deleted. Key and flag are copied out
            // because the batch holds pointers to them, and the Script outlasts this call.
            writes.emplace_back(*w.key, w.value == nullptr);
            if (w.value != nullptr) {
                s_->stored[*w.key] = *w.value;
            } else {
                s_->stored.erase(*w.key);
            }
        }
        // Sorted by key so that tests can compare with a fixed list, whatever order the batch
        // arrived in.
        std::sort(writes.begin(), writes.end());
        PrefBatch copy;
        copy.deleteAll = batch.deleteAll;
        // The four vectors grow together, once per successful commit, so index i means the same
        // commit in batches, writes, modes and committed.
        s_->batches.push_back(copy);
        s_->writes.push_back(writes);
        s_->modes.push_back(mode);
        s_->committed.push_back(s_->stored);
        return true;
    }
    // Fails along with Commit under the same flag, and counts a flush only when it succeeds.
    bool Flush(std::string& error) override {
        if (s_->fail) {
            error = "scripted flush failure";
            return false;
        }
        ++s_->flushes;
        return true;
    }
    bool IsPersistent() const override { return persistent_; }
    std::string Describe() const override { return "scripted-store"; }

private:
    std::shared_ptr<Script> s_;
    bool persistent_;
};

class PrefsCommit : public PrefsTest {
protected:
    // Puts a scripted store in place and returns its Script. The check is an EXPECT because a
    // fatal ASSERT can be used only in a function that returns void.
    std::shared_ptr<Script> Install(bool persistent = true, PrefMap stored = {}) {
        auto script = std::make_shared<Script>();
        // Must be filled before UseBackend, which loads the contents while installing the store.
        script->stored = std::move(stored);
        EXPECT_TRUE(PlayerPrefs::UseBackend(std::make_unique<ScriptedBackend>(script, persistent)));
        return script;
    }
    using Writes = std::vector<std::pair<std::string, bool>>;
};

TEST_F(PrefsCommit, OneBatchCarriesExactlyTheChangesSinceTheLastCommit) {
    auto script = Install(true, {{"old", PrefValue::Int(1)}, {"kept", PrefValue::Int(2)}});
    EXPECT_EQ(PlayerPrefs::GetInt("old"), 1);  // loaded at install

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetInt("a", 2);  // two writes, one change
    PlayerPrefs::DeleteKey("old");
    PlayerPrefs::Commit(CommitMode::Frame);
    ASSERT_EQ(script->batches.size(), 1u);
    // "a" was set twice but appears once, and the deletion of "old" travels in the same batch.
    // "kept" was not changed and so is absent.
    EXPECT_EQ(script->writes[0], (Writes{{"a", false}, {"b", false}, {"old", true}}));
    EXPECT_EQ(script->stored.at("a"), PrefValue::Int(2));
    EXPECT_EQ(script->modes[0], CommitMode::Frame);

    // Nothing changed, or only rewritten with the same value: no transaction.
    PlayerPrefs::Commit(CommitMode::Frame);
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::Commit(CommitMode::Frame);
    EXPECT_EQ(script->batches.size(), 1u);

    PlayerPrefs::SetInt("a", 3);
    // Save commits like a durable Commit, as the recorded mode shows.
    PlayerPrefs::Save();
    ASSERT_EQ(script->batches.size(), 2u);
    EXPECT_EQ(script->writes[1], (Writes{{"a", false}}));
    EXPECT_EQ(script->modes[1], CommitMode::Durable);

    // DeleteAll clears the store first; later writes in the same frame survive it.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 9);
    PlayerPrefs::Commit(CommitMode::Frame);
    ASSERT_EQ(script->batches.size(), 3u);
    EXPECT_TRUE(script->batches[2].deleteAll);
    // "a", "b" and "kept" went with the clear, although no separate deletion was sent for them;
    // "c" was written after it.
    EXPECT_EQ(script->stored, (PrefMap{{"c", PrefValue::Int(9)}}));
}

// Two kinds of protected key are covered: "broken", which the store itself reports as unreadable,
// and "count", which is an int that the game reads as a string. Writes to both are held back until
// the game deletes the key.
TEST_F(PrefsCommit, ValuesThatCouldNotBeReadAreNeverSentOverButMayBeDeleted) {
    auto script = std::make_shared<Script>();
    script->stored = {{"count", PrefValue::Int(4)}, {"mine", PrefValue::Int(1)}};
    script->unreadable = {"broken"};
    ASSERT_TRUE(PlayerPrefs::UseBackend(std::make_unique<ScriptedBackend>(script, true)));
    // Starts after the install, so messages from loading do not enter the counts.
    LogCapture log;

    // This mismatched read logs the one error and is what makes the later SetString on "count" be
    // refused.
    EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");  // stored as an int
    EXPECT_FALSE(PlayerPrefs::HasKey("broken"));
    PlayerPrefs::SetString("count", "four");
    PlayerPrefs::SetInt("broken", 2);
    PlayerPrefs::SetInt("mine", 2);
    PlayerPrefs::SetFloat("mine", 0.5f);  // written this session: the game's own to re-kind
    EXPECT_EQ(PlayerPrefs::GetInt("mine", -1), -1);
    PlayerPrefs::Commit(CommitMode::Frame);
    ASSERT_EQ(script->writes.size(), 1u);
    // Three keys were set but just "mine" is sent; the other two writes were dropped.
    EXPECT_EQ(script->writes[0], (Writes{{"mine", false}}));
    // The single error comes from the mismatched "count". Neither refused write adds an error of
    // its own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << prefs_test::Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, "'count'"), 1u);

    // A deletion counts as intent and lifts the protection. It has to reach the store even though
    // HasKey says the key is absent, because the store still holds something under it.
    PlayerPrefs::DeleteKey("broken");
    PlayerPrefs::DeleteKey("count");
    PlayerPrefs::SetString("count", "four");
    PlayerPrefs::Commit(CommitMode::Frame);
    ASSERT_EQ(script->writes.size(), 2u);
    // Deleting "count" and setting it again becomes one plain write, while "broken" is sent as a
    // deletion.
    EXPECT_EQ(script->writes[1], (Writes{{"broken", true}, {"count", false}}));
    EXPECT_EQ(script->stored.at("count"), PrefValue::String("four"));
}

TEST_F(PrefsCommit, DurableCommitMakesEarlierFrameCommitsDurable) {
    auto script = Install();
    PlayerPrefs::Commit(CommitMode::Durable);
    EXPECT_EQ(script->flushes, 0);  // nothing was ever written

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Commit(CommitMode::Frame);
    PlayerPrefs::Commit(CommitMode::Durable);
    PlayerPrefs::Commit(CommitMode::Durable);
    // The first durable commit has no changes but an earlier Frame commit to secure, so it
    // flushes. The second finds nothing left to secure.
    EXPECT_EQ(script->flushes, 1);
    EXPECT_EQ(script->batches.size(), 1u);

    // A durable commit with writes needs no separate flush afterwards.
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Commit(CommitMode::Durable);
    PlayerPrefs::Commit(CommitMode::Durable);
    EXPECT_EQ(script->flushes, 1);
}

TEST_F(PrefsCommit, AFailingStoreIsReportedOncePerOutageAndRetried) {
    auto script = Install();
    LogCapture log;
    script->fail = true;
    PlayerPrefs::SetInt("a", 1);
    for (int frame = 0; frame < 5; ++frame) {
        PlayerPrefs::Commit(CommitMode::Frame);
        // A change in the middle of the outage must neither trigger a second error nor get lost.
        if (frame == 2) PlayerPrefs::SetString("b", "late");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "scripted-store"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "scripted write failure"), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_NE(PlayerPrefs::StatusText().find("scripted write failure"), std::string::npos);
    EXPECT_TRUE(script->batches.empty());

    script->fail = false;
    PlayerPrefs::Commit(CommitMode::Frame);
    ASSERT_EQ(script->batches.size(), 1u);
    // The first commit that succeeds carries everything held back: "a" from before the outage and
    // "b" from during it.
    EXPECT_EQ(script->writes[0], (Writes{{"a", false}, {"b", false}}));
    EXPECT_EQ(log.Count(LogLevel::Info, "works again"), 1u);
    EXPECT_EQ(PlayerPrefs::StatusText().find("failed"), std::string::npos);

    // A new outage is news again.
    script->fail = true;
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Commit(CommitMode::Frame);
    // Still the same outage, so a durable attempt adds no error: one from the first outage and one
    // from this one make 2.
    PlayerPrefs::Commit(CommitMode::Durable);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(PrefsCommit, CloseCommitsDurablyAndLeavesAnEmptyMemoryStore) {
    auto script = Install();
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    PlayerPrefs::Close();
    // Comparing the whole vector also proves that Close committed exactly once.
    ASSERT_EQ(script->modes, std::vector<CommitMode>{CommitMode::Durable});
    EXPECT_EQ(script->stored.at("a"), PrefValue::Int(1));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_NE(PlayerPrefs::StatusText().find("in memory"), std::string::npos);
}

TEST_F(PrefsCommit, AStoreThatCannotLoadLeavesTheGameInMemory) {
    struct Case {
        const char* name;
        bool giveStore;
        const char* reason;
    };
    for (const Case& c : {Case{"load fails", true, "scripted load failure"}, Case{"no store", false, "no store"}}) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row keeps the count of one error from including the previous
        // row's.
        LogCapture log;
        auto script = std::make_shared<Script>();
        script->failLoad = true;
        std::unique_ptr<engine::PreferenceBackend> store;
        // In the "no store" row the pointer stays null, and UseBackend must refuse that just as it
        // refuses a failed load.
        if (c.giveStore) store = std::make_unique<ScriptedBackend>(script, true);
        EXPECT_FALSE(PlayerPrefs::UseBackend(std::move(store)));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1u);
        EXPECT_FALSE(PlayerPrefs::IsPersistent());
        EXPECT_NE(PlayerPrefs::StatusText().find("in memory"), std::string::npos);
        EXPECT_NE(PlayerPrefs::StatusText().find(c.reason), std::string::npos);
        // After the refusal, writes and commits must keep working against memory.
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::Commit(CommitMode::Frame);
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    }
}

TEST_F(PrefsCommit, AThrowingStoreDoesNotReachTheGame) {
    auto script = Install();
    script->throwOnCommit = true;
    LogCapture log;
    PlayerPrefs::SetInt("a", 1);
    EXPECT_NO_THROW(PlayerPrefs::Commit(CommitMode::Frame));
    // "a" is still unsaved, so Close meets the same exception and must contain it too.
    EXPECT_NO_THROW(PlayerPrefs::Close());
    EXPECT_GE(log.Count(LogLevel::Error, "scripted throw"), 1u);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
}

// ---------------------------------------------------------------- misuse

using PrefsMisuse = PrefsTest;

TEST_F(PrefsMisuse, CallsFromAnotherThreadAreRefused) {
    PlayerPrefs::SetInt("shared", 5);
    LogCapture log;
    // Both start with values the worker should not leave behind, 0 instead of -3 and true instead
    // of false, so the checks also show that the worker's reads really ran.
    int seen = 0;
    bool had = true;
    std::thread worker([&] {
        PlayerPrefs::SetInt("from-worker", 1);
        PlayerPrefs::DeleteAll();
        seen = PlayerPrefs::GetInt("shared", -3);
        had = PlayerPrefs::HasKey("shared");
    });
    // The join orders the worker's writes to seen and had before the reads below; without it those
    // plain variables would be a data race.
    worker.join();
    EXPECT_EQ(seen, -3);
    EXPECT_FALSE(had);
    EXPECT_FALSE(PlayerPrefs::HasKey("from-worker"));
    EXPECT_EQ(PlayerPrefs::GetInt("shared"), 5);
    // Four refused calls on the worker, but one report.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "main thread"), 1u);
}

TEST_F(PrefsMisuse, OversizedKeysAndStringsAreRefusedAndTheOldValueStays) {
    PlayerPrefs::SetString("s", "old");
    LogCapture log;
    // One byte over the limit, the smallest length that must be refused.
    PlayerPrefs::SetString("s", std::string(PlayerPrefs::kMaxStringBytes + 1, 'x'));
    const std::string longKey(PlayerPrefs::kMaxKeyBytes + 1, 'k');
    PlayerPrefs::SetInt(longKey, 1);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "old");
    EXPECT_FALSE(PlayerPrefs::HasKey(longKey));
    // One error for the string and one for the key. Asking HasKey about the oversized key adds
    // none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // Right at the limits is fine.
    const std::string maxKey(PlayerPrefs::kMaxKeyBytes, 'k');
    // Key and string are both at their exact limits in a single write.
    PlayerPrefs::SetString(maxKey, std::string(PlayerPrefs::kMaxStringBytes, 'y'));
    EXPECT_EQ(PlayerPrefs::GetString(maxKey).size(), PlayerPrefs::kMaxStringBytes);
}

}  // namespace
