// upgrades.json, read by its own reader as the loader reads it.
#include "fuzz/asset_reader.h"
#include "game/content/upgrades_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::RunAssetReader(kUpgradesFile, data, size, [](const std::string& dir) {
        std::vector<MenuUpgradeDef> out;
        LoadMenuUpgrades(dir, out);
    });
}
