// settings.json in the data folder, read and then asked for each kind of value.
#include "engine/core/settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::Settings::Load(fuzz::WriteScratchFile("settings.json", data, size));
    // Each key is asked for as every kind, whatever the input stored under it, so a value also
    // meets getters meant for another type.
    for (const char* key : {"ads.outcome", "ads.connected", "ads.watchdogSeconds", "a", "a.b", ""}) {
        (void)engine::Settings::HasKey(key);
        (void)engine::Settings::GetString(key, "x");
        (void)engine::Settings::GetInt(key, 1);
        (void)engine::Settings::GetFloat(key, 1.0f);
        (void)engine::Settings::GetBool(key, false);
        (void)engine::Settings::GetChoice(key, {"complete", "skip"}, "complete");
        (void)engine::Settings::GetIntList(key, {1, 2}, 2, 0, 9);
        (void)engine::Settings::GetIntList(key, {});
    }
    // Settings are reached through static calls and outlive this function, so they are reset
    // before the next input loads its own.
    engine::Settings::Reset();
    return 0;
}
