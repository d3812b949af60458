#pragma once
// The preference file: one SQLite database in WAL mode, one row per key.
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteBackend final : public PreferenceBackend {
public:
    // Opens or creates the file (made 0600, the player's alone, with its journal
    // and WAL alike) and checks that it is a preference file this game can
    // write. On failure returns null with the reason in error; a file
    // that fails is left exactly as it was.
    static std::unique_ptr<SqliteBackend> Open(const std::string& path, std::string& error);
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    bool Load(PrefMap& out, std::string& error) override;
    std::vector<std::string> UnreadableKeys() const override { return unreadable_; }
    bool Commit(const PrefBatch& batch, CommitMode mode, std::string& error) override;
    bool Flush(std::string& error) override;
    bool IsPersistent() const override { return true; }
    std::string Describe() const override { return path_; }

    // Milliseconds to wait for a lock held by someone else before giving up.
    static constexpr int kBusyTimeoutMs = 100;

private:
    SqliteBackend(sqlite3* db, std::string path);
    bool Adopt(std::string& error);
    bool CheckSchema(bool& fresh, std::string& error);
    bool SetSynchronous(int level, std::string& error);
    bool Abort(int rc, std::string& error);

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    int synchronous_ = -1;
    std::vector<std::string> unreadable_;
};

}  // namespace engine
