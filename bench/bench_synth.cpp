// Start-up cost of the synthesised sound set: every effect preset and one music loop.
#include <benchmark/benchmark.h>

#include "engine/audio/music.h"
#include "game/content/sound_presets.h"

using namespace engine;

namespace {

// One iteration renders the whole set, since Count ends the run of presets; the reported time is
// therefore the sum over the effects, not the cost of one.
void BM_RenderAllEffectPresets(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < static_cast<int>(SfxPreset::Count); ++i) {
            auto clip = RenderSfx(PresetParams(static_cast<SfxPreset>(i)), PresetName(static_cast<SfxPreset>(i)));
            benchmark::DoNotOptimize(clip);
        }
    }
}
BENCHMARK(BM_RenderAllEffectPresets)->Unit(benchmark::kMillisecond);

// Renders with default parameters; the counter reports the loop's own length, to set against the
// time taken to render it.
void BM_RenderDefaultMusicLoop(benchmark::State& state) {
    MusicParams music;
    for (auto _ : state) {
        auto clip = RenderMusic(music, "music");
        benchmark::DoNotOptimize(clip);
    }
    state.counters["seconds"] = music.Length();
}
BENCHMARK(BM_RenderDefaultMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
