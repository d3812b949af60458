// Gems never expire: one frame of a run with the settled crowd of 300 around the hero,
// 1,000 gems lying about the field (some out of view) and 300 flying in, against bare
// Box2D stepping the very same crowd, and against the same game frame before the gems fell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/brief.h"
#include "bench/game_crowd.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system2d.h"
#include "engine/prefs/preferences.h"
#include "game/content/runtime_content.h"
#include "game/flow/player_controller.h"
#include "game/pickups/base_collectible_item.h"
#include "game/pickups/player_item_collect.h"

namespace {

constexpr int kCrowd = 300;
constexpr int kLying = 1000;
constexpr int kFlying = 300;

double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

engine::Vector3 Around(engine::Vector3 c, float minR, float maxR) {
    const float a = engine::Random::Range(0.0f, 6.2831853f);
    const float r = engine::Random::Range(minR, maxR);
    return c + engine::Vector3(r * std::cos(a), 0.0f, r * std::sin(a));
}

// Keeps kFlying gems in the air: each one that landed is replaced by a new one far out.
void TopUpFlying(ItemExp* tmpl, std::vector<ItemExp*>& flying, engine::Vector3 hero) {
    flying.erase(std::remove_if(flying.begin(), flying.end(), [](ItemExp* g) { return g->isInPool(); }),
                 flying.end());
    while (static_cast<int>(flying.size()) < kFlying) {
        ItemExp* g = tmpl->GetPooledInstance<ItemExp>(Around(hero, 40.0f, 80.0f));
        if (!g) return;
        g->SetAmountExp(1);
        g->StartCollectTask();
        flying.push_back(g);
    }
}

void BM_GameFrameWithGems(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::PlayerPrefs::UseMemoryStore();
    engine::Random::InitState(1);
    {
        crowd::GameCrowd game;
        if (!game.Start(kCrowd)) {
            state.SkipWithError("the game did not start a run");
            return;
        }
        crowd::Settle([&] { game.Frame(); }, [&] { return game.MeanDistanceToHero(); });
        const int iterations = static_cast<int>(state.max_iterations);

        // The crowd alone, in the same run, for what the gems add.
        double crowdOnly = 0;
        for (int i = 0; i < iterations; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            game.Frame();
            crowdOnly += Since(t0);
        }

        auto* pc = engine::FindObjectOfType<PlayerController>();
        // The gems flying in would level the hero up, and its choice would freeze the frames measured.
        pc->CurentLevel = 1000000;
        ItemExp* tmpl = game.session().content().items.gem.get();
        const engine::Vector3 hero = pc->pos3D();
        // Lying well outside the collection range, near and far, a part of them out of view.
        for (int i = 0; i < kLying; ++i) {
            if (auto* g = tmpl->GetPooledInstance<ItemExp>(Around(hero, 8.0f, 90.0f))) g->SetAmountExp(1 + i % 3);
        }
        std::vector<ItemExp*> flying;
        TopUpFlying(tmpl, flying, hero);
        for (int i = 0; i < 30; ++i) {
            game.Frame();
            TopUpFlying(tmpl, flying, hero);
        }

        engine::PhysicsSystem2D& phys = engine::PhysicsSystem2D::Get();
        const double box2dBefore = phys.box2dStepSeconds();
        double total = 0, worst = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            game.Frame();
            const double took = Since(t0);
            total += took;
            worst = std::max(worst, took);
            state.PauseTiming();
            TopUpFlying(tmpl, flying, hero);
            state.ResumeTiming();
        }
        if (pc->IsPause) {
            state.SkipWithError("the game froze during the measurement");
            return;
        }
        const double iters = static_cast<double>(state.iterations());
        const double box2d = phys.box2dStepSeconds() - box2dBefore;
        PlayerItemCollect* collect = engine::FindObjectOfType<PlayerItemCollect>();
        const double listed = collect ? static_cast<double>(collect->allItemCanCollect.size()) : 0;
        const double alive = static_cast<double>(game.enemies().size());

        crowd::BareCrowd bare(game);
        for (int i = 0; i < 50; ++i) bare.Step();
        const double bareBefore = bare.box2dStepSeconds();
        for (int i = 0; i < static_cast<int>(state.iterations()); ++i) bare.Step();
        const double bareTotal = bare.box2dStepSeconds() - bareBefore;

        state.counters["frame_ms"] = total / iters * 1e3;
        state.counters["crowd_only_frame_ms"] = crowdOnly / iters * 1e3;
        state.counters["gems_add_ms"] = (total - crowdOnly) / iters * 1e3;
        state.counters["box2d_ms"] = box2d / iters * 1e3;
        state.counters["bare_box2d_ms"] = bareTotal / iters * 1e3;
        state.counters["frame_over_bare"] = bareTotal > 0 ? total / bareTotal : 0;
        state.counters["worst_ms"] = worst * 1e3;
        state.counters["alive"] = alive;
        state.counters["gems_listed"] = listed;
        state.counters["flying"] = static_cast<double>(flying.size());
    }
    engine::Debug::logEnabled = true;
}
BENCHMARK(BM_GameFrameWithGems)->Apply(swarm_bench::FixedIterations<200>)->Unit(benchmark::kMillisecond);

}  // namespace
