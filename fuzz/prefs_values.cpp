// Typed preference values as a preference file holds them: the input is a list of rows
// (key, kind, stored value of any SQLite type) put in a fresh file, which the game then
// opens, reads each key of as every kind, and writes back.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/prefs/preferences.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    // Reads past the end give 0, so a row the input cuts short is still completed.
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::string text() {
        // A length byte of 40 asks for 8 characters; no text is longer than 31, and it is shorter
        // when the input runs out.
        const std::size_t n = byte() % 32;
        std::string out;
        while (out.size() < n && more()) out.push_back(static_cast<char>(byte()));
        return out;
    }
    std::int64_t number() {
        std::uint64_t v = 0;
        // Most significant byte first: seven zero bytes and then 5 give 5.
        for (int i = 0; i < 8; ++i) v = (v << 8) | byte();
        return static_cast<std::int64_t>(v);
    }
};

const char* kKinds[] = {"int", "float", "string"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string path = fuzz::ScratchDir() + "/prefs.db";
    engine::PlayerPrefs::UseMemoryStore();
    unlink(path.c_str());
    // SQLite keeps its write-ahead log and shared-memory index beside the database under these
    // suffixes, so they go too and the file starts with nothing from the previous input.
    unlink((path + "-wal").c_str());
    unlink((path + "-shm").c_str());

    // The file as the game makes it, then the rows.
    if (!engine::PlayerPrefs::OpenFile(path)) return 0;
    // The preferences leave the file before SQLite opens it directly; the rows are then read by
    // the second OpenFile below.
    engine::PlayerPrefs::UseMemoryStore();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        return 0;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &insert, nullptr);
    Reader in{data, size};
    std::vector<std::string> keys;
    // A failed prepare leaves insert null and skips the rows. Each pass takes at least the key's
    // length byte, so the loop ends.
    while (in.more() && insert) {
        const std::string key = in.text();
        const std::uint8_t kind = in.byte();
        const std::uint8_t type = in.byte();
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // Bytes below 240 pick a known kind, 4 giving "float"; the other 16 values store a text
        // from the input as the kind.
        if (kind < 3 * 80) {
            sqlite3_bind_text(insert, 2, kKinds[kind % 3], -1, SQLITE_STATIC);
        } else {
            // This string is gone before the step runs, so SQLITE_TRANSIENT has SQLite take its
            // own copy.
            const std::string other = in.text();
            sqlite3_bind_text(insert, 2, other.data(), static_cast<int>(other.size()), SQLITE_TRANSIENT);
        }
        switch (type % 4) {
            case 0:
                sqlite3_bind_int64(insert, 3, in.number());
                break;
            case 1: {
                const std::int64_t bits = in.number();
                double real = 0;
                // Copying the raw bits reaches infinities and NaN too; SQLite stores a NaN as
                // NULL.
                std::memcpy(&real, &bits, sizeof real);
                sqlite3_bind_double(insert, 3, real);
                break;
            }
            case 2: {
                const std::string text = in.text();
                sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const std::string blob = in.text();
                sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        // The result is not checked: a row the table refuses is left out, yet its key is still
        // asked for below.
        sqlite3_step(insert);
        sqlite3_reset(insert);
        keys.push_back(key);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);

    if (!engine::PlayerPrefs::OpenFile(path)) return 0;
    for (const std::string& key : keys) {
        engine::PlayerPrefs::HasKey(key);
        engine::PlayerPrefs::GetInt(key, 7);
        engine::PlayerPrefs::GetFloat(key, 0.5f);
        engine::PlayerPrefs::GetString(key, "default");
        // Written only after the reads, so they meet the stored value first; a key listed twice is
        // read the second time after this write.
        engine::PlayerPrefs::SetInt(key, 1);
    }
    engine::PlayerPrefs::Commit(engine::CommitMode::Frame);
    engine::PlayerPrefs::Close();
    return 0;
}
