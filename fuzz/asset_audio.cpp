// audio.json, read by its own reader as the loader reads it.
#include "fuzz/asset_reader.h"
#include "game/content/audio_defs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::RunAssetReader(kAudioFile, data, size, [](const std::string& dir) {
        AudioDefs out;
        LoadAudioDefs(dir, out);
    });
}
