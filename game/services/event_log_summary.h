#pragma once
// Reads an event log (one JSON object a line, as the local event log writes it) and
// counts its events by name, for `swarmbreak --events FILE`.
#include <cstdint>
#include <istream>
#include <map>
#include <string>

struct EventLogSummary {
    std::map<std::string, std::uint64_t> counts;  // by event name, sorted by name
    std::uint64_t malformed = 0;                  // lines that are no event (blank lines are skipped)
};

EventLogSummary SummarizeEventLog(std::istream& in);
// One line per event, "name count", sorted by name; then "(malformed) N" when N > 0.
std::string EventLogSummaryText(const EventLogSummary& summary);
