/*
 * Gives UTC seconds that advance with a monotonic clock from a base fixed at start, so later wall
 * clock changes go unseen. Start picks that base from the wall clock and the time saved in the
 * preferences; a read adds the seconds elapsed since and saves the result when it is a new high.
 * All functions share one ClockState without a lock.
 */
#include "engine/core/guarded_clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace engine {
namespace {

struct ClockState {
    std::function<std::int64_t()> wall;
    std::function<double()> mono;
    bool started = false;
    std::int64_t baseSeconds = 0;  // the guarded time at start
    double monoAtStart = 0.0;
    std::int64_t lastStored = 0;
};

ClockState& State() {
    static ClockState s;
    return s;
}

std::int64_t WallNow() {
    const ClockState& s = State();
    if (s.wall) return s.wall();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double MonoNow() {
    const ClockState& s = State();
    if (s.mono) return s.mono();
    return Time::realtimeSinceStartupAsDouble;
}

// Empty, unreadable or negative: none stored.
std::int64_t ReadStored() {
    const std::string text = PlayerPrefs::GetString(GuardedClock::kStoredKey, "");
    if (text.empty()) return 0;
    char* end = nullptr;
    // Text after the digits, as in "12x", refuses the whole value. A number too large for the type
    // saturates, and Start then finds it too far ahead.
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || v < 0) {
        Debug::LogWarning("GuardedClock: stored time \"" + text + "\" under " + GuardedClock::kStoredKey +
                     " is not a number of seconds; ignored");
        return 0;
    }
    return v;
}

void Store(std::int64_t seconds) {
    ClockState& s = State();
    // Only a new high is written, so repeated reads within one second cost a single write.
    if (seconds <= s.lastStored) return;
    s.lastStored = seconds;
    PlayerPrefs::SetString(GuardedClock::kStoredKey, std::to_string(seconds));
}

}  // namespace

void GuardedClock::Start() {
    ClockState& s = State();
    const std::int64_t wall = WallNow();
    const std::int64_t stored = ReadStored();
    s.lastStored = stored;
    s.baseSeconds = wall;
    // With the wall at 1,000,000, a stored 1,100,000 is within the 172,800 s allowed and becomes
    // the base; 1,200,000 is refused and logged as 55 h ahead.
    if (stored > wall + kDistrustSeconds) {
        Debug::LogWarning("GuardedClock: the last stored time lies " + std::to_string((stored - wall) / 3600) +
                     " h ahead of the wall clock; the wall clock is used");
        // Without this, Store would skip the lower wall time and NowUnixSeconds would go on
        // returning the refused one.
        s.lastStored = 0;
    } else if (stored > wall) {
        s.baseSeconds = stored;  // the device clock went back: hold at what was reported
    }
    s.monoAtStart = MonoNow();
    s.started = true;
    Store(s.baseSeconds);
}

std::int64_t GuardedClock::NowUnixSeconds() {
    ClockState& s = State();
    if (!s.started) Start();
    const double elapsed = MonoNow() - s.monoAtStart;
    const std::int64_t now = s.baseSeconds + (elapsed > 0 ? static_cast<std::int64_t>(std::floor(elapsed)) : 0);
    Store(now);
    return now > s.lastStored ? now : s.lastStored;
}

DateTime GuardedClock::UtcNow() { return DateTime::FromUnixSeconds(NowUnixSeconds()); }

DateTime GuardedClock::LocalNow() { return UtcNow().ToLocalTime(); }

void GuardedClock::SetWallSource(std::function<std::int64_t()> unixSeconds) { State().wall = std::move(unixSeconds); }

void GuardedClock::StartAtWallTime(std::int64_t unixSeconds) {
    SetWallSource([unixSeconds] { return unixSeconds; });
    Start();
}

// Set this before Start, since elapsed time is measured against the reading Start took.
void GuardedClock::SetMonotonicSource(std::function<double()> seconds) { State().mono = std::move(seconds); }

// The saved time stays in the preferences, so the next Start still honours it.
void GuardedClock::Reset() { State() = ClockState{}; }

}  // namespace engine
