#pragma once
// Shared helpers for the preference tests: temp folders, raw file and SQLite
// access that bypasses PlayerPrefs, and child processes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace prefs_test {

// A fresh folder made with mkdtemp, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool Exists(const std::string& path);
std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);

// Straight SQLite, for building odd files and inspecting what landed.
std::string ExecSql(const std::string& path, const std::string& sql);    // error text, empty on success
std::string QueryText(const std::string& path, const std::string& sql);  // first column of the first row

// Every captured line, for failure messages.
std::string Dump(const engine::LogCapture& log);

// Runs body in a forked child and returns what it returned (or why it said nothing).
std::string RunInChild(const std::function<std::string()>& body);

// Float bit patterns that a careless store gets wrong: signed zero, subnormals,
// infinities and NaNs with payloads.
inline constexpr std::uint32_t kFloatBits[] = {
    0x00000000u, 0x80000000u, 0x3fc00000u, 0xbf800000u, 0x00000001u, 0x807fffffu, 0x7f7fffffu,
    0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffc12345u, 0x7fa00001u, 0x3e4ccccdu,
};
float FloatFromBits(std::uint32_t bits);
std::uint32_t BitsOf(float value);

// Starts and ends every test on an empty in-memory store.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseMemoryStore(); }
    void TearDown() override { engine::PlayerPrefs::UseMemoryStore(); }
};

}  // namespace prefs_test
