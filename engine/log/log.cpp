/*
 * Sends each log line to every living LogCapture and, when its level is high enough, to stderr.
 * All levels pass through Write, which holds one mutex while it does both, so lines from several
 * threads do not mix. Captures add and remove themselves in a shared list under the same mutex.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

bool Debug::logEnabled = true;
bool Debug::echoToStderr = true;
LogLevel Debug::echoLevel = LogLevel::Warning;

namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
// Holds plain pointers and owns nothing; each capture's destructor takes its own entry out.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}
const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    if (!logEnabled) return;
    std::lock_guard<std::mutex> lock(LogMutex());
    for (LogCapture* c : Captures()) c->entries_.push_back({level, std::string(message)});
    // Relies on the order of the LogLevel values, Info < Warning < Error.
    if (echoToStderr && level >= echoLevel) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
    }
}

// Compares with the same tags that Write prints. The match is exact and case-sensitive, and out is
// left untouched on failure.
bool LogLevelFromName(std::string_view name, LogLevel& out) {
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == LevelTag(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(LogMutex());
    auto& c = Captures();
    // Removes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

// An empty fragment is found in every message, so it counts all lines of the level.
std::size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

// Formats twice: the first pass only measures, the second writes. An empty result or a formatting
// error returns an empty string.
std::string StrFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One extra byte for the terminator vsnprintf writes, cut off again below: "%d" with 42
        // gives n = 2, a buffer of 3 and a string of 2.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

}  // namespace engine
