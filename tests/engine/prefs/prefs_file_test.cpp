// PlayerPrefs on a real SQLite file: what survives a reopen, what a failed
// commit leaves behind, and files the game must refuse without touching.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

using engine::CommitMode;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using prefs_test::BitsOf;
using prefs_test::ExecSql;
using prefs_test::Exists;
using prefs_test::FloatFromBits;
using prefs_test::QueryText;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

// String concatenation here trips a false -Wrestrict in g++ 12; StrFormat does not.
std::string FloatKey(std::uint32_t bits) { return engine::StrFormat("f%08x", bits); }

bool Contains(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// Gives each test its own folder and a path for a file that does not exist yet. The test body
// decides who creates that file: the game, raw SQL or raw bytes.
class PrefsFile : public prefs_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with an unusable folder.
        ASSERT_TRUE(dir_.ok());
        path_ = dir_.File("prefs.db");
    }
    TempDir dir_;
    std::string path_;
};

// ---------------------------------------------------------------- round trips

TEST_F(PrefsFile, EveryKindSurvivesCloseAndReopen) {
    const std::string longText(200 * 1024, 'q');  // spans overflow pages
    // Covers both ends of the int range, an empty key and a key with an embedded NUL, which needs
    // its length spelled out to survive construction.
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"", 17}, {std::string("n\0ul", 4), 23}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},      {"plain", "hello"}, {"中文", "突破 ünïcødé ✓"}, {"nul", std::string("a\0b\0", 4)},
        {"long", longText},
    };

    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    EXPECT_TRUE(Contains(PlayerPrefs::StatusText(), path_));
    for (const auto& [key, v] : ints) PlayerPrefs::SetInt(key, v);
    // The key is derived from the bit pattern, so every float gets a key of its own and the second
    // loop can find it again.
    for (std::uint32_t bits : prefs_test::kFloatBits) PlayerPrefs::SetFloat(FloatKey(bits), FloatFromBits(bits));
    for (const auto& [key, v] : strings) PlayerPrefs::SetString(key, v);
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::SetString("rekinded", "x");
    PlayerPrefs::Commit(CommitMode::Frame);
    // Changed after the last explicit commit: Close must save these.
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetFloat("rekinded", 0.25f);
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    for (const auto& [key, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(key, 5), v) << key;
    for (std::uint32_t bits : prefs_test::kFloatBits) {
        EXPECT_EQ(BitsOf(PlayerPrefs::GetFloat(FloatKey(bits), 5.0f)), bits) << bits;
    }
    for (const auto& [key, v] : strings) EXPECT_EQ(PlayerPrefs::GetString(key, "?"), v) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetString("rekinded", "default"), "default");
    // The new kind must replace the stored one in the file as well. The read as a string just
    // above gets its default, and the float is intact.
    EXPECT_EQ(PlayerPrefs::GetFloat("rekinded"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("plain", 5), 5);  // kinds survive too

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Close();
    // Counted by a separate query on the closed file: the DeleteAll and the one later write both
    // arrived, and no old row was left.
    EXPECT_EQ(QueryText(path_, "SELECT count(*) FROM prefs"), "1");
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("zero"));
}

TEST_F(PrefsFile, OpeningAnotherStoreSavesAndClosesTheCurrentFile) {
    const std::string other = dir_.File("other.db");
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    PlayerPrefs::SetInt("a", 1);
    // No commit or Close comes before this, so switching files has to save "a" itself.
    ASSERT_TRUE(PlayerPrefs::OpenFile(other));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::UseMemoryStore();
    EXPECT_FALSE(PlayerPrefs::IsPersistent());

    // Both files are closed: plain SQLite can read them.
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'a'"), "1");
    EXPECT_EQ(QueryText(other, "SELECT value FROM prefs WHERE key = 'b'"), "2");
    // WAL mode is recorded in the database file, so a later connection still reports it.
    EXPECT_EQ(QueryText(path_, "PRAGMA journal_mode"), "wal");
}

TEST_F(PrefsFile, RowsItCannotReadAreKeptAsTheyAreWithOneWarningNamingThem) {
    // The value column has no declared type, so SQLite keeps each value's type as inserted:
    // 'seven' stays text and 1.5 stays real. The five bad rows are an unknown kind, text where an
    // int belongs, an int beyond 2147483647, a negative float pattern, and a float stored as a
    // real instead of as its integer bit pattern.
    ASSERT_EQ(ExecSql(path_,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)"
                      " WITHOUT ROWID;"
                      "INSERT INTO prefs VALUES ('good', 'int', 5), ('s', 'string', 'ok'),"
                      " ('f', 'float', 1069547520),"  // 1.5f
                      " ('bool', 'bool', 1), ('text-int', 'int', 'seven'), ('wide-int', 'int', 9999999999),"
                      " ('neg-float', 'float', -1), ('real-float', 'float', 1.5);"),
              "");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // All bad rows share one warning, which has to give their number and name each key.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "5 unreadable"), 1u);
    for (const char* key : {"'bool'", "'text-int'", "'wide-int'", "'neg-float'", "'real-float'"}) {
        EXPECT_EQ(log.Count(LogLevel::Warning, key), 1u) << key << "\n" << prefs_test::Dump(log);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "ok");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    for (const char* key : {"bool", "text-int", "wide-int", "neg-float", "real-float"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    // A row the game cannot read is not written over with what it took for the default...
    PlayerPrefs::SetInt("bool", 1);
    PlayerPrefs::SetFloat("real-float", 2.0f);
    PlayerPrefs::Close();
    // The refused SetInt would have stored the value 1 as well, so it is the kind column that
    // shows the row was left alone.
    EXPECT_EQ(QueryText(path_, "SELECT kind || ':' || value FROM prefs WHERE key = 'bool'"), "bool:1");
    EXPECT_EQ(QueryText(path_, "SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'real-float'"),
              "real:1.5");

    // ...unless the game deletes it on purpose.
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    // Deleting first is what allows the SetInt that follows to replace the row.
    PlayerPrefs::DeleteKey("bool");
    PlayerPrefs::SetInt("bool", 1);
    PlayerPrefs::DeleteKey("text-int");
    PlayerPrefs::Close();
    EXPECT_EQ(QueryText(path_, "SELECT kind || ':' || value FROM prefs WHERE key = 'bool'"), "int:1");
    EXPECT_EQ(QueryText(path_, "SELECT count(*) FROM prefs WHERE key = 'text-int'"), "0");
}

// Covers a stored value asked for as the wrong kind. The read gives the default, and a game that
// then saves a value based on that default would destroy the real one, so such writes are refused.
TEST_F(PrefsFile, AStoredValueReadAsAnotherKindIsLoggedOnceAndKept) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    PlayerPrefs::SetInt("gold", 120);
    PlayerPrefs::SetString("name", "hero");
    PlayerPrefs::SetFloat("volume", 0.5f);
    // Closing and reopening matters here: a value written in the current session may change kind
    // freely, while one loaded from the file may not.
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetFloat("gold", 0.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("gold", 0.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("name", 3), 3);
    // Three mismatched reads on two keys give two errors, one per key.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << prefs_test::Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, "'gold' holds an int but was read as a float"), 1u) << prefs_test::Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, "'name' holds a string but was read as an int"), 1u) << prefs_test::Dump(log);

    // What the game would save over them is refused; the stored kind still reads.
    PlayerPrefs::SetFloat("gold", 50.0f);
    PlayerPrefs::SetInt("name", 1);
    // Reading with the stored kind still works after the mismatch and the refused write, so the
    // value in memory was not touched either.
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "hero");
    // A key read with its own kind stays writable.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    // Shows that the refusal is per key: "volume" was loaded from the same file but not misread,
    // and its write reaches the file.
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::Close();
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "refused writes are not news again";

    EXPECT_EQ(QueryText(path_, "SELECT kind || ':' || value FROM prefs WHERE key = 'gold'"), "int:120");
    EXPECT_EQ(QueryText(path_, "SELECT kind || ':' || value FROM prefs WHERE key = 'name'"), "string:hero");
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    // The next session reports it again, once.
    LogCapture next;
    PlayerPrefs::GetFloat("gold");
    PlayerPrefs::GetFloat("gold");
    EXPECT_EQ(next.Count(LogLevel::Error, "'gold'"), 1u);
    PlayerPrefs::Close();
}

// ---------------------------------------------------------------- failed commits

// Caps the size of files this process may write, as a full disk would.
class FileSizeCap {
public:
    // The signal is ignored before the limit drops, because SIGXFSZ ends the process by default.
    // Only the soft limit is lowered, which lets an unprivileged process raise it again up to the
    // unchanged hard limit.
    explicit FileSizeCap(rlim_t bytes) {
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of killing us
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit capped = old_;
        capped.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeCap() { Lift(); }
    bool active() const { return active_; }
    // Undoes the cap first and the signal handler second, so there is no moment with the cap in
    // force and the default action back. Resetting active_ and oldHandler_ makes a second call do
    // nothing, which lets the destructor call it unconditionally.
    void Lift() {
        if (active_) setrlimit(RLIMIT_FSIZE, &old_);
        active_ = false;
        if (oldHandler_ != SIG_ERR) signal(SIGXFSZ, oldHandler_);
        oldHandler_ = SIG_ERR;
    }

private:
    rlimit old_{};
    bool active_ = false;
    // SIG_ERR doubles as "nothing to restore": it is the value before setup, after Lift, and when
    // signal() itself failed.
    void (*oldHandler_)(int) = SIG_ERR;
};

// 65536 bytes. One 6000-byte value fits below it, but the 40 values of ACommitLandsWhole need at
// least 240000.
constexpr rlim_t kCap = 64 * 1024;
const std::string kBig(2 * 1024 * 1024, 'B');  // far more than kCap

TEST_F(PrefsFile, ACommitLandsWhole) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Commit(CommitMode::Frame);

    // Each write fits under the cap on its own; all of them together do not.
    for (int i = 0; i < 40; ++i) PlayerPrefs::SetString(engine::StrFormat("k%d", i), std::string(6000, 'k'));
    LogCapture log;
    std::string unsaved;
    {
        // The cap lasts for this block alone, so the SQL checks on the file afterwards run without
        // it.
        FileSizeCap cap(kCap);
        // Without a working cap the commits would succeed and the test would prove nothing, so it
        // stops here.
        ASSERT_TRUE(cap.active());
        PlayerPrefs::Commit(CommitMode::Frame);
        // Its durable commit fails too: the file keeps the last good commit, and the caller hears why.
        EXPECT_FALSE(PlayerPrefs::Close(&unsaved));
    }
    // "before" was already committed, so the changes reported as lost are exactly k0 to k39.
    EXPECT_TRUE(Contains(unsaved, "40 change(s)")) << unsaved;
    EXPECT_TRUE(Contains(unsaved, path_)) << unsaved;
    EXPECT_TRUE(Contains(unsaved, "disk full")) << unsaved;
    EXPECT_GE(log.Count(LogLevel::Error, "disk full"), 1u) << prefs_test::Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Warning, "unsaved"), 1u);
    // Some of the 40 rows would have fitted below the cap, yet none may be present: a commit that
    // fails partway leaves no trace.
    EXPECT_EQ(QueryText(path_, "SELECT group_concat(key) FROM prefs"), "before");
    EXPECT_EQ(QueryText(path_, "PRAGMA integrity_check"), "ok");
}

TEST_F(PrefsFile, AFailedCommitIsLoggedOnceKeptInMemoryAndRetried) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    LogCapture log;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("big", kBig);
    std::string statusWhileFailing;
    {
        FileSizeCap cap(kCap);
        ASSERT_TRUE(cap.active());
        // Ten frame commits and the Save below make eleven failed attempts, which must produce a
        // single error.
        for (int frame = 0; frame < 10; ++frame) PlayerPrefs::Commit(CommitMode::Frame);
        PlayerPrefs::Save();
        // Read inside the block, while the store is still failing; after the next good commit the
        // text no longer says so.
        statusWhileFailing = PlayerPrefs::StatusText();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << prefs_test::Dump(log);
    EXPECT_EQ(log.Count(LogLevel::Error, path_), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "disk full"), 1u);
    EXPECT_TRUE(Contains(statusWhileFailing, "failed")) << statusWhileFailing;
    EXPECT_EQ(PlayerPrefs::GetString("big"), kBig);

    // No value is set again before this. The commit succeeds with what memory kept from the failed
    // attempts.
    PlayerPrefs::Commit(CommitMode::Frame);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "works again"), 1u);
    EXPECT_FALSE(Contains(PlayerPrefs::StatusText(), "failed"));
    // Starts non-empty to show that a clean Close empties the string instead of leaving old text
    // in it.
    std::string unsaved = "untouched";
    EXPECT_TRUE(PlayerPrefs::Close(&unsaved));
    EXPECT_EQ(unsaved, "");
    ASSERT_TRUE(PlayerPrefs::OpenFile(path_));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("big"), kBig);
}

// ---------------------------------------------------------------- refused files

struct Refusal {
    // The defaults describe the opposite of a refusal, so a field that was not filled in makes
    // ExpectRefused fail instead of pass.
    bool opened = true;
    bool persistent = true;
    std::size_t errors = 0;
    std::string errorLine;
    std::string status;
};

// Gathers what an attempt to open shows to the outside: the result, the log and the status. It
// asserts nothing itself, so it can also run in a child process that sends the Refusal back as
// text.
Refusal TryOpen(const std::string& path) {
    LogCapture log;
    Refusal r;
    r.opened = PlayerPrefs::OpenFile(path);
    r.persistent = PlayerPrefs::IsPersistent();
    r.errors = log.Count(LogLevel::Error);
    for (const auto& e : log.entries()) {
        // Keeps the last error line. ExpectRefused demands exactly one error, so for a passing
        // case it is the only one.
        if (e.level == LogLevel::Error) r.errorLine = e.message;
    }
    r.status = PlayerPrefs::StatusText();
    return r;
}

// The contract for every refused file: not opened, not persistent, and one error on a single line
// that names both the path and the reason. The status must give the reason too, and say that the
// game is in memory.
void ExpectRefused(const Refusal& r, const std::string& path, const std::string& why) {
    EXPECT_FALSE(r.opened);
    EXPECT_FALSE(r.persistent);
    EXPECT_EQ(r.errors, 1u);
    EXPECT_EQ(r.errorLine.find('\n'), std::string::npos) << "one line: " << r.errorLine;
    EXPECT_EQ(r.status.find('\n'), std::string::npos) << "one line: " << r.status;
    EXPECT_TRUE(Contains(r.errorLine, path)) << r.errorLine;
    EXPECT_TRUE(Contains(r.errorLine, why)) << r.errorLine;
    EXPECT_TRUE(Contains(r.status, "in memory")) << r.status;
    EXPECT_TRUE(Contains(r.status, why)) << r.status;
}

// The game keeps playing on the memory store after a refusal.
void ExpectMemoryStoreWorks() {
    PlayerPrefs::SetInt("after-refusal", 3);
    PlayerPrefs::Commit(CommitMode::Frame);
    // The Frame commit above and this durable one both have to work without a file behind them.
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("after-refusal"), 3);
    PlayerPrefs::Close();
}

// WITHOUT ROWID matters to the index test below: index entries of such a table contain the primary
// key, so the key text also occurs in the index page.
std::string PrefsTableSql() {
    return "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;";
}

// Breaks the first page of the prefs table's tree so that reading it fails.
bool DamagePrefsTree(const std::string& path) {
    // A query result that is not a number turns into 0 here, which the range check below rejects.
    const int root = std::atoi(QueryText(path, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'").c_str());
    const int pageSize = std::atoi(QueryText(path, "PRAGMA page_size").c_str());
    std::string bytes = ReadBytes(path);
    // SQLite numbers pages from 1, so with 4096-byte pages root page 2 starts at byte 4096.
    const std::size_t at = static_cast<std::size_t>(root - 1) * static_cast<std::size_t>(pageSize);
    // Page 1 is ruled out because it holds the file header and the schema; damage there would test
    // a different failure. The check also comes before the offset is used, which matters because a
    // root of 0 would make it wrap around.
    if (root < 2 || pageSize <= 0 || at + 16 > bytes.size()) return false;
    // The overwritten bytes include the page's type byte, and 0x7f is not a valid B-tree page
    // type.
    for (std::size_t i = 0; i < 16; ++i) bytes[at + i] = '\x7f';
    return WriteBytes(path, bytes);
}

// Enough rows that the table's root page is an inner page.
bool DamagedFileFromSql(const std::string& path) {
    std::string fill = PrefsTableSql();
    for (int i = 0; i < 300; ++i) {
        fill +=
            engine::StrFormat("INSERT INTO prefs VALUES ('key%d', 'string', '%s');", i, std::string(200, 'v').c_str());
    }
    // Damage is attempted only if the SQL ran without an error message; a false result stops the
    // test at its setup check.
    return ExecSql(path, fill).empty() && DamagePrefsTree(path);
}

// An index whose entry no longer matches its row. The pages are all sound, so
// SQLite's quick check passes; only the full check sees it, and a read through
// the index misses the row.
bool IndexThatDisagreesWithItsTable(const std::string& path) {
    // The index on kind stores each row's kind together with its key, which gives every key a
    // second copy in the file. That copy is the one altered below.
    const std::string made = ExecSql(path, PrefsTableSql() +
                                               "INSERT INTO prefs VALUES ('player_resources_GOLD', 'float', 1120403456),"
                                               " ('volume', 'float', 1065353216), ('hero', 'int', 3);"
                                               "CREATE INDEX prefs_by_kind ON prefs (kind);");
    if (!made.empty()) return false;
    const int root = std::atoi(QueryText(path, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs_by_kind'").c_str());
    const int pageSize = std::atoi(QueryText(path, "PRAGMA page_size").c_str());
    std::string bytes = ReadBytes(path);
    const std::size_t begin = static_cast<std::size_t>(root - 1) * static_cast<std::size_t>(pageSize);
    // The whole index page has to lie inside the file, since the search below covers all of it.
    if (root < 2 || pageSize <= 0 || begin + static_cast<std::size_t>(pageSize) > bytes.size()) return false;
    // Starting at the index page skips any copy of the key stored earlier in the file; a match
    // past the end of the page is rejected below because it belongs to another page.
    const std::size_t at = bytes.find("player_resources_GOLD", begin);
    if (at == std::string::npos || at >= begin + static_cast<std::size_t>(pageSize)) return false;
    // The key is 21 characters long, so offset 20 is its final D. The length stays the same, and
    // the changed entry still sorts before 'volume', which keeps the page well formed.
    bytes[at + 20] = 'E';  // ..._GOLD becomes ..._GOLE in the index only
    // Confirms that the damage is of the intended sort: the quick check accepts the file and the
    // full check does not. Otherwise the setup counts as failed.
    return WriteBytes(path, bytes) && QueryText(path, "PRAGMA quick_check") == "ok" &&
           QueryText(path, "PRAGMA integrity_check") != "ok";
}

// The same damage to a file the game wrote itself (WAL mode).
bool DamagedFileFromGame(const std::string& path) {
    // The file is closed before it is damaged, because DamagePrefsTree reads and rewrites the main
    // file directly, past any open connection.
    if (!PlayerPrefs::OpenFile(path)) return false;
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString(engine::StrFormat("key%d", i), std::string(200, 'v'));
    PlayerPrefs::Close();
    return DamagePrefsTree(path);
}

TEST_F(PrefsFile, FilesThatAreNotOursAreRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        // Builds the file at the given path and returns false if it could not, so a broken setup
        // is not mistaken for a refusal.
        std::function<bool(const std::string&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"text file",
         [](const std::string& p) {
             // 200 times 23 characters make 4600 bytes, well beyond SQLite's 100-byte header, so
             // the file is turned down for its content and not for being too short.
             std::string text;
             for (int i = 0; i < 200; ++i) text += "volume=0.8\nname=player\n";
             return WriteBytes(p, text);
         },
         "not a database"},
        {"another program's database",
         [](const std::string& p) {
             // A sound SQLite database that has no prefs table at all; the next case has one with
             // other columns.
             return ExecSql(p,
                            "CREATE TABLE saves (slot INTEGER, data BLOB);"
                            "INSERT INTO saves VALUES (1, x'00ff');")
                 .empty();
         },
         "wrong schema"},
        {"prefs table of another shape",
         [](const std::string& p) { return ExecSql(p, "CREATE TABLE prefs (name TEXT, number REAL);").empty(); },
         "wrong schema"},
        {"newer schema version",
         [](const std::string& p) { return ExecSql(p, PrefsTableSql() + "PRAGMA user_version = 7;").empty(); },
         "schema version 7"},
        {"damaged tree page", DamagedFileFromSql, "corrupt"},
        {"damaged game file", DamagedFileFromGame, "corrupt"},
        {"index that disagrees with its table", IndexThatDisagreesWithItsTable, "missing from index prefs_by_kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.File(std::string(c.name) + ".db");
        ASSERT_TRUE(c.make(path));
        const std::string before = ReadBytes(path);
        // An empty snapshot would make the comparison at the end of the loop worthless.
        ASSERT_FALSE(before.empty());

        ExpectRefused(TryOpen(path), path, c.why);
        ExpectMemoryStoreWorks();

        // Compared after the memory store has been used as well, so neither the attempt to open
        // nor the later commits may have changed a byte.
        EXPECT_EQ(ReadBytes(path), before);
        // Opening a WAL database can create files beside it; leaving one behind would count as
        // touching the file.
        for (const char* side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(Exists(path + side)) << side;
    }
}

// ---------------------------------------------------------------- locked files

// Starts a child that takes the file and holds it until killed.
class LockHolder {
public:
    // Returns once the child has reported over the pipe, so a test does not race against the lock
    // being taken. The lock callback runs after the fork, which makes the child a separate process
    // with its own connection to the file.
    explicit LockHolder(std::function<bool()> lock) {
        int fds[2];
        if (pipe(fds) != 0) return;
        // Output still buffered at the fork would exist in both processes and could be printed
        // twice.
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Ends the child by itself if the parent dies before its destructor can kill it.
            alarm(30);
            const char ready = lock() ? 'R' : 'F';
            if (write(fds[1], &ready, 1) != 1) _exit(2);
            // Staying alive without returning keeps the callback's connection, and with it the
            // lock, open.
            for (;;) pause();
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 instead of blocking forever.
        close(fds[1]);
        char ready = 0;
        held_ = pid_ > 0 && read(fds[0], &ready, 1) == 1 && ready == 'R';
        close(fds[0]);
    }
    ~LockHolder() {
        // Covers a failed pipe or fork. Passing the -1 on would be worse than useless: kill(-1,
        // ...) signals every process the caller may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        // Waiting for the child's end means the system has released its locks by the time the
        // destructor returns, so the test can open the file straight away.
        waitpid(pid_, &status, 0);
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST_F(PrefsFile, AFileLockedByAnotherProcessIsRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> lock;  // runs in the child
        int ownerAfter;                                // what the holder leaves committed
    };
    const Case cases[] = {
        {"another copy of the game",
         [](const std::string& p) {
             if (!PlayerPrefs::OpenFile(p)) return false;
             PlayerPrefs::SetInt("owner", 2);
             // Saved before the child reports ready, so the value 2 is committed and survives the
             // SIGKILL.
             PlayerPrefs::Save();
             return true;
         },
         2},
        {"a tool inside a write transaction",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             if (sqlite3_open(p.c_str(), &db) != SQLITE_OK) return false;
             // BEGIN IMMEDIATE takes the write lock at once. The inserted row stays uncommitted,
             // so it must be gone after the kill and "owner" must still be 1.
             return sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('tool', 'int', 1);", nullptr, nullptr,
                                 nullptr) == SQLITE_OK;  // left open on purpose
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.File(std::string(c.name) + ".db");
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        PlayerPrefs::SetInt("owner", 1);
        // Closed before the fork, so the parent holds no connection of its own while the child
        // takes the file.
        PlayerPrefs::Close();
        {
            LockHolder holder([&] { return c.lock(path); });
            ASSERT_TRUE(holder.held());
            // Taken while the holder already has the file, so the holder's own changes are not
            // blamed on the refused open.
            const std::string before = ReadBytes(path);
            ExpectRefused(TryOpen(path), path, "locked by another process");
            // Goes to the memory store. If it leaked into the file, the bytes would differ here,
            // or "owner" would read 3 after the reopen below.
            PlayerPrefs::SetInt("owner", 3);
            PlayerPrefs::Save();
            EXPECT_EQ(ReadBytes(path), before);
            PlayerPrefs::UseMemoryStore();
        }
        // Once the holder is gone the file opens with what the holder committed.
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        // Expects 2 from the other game, which saved, and 1 from the tool, whose transaction was
        // rolled back.
        EXPECT_EQ(PlayerPrefs::GetInt("owner"), c.ownerAfter);
        EXPECT_FALSE(PlayerPrefs::HasKey("tool"));
        PlayerPrefs::Close();
    }
}

// ---------------------------------------------------------------- unwritable places

TEST_F(PrefsFile, PathsThatCannotHoldAFileAreRefused) {
    // An ordinary file used where a folder is needed, so no path beneath it can exist.
    const std::string blocker = dir_.File("blocker");
    ASSERT_TRUE(WriteBytes(blocker, "not a folder"));
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {blocker + "/prefs.db", "cannot be opened or created"},
        {dir_.File("missing/prefs.db"), "cannot be opened or created"},
        {dir_.path(), "cannot be opened or created"},
        {"", "not a usable file path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectRefused(TryOpen(c.path), c.path, c.why);
        ExpectMemoryStoreWorks();
    }
    // The refusals must not have replaced the blocking file or, as the next line checks, created
    // the missing folder.
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    EXPECT_FALSE(Exists(dir_.File("missing")));
}

// Opens path in a child that cannot write where the test put it: as root the
// child drops to an unprivileged user, since root may write anywhere.
std::string OpenWithoutWriteAccess(const std::string& path) {
    return prefs_test::RunInChild([&]() -> std::string {
        // The group is changed first: once the user ID is no longer root's, the process has lost
        // the right to change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "skip: cannot drop root";
        const std::string folder = path.substr(0, path.rfind('/'));
        // The unprivileged user may be unable to reach the folder through its parents. The open
        // would then fail for a reason the test is not about, so the child asks for a skip.
        if (access(folder.c_str(), R_OK | X_OK) != 0) return "skip: the temp folder is out of reach without root";
        const Refusal r = TryOpen(path);
        std::ostringstream out;
        // The result crosses the process boundary as three lines. A proper refusal starts with
        // "001": not opened, not persistent, one error. The log line and the status follow, and
        // both must be free of line breaks for this to be read back.
        out << r.opened << r.persistent << r.errors << "\n" << r.errorLine << "\n" << r.status;
        return out.str();
    });
}

// Each row removes one permission and leaves the others wide open: a 0444 file in a 0777 folder,
// or a 0666 file in a 0555 folder. The refusal can then be traced to that one cause.
TEST_F(PrefsFile, ReadOnlyFilesAndFoldersAreRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        bool makeFile;
        mode_t fileMode;
        mode_t folderMode;
        const char* why;
    };
    const Case cases[] = {
        {"read-only file", true, 0444, 0777, "read-only"},
        {"file in a read-only folder", true, 0666, 0555, "folder"},
        {"new file in a read-only folder", false, 0, 0555, "cannot be opened or created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, because the row changes the folder's permissions.
        TempDir folder;
        ASSERT_TRUE(folder.ok());
        const std::string path = folder.File("prefs.db");
        if (c.makeFile) {
            ASSERT_TRUE(PlayerPrefs::OpenFile(path));
            PlayerPrefs::SetInt("volume", 8);
            PlayerPrefs::Close();
            // The mode is changed after the game has created and closed the file, since the game
            // needs to write it first.
            ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
        }
        ASSERT_EQ(chmod(folder.path().c_str(), c.folderMode), 0);
        const std::string before = ReadBytes(path);

        const std::string report = OpenWithoutWriteAccess(path);
        // Restored before anything below can leave the test, so the folder's contents can be
        // removed again.
        chmod(folder.path().c_str(), 0700);
        // rfind with position 0 tests for a prefix. The skip ends the whole test, not just this
        // row.
        if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
        std::istringstream in(report);
        Refusal r;
        std::string flags;
        std::getline(in, flags);
        std::getline(in, r.errorLine);
        std::getline(in, r.status);
        // One character per flag. An error count of ten or more would make the line longer and
        // fail here, so the single-digit conversion below holds.
        ASSERT_EQ(flags.size(), 3u) << report;
        r.opened = flags[0] == '1';
        r.persistent = flags[1] == '1';
        r.errors = static_cast<std::size_t>(flags[2] - '0');
        ExpectRefused(r, path, c.why);

        EXPECT_EQ(ReadBytes(path), before);
        // For the row without a file, the refused open must not have left a new one behind.
        EXPECT_EQ(Exists(path), c.makeFile);
    }
}

}  // namespace
