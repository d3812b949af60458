#pragma once
// The player's preferences: int, float and string values by key.
//
// Writes land in memory at once and reach the backing store at the next
// Commit, in one transaction. The frame loop commits at the end of every frame
// (CommitMode::Frame) and durably on focus loss and quit. A crash therefore
// loses at most the last frame's writes. When the preference file cannot be
// used the game runs on with an in-memory store and says why in StatusText().
//
// Process-wide and main-thread only: calls from other threads are refused
// (logged once) and reads from them return the default.
#include <memory>
#include <string>

#include "engine/prefs/backend.h"

namespace engine {

class PlayerPrefs {
public:
    // Longer keys or strings are refused with an error; the old value stays.
    static constexpr std::size_t kMaxKeyBytes = 4 * 1024;
    static constexpr std::size_t kMaxStringBytes = 16 * 1024 * 1024;

    // Reading a key that holds another kind of value gives the default. When
    // that value came from the store (it was not written this session), or the
    // store could not read it at all, it is the player's and is kept: one error
    // line names the key, and writes to the key are refused for the rest of the
    // session, so the default never lands over it. DeleteKey and DeleteAll
    // still remove it.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // A write replaces the key's value and its kind (except for kept values, above).
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Sends every change since the last commit to the store in one transaction.
    // Does nothing when nothing changed (a Durable commit still makes earlier
    // Frame commits durable). A failure is logged once, the changes stay in
    // memory and the next commit retries them.
    static void Commit(CommitMode mode);
    // Commit(CommitMode::Durable).
    static void Save();

    // Replaces the current store with the SQLite file at path (created if
    // missing) and loads every value from it. On failure logs one error line,
    // leaves the file untouched, runs on in memory and returns false.
    static bool OpenFile(const std::string& path);
    // Replaces the current store with an empty in-memory one (the default).
    static void UseMemoryStore();
    // Replaces the current store with the given one and loads its values.
    // Returns false (and runs on in memory) when it is null or fails to load.
    static bool UseBackend(std::unique_ptr<PreferenceBackend> backend);
    // Commits durably and closes the file; an empty in-memory store follows.
    // False when changes could not be saved (logged), with one line saying
    // what was lost and why in *unsaved.
    static bool Close(std::string* unsaved = nullptr);

    static bool IsPersistent();
    // One line for a settings screen or a log: where values go, and why they
    // only live in memory when that is the case.
    static std::string StatusText();
};

}  // namespace engine
