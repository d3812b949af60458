#pragma once
// Shared set-up for the persistence tests: an empty in-memory preference store,
// default settings, fresh cipher and local-data state, a fixed device id; and a
// guard that puts the process's time zone back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/settings.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/local_data.h"
#include "game/persistence/security.h"
#include "game/persistence/sheet_security.h"

namespace persistence_test {

inline void ResetAll() {
    engine::PlayerPrefs::UseMemoryStore();
    engine::Settings::Reset();
    Talvane::Security::Reset();
    SheetImport::Security::Reset();
    Talvane::LocalData::Reset();
    engine::SystemInfo::Reset();
}

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-A");
    }
    void TearDown() override { ResetAll(); }
};

// Remembers TZ and restores it (and the C library's idea of it) when it goes.
class ZoneGuard {
public:
    ZoneGuard() {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        if (had_) saved_ = tz;
    }
    ~ZoneGuard() {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

    static void Use(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

inline std::string Dump(const engine::LogCapture& log) {
    std::string out;
    for (const engine::LogEntry& e : log.entries())
        out += "  [" + std::to_string(static_cast<int>(e.level)) + "] " + e.message + "\n";
    return out;
}

}  // namespace persistence_test
