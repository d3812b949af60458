// Tween update cost: 1,000 live tweens (transform moves, axis moves, scales and float
// values), the time one World frame spends advancing them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// Infinite yoyo loops so the count stays put however long the benchmark runs.
void MakeTweens(int count, std::vector<float>& values) {
    values.assign(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        const float duration = 0.5f + 0.001f * static_cast<float>(i);
        Tween t;
        switch (i % 4) {
            case 0: t = Move(*CreateGameObject("mover")->transform(), Vector3(5, 0, 3), duration); break;
            case 1: t = MoveY(*CreateGameObject("riser")->transform(), 2.5f, duration); break;
            case 2: t = Scale(*CreateGameObject("pulser")->transform(), 1.3f, duration).SetEase(Ease::OutBack); break;
            default: {
                float* v = &values[static_cast<std::size_t>(i)];
                t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration);
                break;
            }
        }
        t.SetLoops(-1, LoopType::Yoyo);
    }
}

// The tween system's update alone, as the frame loop calls it.
void BM_TweenUpdate1000(benchmark::State& state) {
    Debug::echoToStderr = false;
    World world;
    std::vector<float> values;
    MakeTweens(1000, values);
    world.Frame(1.0 / 60.0);
    TweenSystem& system = TweenSystem::Get();
    for (auto _ : state) {
        system.OnUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = Tweens::TotalActiveTweens();
}
BENCHMARK(BM_TweenUpdate1000)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the same tweens, to set against a frame without them.
void BM_FrameWithTweens(benchmark::State& state) {
    Debug::echoToStderr = false;
    World world;
    std::vector<float> values;
    const int count = static_cast<int>(state.range(0));
    if (count > 0) {
        MakeTweens(count, values);
    } else {
        for (int i = 0; i < 750; ++i) CreateGameObject("idle");  // the same objects, not tweened
    }
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
