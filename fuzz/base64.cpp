// Base64 text as saved data holds it; whatever decodes must encode back to the same bytes.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/persistence/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::optional<Talvane::Bytes> bytes = Talvane::Base64Decode(fuzz::TextOf(data, size));
    if (bytes && Talvane::Base64Decode(Talvane::Base64Encode(*bytes)) != bytes) std::abort();
    // The input as bytes, the other way round.
    const std::span<const std::uint8_t> raw(data, size);
    if (Talvane::Base64Decode(Talvane::Base64Encode(raw)) != Talvane::Bytes(raw.begin(), raw.end())) std::abort();
    return 0;
}
