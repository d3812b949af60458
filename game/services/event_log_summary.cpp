/*
 * Turns an event log into counts by name, then into printable text. Each non-blank line either
 * raises one event's count or the malformed count, so a broken line never stops the reading.
 */
#include "game/services/event_log_summary.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_syntax.h"

namespace {

bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// A name is printed on one line whatever it holds.
std::string OneLine(const std::string& name) {
    std::string out;
    // The unsigned type lets UTF-8 bytes from 0x80 up pass unchanged; a name holding a newline,
    // "a\nb", prints as "a?b".
    for (unsigned char c : name) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    return out;
}

}  // namespace

EventLogSummary SummarizeEventLog(std::istream& in) {
    EventLogSummary s;
    std::string line;
    while (std::getline(in, line)) {
        if (Blank(line)) continue;
        nlohmann::json j;
        const bool parsed = engine::ParseJson(line, j).ok();
        // Only an object is searched; other values get end(), which the test below counts as
        // malformed.
        const auto event = j.is_object() ? j.find("event") : j.end();
        if (!parsed || !j.is_object() || event == j.end() || !event->is_string() ||
            event->get_ref<const std::string&>().empty()) {
            ++s.malformed;
            continue;
        }
        ++s.counts[event->get<std::string>()];
    }
    return s;
}

std::string EventLogSummaryText(const EventLogSummary& summary) {
    std::string text;
    for (const auto& [name, count] : summary.counts)
        text += OneLine(name) + " " + std::to_string(count) + "\n";
    if (summary.malformed > 0) text += "(malformed) " + std::to_string(summary.malformed) + "\n";
    return text;
}
