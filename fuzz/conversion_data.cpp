// The attribution service's conversion data: a JSON object as text.
#include "engine/core/dispatch.h"
#include "fuzz/fuzz_support.h"
#include "game/services/sdk_initializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    SDKInitializer initializer;
    initializer.OnConversionDataSuccess(std::string(fuzz::TextOf(data, size)));
    return 0;
}
