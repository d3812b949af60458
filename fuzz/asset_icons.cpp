// icons.json, read by its own reader as the loader reads it.
#include "fuzz/asset_reader.h"
#include "game/content/icon_defs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::RunAssetReader(kIconsFile, data, size, [](const std::string& dir) {
        IconSetDef out;
        LoadIconDefs(dir, out);
    });
}
