#pragma once
// The debug log: three levels, an enabled flag, the level that reaches stderr, and a
// capture for tests (which records every level).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The logger's enabled flag; when false nothing is written or captured.
    static bool logEnabled;
    // When false the log is only captured (tests keep their output quiet).
    static bool echoToStderr;
    // Lines below it are only captured, never echoed: a player sees warnings and errors,
    // and info lines when asked for them.
    static LogLevel echoLevel;
};

// "info", "warning" or "error"; false for anything else.
bool LogLevelFromName(std::string_view name, LogLevel& out);

// Records every log line written while it lives (nested captures all record).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::size_t Count(LogLevel level) const;
    // Lines of the level whose text contains the fragment.
    std::size_t Count(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    friend class Debug;
    std::vector<LogEntry> entries_;
};

// printf-style formatting into a std::string.
std::string StrFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
