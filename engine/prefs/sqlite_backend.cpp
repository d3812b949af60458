#include "engine/prefs/sqlite_backend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace engine {

namespace {

// Bumped only when the table changes shape; a file from a newer build is left alone.
constexpr int kSchemaVersion = 1;

// Floats are stored as their IEEE-754 bit pattern: SQLite turns NaN into NULL
// and may fold -0.0 into 0, so a REAL column would not give back what was written.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// These words are the stored format: the table's CHECK clause and ReadRow compare against the same
// three, so changing one here makes inserts fail.
const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "?";
}

// Joins a phrase for the player with SQLite's own message in brackets. Call it before anything
// else uses db, because the message and system errno describe the most recent failure.
std::string Reason(sqlite3* db, int rc) {
    const char* what = nullptr;
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff gives 10, SQLITE_IOERR. The full rc is still needed below to tell a failed write from
    // other I/O errors.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            what = "not a database";
            break;
        case SQLITE_CORRUPT:
            what = "the database is corrupt";
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            what = "locked by another process (is another copy of the game running?)";
            break;
        case SQLITE_READONLY:
            what = "read-only (the file or its folder is not writable)";
            break;
        case SQLITE_CANTOPEN:
            what = "cannot be opened or created (missing folder, a path through a file, or no permission)";
            break;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            what = "permission denied";
            break;
        case SQLITE_FULL:
            what = "disk full or file too large";
            break;
        case SQLITE_IOERR:
            what = rc == SQLITE_IOERR_WRITE ? "write failed (disk full or file too large?)" : "input/output error";
            break;
        case SQLITE_NOMEM:
            what = "out of memory";
            break;
        default:
            what = sqlite3_errstr(rc);
            break;
    }
    const int sysErr = db != nullptr ? sqlite3_system_errno(db) : 0;
    // A write past a size limit comes back as an I/O error; the player needs to hear "full".
    if (sysErr == ENOSPC || sysErr == EFBIG || sysErr == EDQUOT) what = "disk full or file too large";
    std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (sysErr != 0) detail += StrFormat("; %s", std::strerror(sysErr));
    return StrFormat("%s [SQLite: %s]", what, detail.c_str());
}

// Runs a statement to completion and readies it for the next use.
int Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    // Reset ends the statement's run so it can be stepped again, but keeps its bindings. Commit
    // therefore binds every parameter anew before each use.
    sqlite3_reset(stmt);
    return rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // A NULL column comes back as a null pointer and is collected as an empty string, so rows
        // keep their count and order.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    // Callers test for SQLITE_OK, so the normal end of rows is mapped to it; rows gathered before
    // an error stay in the vector.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite's check reports its problems one per row, and a row may hold several
// lines; a log line must stay one line.
std::string CheckSummary(const std::vector<std::string>& rows) {
    constexpr std::size_t kMaxChars = 400;
    constexpr std::string_view kBanner = "*** in database main ***";
    std::string out;
    for (const std::string& row : rows) {
        std::size_t start = 0;
        // Each pass takes the text up to the next break. For "a\r\nb" the pieces are "a", an empty
        // one between the two break characters, and "b"; the empty one is dropped and the result
        // is "a; b". After the last piece start is size + 1, which ends the loop.
        while (start <= row.size()) {
            std::size_t end = row.find_first_of("\r\n", start);
            if (end == std::string::npos) end = row.size();
            std::string_view line(row.data() + start, end - start);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
            if (!line.empty() && line != kBanner) {
                if (!out.empty()) out += "; ";
                out += line;
            }
            start = end + 1;
        }
    }
    if (out.empty()) return "no result";
    if (out.size() > kMaxChars) out = out.substr(0, kMaxChars) + "...";
    return out;
}

// The first few keys, quoted, for a log line.
std::string KeyList(const std::vector<std::string>& keys) {
    constexpr std::size_t kShownKeys = 8;
    constexpr std::size_t kShownChars = 64;
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < kShownKeys; ++i) {
        std::string key = keys[i].substr(0, kShownChars);
        for (char& c : key) {
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        }
        // Ten short keys come out as eight quoted names followed by " and 2 more"; a key over 64
        // bytes is cut and ends in dots inside its quotes.
        out += (i == 0 ? "'" : ", '") + key + (keys[i].size() > kShownChars ? "...'" : "'");
    }
    if (keys.size() > kShownKeys) out += StrFormat(" and %zu more", keys.size() - kShownKeys);
    return out;
}

// Copies by length rather than up to a terminator, so embedded NUL bytes survive. The blob is
// fetched before its size because fetching may convert the value and change its length.
std::string ColumnBytes(sqlite3_stmt* stmt, int col) {
    const void* data = sqlite3_column_blob(stmt, col);
    const int size = sqlite3_column_bytes(stmt, col);
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Accepts a row only when the kind word and the storage type of the value agree. On false, out is
// untouched and the caller keeps the row's key as unreadable.
bool ReadRow(sqlite3_stmt* stmt, PrefValue& out) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return false;
    const std::string kind = ColumnBytes(stmt, 1);
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        // Refused rather than narrowed: 2147483648 would otherwise turn into -2147483648.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = PrefValue::Int(static_cast<std::int32_t>(v));
        return true;
    }
    if (kind == "float" && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        // Bit patterns use the whole unsigned range: -1.0f is 0xBF800000, stored as 3212836864,
        // which is beyond INT32_MAX but valid here.
        if (v < 0 || v > static_cast<sqlite3_int64>(UINT32_MAX)) return false;
        out = PrefValue::FromFloatBits(static_cast<std::uint32_t>(v));
        return true;
    }
    if (kind == "string" && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
        out = PrefValue::String(ColumnBytes(stmt, 2));
        return true;
    }
    return false;
}

}  // namespace

SqliteBackend::SqliteBackend(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteBackend::~SqliteBackend() {
    // Statements that were never prepared, as after a failed Adopt, are null, and finalizing null
    // does nothing. They go before the connection they belong to.
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, upsert_, erase_, eraseAll_}) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteBackend> SqliteBackend::Open(const std::string& path, std::string& error) {
    if (path.empty() || path == ":memory:" || path.find('\0') != std::string::npos) {
        error = "not a usable file path";
        return nullptr;
    }
    // SQLite would make the file 0644 less the umask; the player's progress is theirs
    // alone. An empty file is a new database, and its journal and WAL take its mode.
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (made >= 0) ::close(made);
    const bool createdHere = made >= 0;
    std::error_code ec;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = Reason(db, rc);
        sqlite3_close_v2(db);
        if (createdHere) std::filesystem::remove(path, ec);
        return nullptr;
    }
    const std::string wal = path + "-wal";
    const bool hadWal = std::filesystem::exists(wal, ec);
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend(db, path));
    if (!backend->Adopt(error)) {
        backend.reset();
        // Reading a WAL-mode file leaves an empty log behind; take back only what we made.
        if (!hadWal && std::filesystem::file_size(wal, ec) == 0 && !ec) std::filesystem::remove(wal, ec);
        if (createdHere && std::filesystem::file_size(path, ec) == 0 && !ec) std::filesystem::remove(path, ec);
        return nullptr;
    }
    return backend;
}

// Everything that could find the file unfit runs before the first write, so a
// file we refuse is never touched.
bool SqliteBackend::Adopt(std::string& error) {
    // Closing a connection checkpoints its WAL into the file; not until the file is ours.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Without extended codes, Reason would see plain SQLITE_IOERR and could not single out failed
    // writes.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // SQLite may open a write-protected file read-only even though writing was requested, so a
    // successful open proves nothing about writing.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "read-only (the file or its folder is not writable)";
        return false;
    }
    // One game process owns the file: a second copy is refused instead of both
    // overwriting each other's values. It also lets WAL work without shared memory.
    int rc = Exec(db_, "PRAGMA locking_mode=EXCLUSIVE");
    if (rc != SQLITE_OK) return Abort(rc, error);

    bool fresh = false;
    // The first read of the file. It comes after the locking mode, because SQLite does without WAL
    // shared memory only if exclusive locking is set before the first WAL access, and before the
    // journal change below, which can write to the file.
    if (!CheckSchema(fresh, error)) return false;

    std::vector<std::string> mode;
    rc = Query(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Abort(rc, error);
    // SQLite answers with the mode now in force; declining WAL is not an error. The store carries
    // on with the other mode, since transactions work there too.
    if (mode.empty() || mode[0] != "wal") {
        Debug::LogWarning(StrFormat("prefs: '%s' cannot use WAL mode; using journal mode '%s'", path_.c_str(),
                                    mode.empty() ? "?" : mode[0].c_str()));
    }

    // Proves the file and its folder are writable (and takes the lock) before
    // the game relies on it.
    rc = Exec(db_, "BEGIN IMMEDIATE");
    // The table and the version stamp share one transaction, so a crash cannot leave one without
    // the other. An existing table whose version is still 0 gets its stamp here too.
    if (rc == SQLITE_OK && fresh) rc = Exec(db_, kCreateTable);
    if (rc == SQLITE_OK) rc = Exec(db_, StrFormat("PRAGMA user_version=%d", kSchemaVersion).c_str());
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    if (rc != SQLITE_OK) return Abort(rc, error);

    // Prepared only now because compiling the statements on prefs needs the table to exist.
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return Abort(rc, error);
    }
    if (!SetSynchronous(1, error)) return false;
    // The file has been accepted, so closing may again copy the log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SqliteBackend::CheckSchema(bool& fresh, std::string& error) {
    std::vector<std::string> tables;
    // Lists the owning table of each schema object, so an index on prefs appears as "prefs" and
    // passes, while a view appears under its own name and is refused later. A file that is not a
    // database already fails at this read.
    int rc = Query(db_, "SELECT tbl_name FROM sqlite_master", tables);
    if (rc != SQLITE_OK) return Abort(rc, error);

    // The full check, not the quick one: an index that disagrees with its table
    // passes the quick check yet hides rows from reads, and the game would
    // then save defaults over them. The file is small, so this costs little.
    std::vector<std::string> check;
    rc = Query(db_, "PRAGMA integrity_check(8)", check);
    if (rc != SQLITE_OK) return Abort(rc, error);
    // A sound database gives the single row "ok"; otherwise the rows describe problems, at most
    // eight as requested.
    if (check.empty() || check[0] != "ok") {
        error = StrFormat("the database is corrupt [integrity check: %s]", CheckSummary(check).c_str());
        return false;
    }

    std::vector<std::string> version;
    rc = Query(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return Abort(rc, error);
    // 0 is what SQLite reports when no version was ever set, so new files pass. Testing the
    // version before the layout gives a newer file the version message instead of a complaint
    // about its tables.
    const std::string userVersion = version.empty() ? "0" : version[0];
    if (userVersion != "0" && userVersion != std::to_string(kSchemaVersion)) {
        error = StrFormat("unknown schema version %s (made by another program or a newer game)", userVersion.c_str());
        return false;
    }

    fresh = tables.empty();
    if (fresh) return true;
    for (const std::string& t : tables) {
        if (t != "prefs") {
            error = StrFormat("wrong schema: unexpected table '%s'", t.c_str());
            return false;
        }
    }
    std::vector<std::string> columns;
    // Pairs each column with its place in the primary key, 0 meaning none, so the expected table
    // reads as key:1, kind:0, value:0. Order counts in the comparison.
    rc = Query(db_, "SELECT name || ':' || pk FROM pragma_table_info('prefs') ORDER BY cid", columns);
    if (rc != SQLITE_OK) return Abort(rc, error);
    if (columns != std::vector<std::string>{"key:1", "kind:0", "value:0"}) {
        std::string found;
        for (const std::string& c : columns) found += (found.empty() ? "" : ", ") + c;
        error = StrFormat("wrong schema: table 'prefs' has columns (%s)", found.c_str());
        return false;
    }
    return true;
}

// Returns false in every case so that callers can leave with it directly.
bool SqliteBackend::Abort(int rc, std::string& error) {
    // The text is taken first, since a rollback would replace the connection's error message.
    error = Reason(db_, rc);
    // Autocommit is 0 only inside a transaction. SQLite ends some failed transactions by itself,
    // and a further ROLLBACK would then be an error. During Adopt the prepared rollback may not
    // exist yet, hence the plain one.
    if (sqlite3_get_autocommit(db_) == 0) {
        if (rollback_ != nullptr) {
            Step(rollback_);
        } else {
            Exec(db_, "ROLLBACK");
        }
    }
    return false;
}

bool SqliteBackend::SetSynchronous(int level, std::string& error) {
    if (synchronous_ == level) return true;
    const int rc = Exec(db_, level >= 2 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return Abort(rc, error);
    synchronous_ = level;
    return true;
}

bool SqliteBackend::Load(PrefMap& out, std::string& error) {
    out.clear();
    unreadable_.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Abort(rc, error);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        PrefValue value;
        if (ReadRow(stmt, value)) {
            out[ColumnBytes(stmt, 0)] = std::move(value);
        } else {
            // The row stays in the table, as loading writes nothing; its key is gathered for the
            // warning below.
            unreadable_.push_back(ColumnBytes(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    // A read that stops halfway is dropped whole. Passing on a partial map would make the
    // remaining keys look unset, and the game could save defaults over them.
    if (rc != SQLITE_DONE) {
        out.clear();
        unreadable_.clear();
        return Abort(rc, error);
    }
    if (!unreadable_.empty()) {
        Debug::LogWarning(StrFormat("prefs: kept %zu unreadable row(s) in '%s' as they are, and refuse writes to them "
                                    "this session: %s",
                                    unreadable_.size(), path_.c_str(), KeyList(unreadable_).c_str()));
    }
    return true;
}

bool SqliteBackend::Commit(const PrefBatch& batch, CommitMode mode, std::string& error) {
    // Runs before BEGIN because SQLite does not allow this setting to change inside a transaction.
    // Durable picks FULL, which syncs the log at each commit; Frame picks NORMAL, which is
    // cheaper.
    if (!SetSynchronous(mode == CommitMode::Durable ? 2 : 1, error)) return false;
    int rc = Step(begin_);
    if (rc != SQLITE_DONE) return Abort(rc, error);
    if (batch.deleteAll) {
        rc = Step(eraseAll_);
        // Here and below, Abort rolls back what the batch has done so far. PlayerPrefs clears its
        // list of changed keys only on success, so the next commit sends them again.
        if (rc != SQLITE_DONE) return Abort(rc, error);
    }
    for (const PrefWrite& w : batch.writes) {
        if (w.key == nullptr) continue;
        const std::string& key = *w.key;
        // Sizes coming through PlayerPrefs fit an int: keys stop at 4096 bytes and strings at
        // 16777216.
        const int keySize = static_cast<int>(key.size());
        if (w.value == nullptr) {
            // SQLITE_STATIC makes SQLite use the caller's bytes without copying. That holds
            // because batch pointers stay valid throughout Commit and the statement runs before
            // the next write is bound.
            sqlite3_bind_text(erase_, 1, key.data(), keySize, SQLITE_STATIC);
            // Deleting a key with no row still ends in SQLITE_DONE, which happens when a key is
            // set and deleted between two commits.
            rc = Step(erase_);
        } else {
            const PrefValue& v = *w.value;
            sqlite3_bind_text(upsert_, 1, key.data(), keySize, SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 2, KindName(v.kind), -1, SQLITE_STATIC);
            switch (v.kind) {
                case PrefKind::Int:
                    sqlite3_bind_int64(upsert_, 3, v.intValue);
                    break;
                case PrefKind::Float:
                    sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(v.floatBits));
                    break;
                case PrefKind::String:
                    // The value column declares no type, so SQLite keeps the text "123" as text
                    // instead of turning it into an integer that ReadRow would reject for a
                    // string.
                    sqlite3_bind_text(upsert_, 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
                    break;
            }
            rc = Step(upsert_);
        }
        if (rc != SQLITE_DONE) return Abort(rc, error);
    }
    // Nothing of the batch counts until this succeeds; if it fails with the transaction still
    // open, Abort undoes the writes.
    rc = Step(commit_);
    if (rc != SQLITE_DONE) return Abort(rc, error);
    return true;
}

// PlayerPrefs calls this when a durable commit has no new changes but earlier Frame commits may
// not have been synced yet.
bool SqliteBackend::Flush(std::string& error) {
    // Even under synchronous=NORMAL a checkpoint syncs the WAL before copying it into the file.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) return Abort(rc, error);
    return true;
}

}  // namespace engine
