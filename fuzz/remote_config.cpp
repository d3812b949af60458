// remote_config.json's text, checked against defaults of every kind.
#include "fuzz/fuzz_support.h"
#include "game/services/remote_config_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // Static, so the map is built on the first input and reused by later ones. Between them the
    // defaults are text, a boolean, a floating-point number and a 64-bit whole number.
    static const std::map<std::string, RemoteConfigManager::Value> defaults = {
        {RemoteConfigManager::kAdsConfig, std::string(RemoteConfigManager::kDefaultAdsConfig)},
        {RemoteConfigManager::kCheckLevelInternetConnect, true},
        {RemoteConfigManager::kKpiThreshold, 5.0},
        {"whole", std::int64_t{3}},
        {"", std::string()},
    };
    (void)RemoteConfigManager::ReadRemoteValues(std::string(fuzz::TextOf(data, size)), defaults, "remote_config.json");
    return 0;
}
