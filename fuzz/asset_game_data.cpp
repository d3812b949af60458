// game_data.json, read by its own reader as the loader reads it.
#include "fuzz/asset_reader.h"
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::RunAssetReader(kGameDataFile, data, size, [](const std::string& dir) {
        GameDataDef out;
        LoadGameData(dir, out);
    });
}
