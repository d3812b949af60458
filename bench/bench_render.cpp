// The GL backend on a busy 540x960 frame (the showcase scene) drawn off-screen.
// Counters: CPU ms inside Render (without waiting for the GPU); of it, the ms inside
// the draw calls (where Mesa's software driver runs its vertex pipeline on our thread)
// and the renderer's own ms (gathering, batching, uploads, state: the rest); draw calls;
// and a variant that includes glFinish for a full frame's cost on this machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/showcase_scene.h"
#include "engine/core/object_api.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/gl.h"
#include "engine/render/gl_framebuffer.h"
#include "engine/render/renderer.h"
#include "engine/view/screen.h"

namespace {

using namespace engine;
using swarm_bench::BuildShowcase;

constexpr int kW = 540, kH = 960;

void RenderShowcase(benchmark::State& state, bool finish) {
    // A hidden window on SDL's off-screen driver, for its GL context only.
    PreferOffscreenVideo();
    SdlWindow window;
    std::string why;
    if (window.Open(SdlWindowDef{"bench", kW, kH, true}, why) != SdlWindowStatus::Ok) {
        state.SkipWithError(why.c_str());
        return;
    }
    {
        World world;
        SceneManager::RegisterScene("Bench", [](Scene&) {});
        world.LoadFirstScene("Bench");
        Screen::SetSize(kW, kH);
        BuildShowcase();
        GlFramebuffer target;
        if (!target.Create(kW, kH)) {
            state.SkipWithError("no framebuffer");
            return;
        }
        target.Bind();
        auto renderer = MakeGlRenderer();
        if (!renderer) {
            state.SkipWithError("no GL renderer");
            return;
        }
        for (int i = 0; i < 3; ++i) renderer->Render(world, kW, kH);  // glyphs and buffers settle
        glFinish();
        double cpuMs = 0.0, drawMs = 0.0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            renderer->Render(world, kW, kH);
            drawMs += renderer->stats().drawCallMs;
            if (finish) glFinish();
            const auto t1 = std::chrono::steady_clock::now();
            cpuMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            if (!finish) {
                // Keep the GPU queue from growing outside the timed part.
                glFinish();
            }
        }
        const RenderStats& s = renderer->stats();
        const double n = static_cast<double>(state.iterations());
        state.counters["ms_per_frame"] = cpuMs / n;
        state.counters["draw_call_ms"] = drawMs / n;
        state.counters["own_ms"] = (cpuMs - drawMs) / n;
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["instances"] = s.meshInstances;
        state.counters["particles"] = s.particles;
        state.counters["ui_quads"] = s.uiQuads;
        state.counters["glyphs"] = s.glyphs;
    }
}

void BM_RenderShowcaseCpu(benchmark::State& state) { RenderShowcase(state, false); }
void BM_RenderShowcaseWithFinish(benchmark::State& state) { RenderShowcase(state, true); }

BENCHMARK(BM_RenderShowcaseCpu)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderShowcaseWithFinish)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

#include "engine/render/scene_batch.h"

namespace {

// The gathering half of a frame alone: no GL at all.
void BM_CollectShowcaseScene(benchmark::State& state) {
    World world;
    SceneManager::RegisterScene("Bench", [](Scene&) {});
    world.LoadFirstScene("Bench");
    Screen::SetSize(kW, kH);
    BuildShowcase();
    SceneBatch batch;
    for (auto _ : state) {
        batch.Collect(world);
        benchmark::DoNotOptimize(batch.opaque[0].data());
    }
    state.counters["instances"] = batch.meshInstanceCount();
}
BENCHMARK(BM_CollectShowcaseScene)->Unit(benchmark::kMillisecond);

}  // namespace
