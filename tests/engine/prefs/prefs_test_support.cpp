/*
 * Makes scratch folders, touches files and SQLite databases directly, and copies floats to bits
 * and back for checks on stored preferences. Failures come back as values: an empty folder path,
 * false, or a text that tells what went wrong. Each SQL helper opens and closes its own
 * connection, so no handle is carried from one call to the next.
 */
#include "tests/engine/prefs/prefs_test_support.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/dying_child.h"

namespace prefs_test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/swarm-prefs-XXXXXX";
    // mkdtemp rewrites the X's in place, so it needs a writable buffer that ends in a null. When
    // it fails, path_ stays empty, and ok() reports that.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) != nullptr) path_ = buf.data();
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // Tests take write permission away; give it back so the folder can go.
    fs::permissions(path_, fs::perms::owner_all, ec);
    // Each entry gets its permissions back before the increment descends into it, so locked
    // subfolders can be opened in turn.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code ignored;
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ec);
}

bool Exists(const std::string& path) {
    // lstat does not follow links, so a dangling symlink counts as existing.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed.
        std::string error = db != nullptr ? sqlite3_errmsg(db) : "open failed";
        sqlite3_close(db);
        return error;
    }
    char* message = nullptr;
    std::string error;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : "exec failed";
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

std::string QueryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<no row>";
    // Without the create flag a missing file gives "<cannot open>" instead of leaving a new
    // database behind.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        } else if (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "<null>";
        }
        // The statement goes before the connection: sqlite3_close refuses while one is open. The
        // column text was copied into result by then, as finalizing ends its life.
        sqlite3_finalize(stmt);
    } else {
        result = "<cannot open>";
    }
    sqlite3_close(db);
    return result;
}

std::string Dump(const engine::LogCapture& log) {
    std::string out = "log:";
    for (const auto& e : log.entries()) out += "\n  " + e.message;
    return out;
}

std::string RunInChild(const std::function<std::string()>& body) {
    return dying_child::PlayThenDie([&](const dying_child::Die& die) { die(body()); });
}

float FloatFromBits(std::uint32_t bits) {
    float f = 0.0f;
    // Copying the bytes keeps the exact pattern, NaN payloads included.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace prefs_test
