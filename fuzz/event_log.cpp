// An event log file, as `swarmbreak --events FILE` summarises it.
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "game/services/event_log_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::istringstream in{std::string(fuzz::TextOf(data, size))};
    (void)EventLogSummaryText(SummarizeEventLog(in));
    return 0;
}
