// An HTTP Date header, as the web time server sends it.
#include <cstdlib>

#include "engine/core/datetime.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::optional<engine::DateTime> date = engine::DateTime::ParseHttpDate(fuzz::TextOf(data, size));
    if (!date) return 0;
    if (!date->IsValid() || date->kind != engine::DateTimeKind::Utc) std::abort();
    (void)date->ToString();
    (void)date->ToUnixSeconds();
    (void)date->DayOfWeek();
    return 0;
}
