// Frame cost of many undrawn particle systems: 200 looping emitters, about 10,000 live particles.
#include <benchmark/benchmark.h>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/particles/particle_system.h"

using namespace engine;

namespace {

// Each system emits 50 particles a second that live 0.8 to 1.2 s, 1.0 s on average, so about 50
// are alive at a time; 200 systems give the 10,000.
void BM_FrameWith200ParticleSystems(benchmark::State& state) {
    Debug::echoToStderr = false;
    World world;
    SceneManager::RegisterScene("Boot", [](Scene&) {});
    world.LoadFirstScene("Boot");
    for (int i = 0; i < 200; ++i) {
        auto* ps = CreateGameObject("fx")->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->emission.rateOverTime = 50;
        ps->startLifetime = {0.8f, 1.2f};
        ps->gravityModifier = 0.5f;
        ps->colorOverLifetime.enabled = true;
        ps->simulationSpace = i % 2 ? ParticleSystemSimulationSpace::World : ParticleSystemSimulationSpace::Local;
        ps->Play();
    }
    // 100 frames of 0.02 s make 2 s, longer than the longest lifetime of 1.2 s, so births and
    // deaths balance before timing starts.
    for (int i = 0; i < 100; ++i) world.Frame(0.02);  // fill up
    long live = 0;
    for (auto _ : state) {
        world.Frame(0.02);
        live = 0;
        // Recounted from zero in each iteration, so the counter reports the last frame; the search
        // and the sum fall inside the timed loop.
        for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) live += ps->particleCount();
    }
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(BM_FrameWith200ParticleSystems)->Unit(benchmark::kMicrosecond);

}  // namespace
