// The game itself: one frame of a run with a crowd chasing the hero (fixed step, physics,
// contacts, enemy and hero behaviours, routines, tweens), and a whole autoplayed run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_driver.h"
#include "engine/physics/physics_system2d.h"
#include "engine/prefs/preferences.h"
#include "game/autoplay/autoplayer.h"
#include "game/content/game_session.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_gameplay_controller.h"

namespace {

constexpr double kDt = 0.02;  // one fixed step per frame

// Boots the game, presses play and waits until the hero is out on the field.
bool StartRun(GameSession& s) {
    if (!s.Start()) return false;
    engine::InputDriver input;
    auto* ui = static_cast<UIGameplayController*>(nullptr);
    if (!s.RunUntil([&] { return (ui = engine::FindObjectOfType<UIGameplayController>()) && ui->btnPlay; }, 2000))
        return false;
    s.RunUntil([&] { return ui->uiMenu->activeInHierarchy() && !LoadingManager::ScreenCovered(); }, 2000);
    input.Click(*ui->btnPlay);
    PlayerController* pc = nullptr;
    return s.RunUntil([&] { return (pc = engine::FindObjectOfType<PlayerController>()) && pc->isPlayerAlive(); }, 2000);
}

// Spawns `count` level-1 enemies of the first wave at once, on the usual ring, and holds the timeline.
void FillCrowd(int count) {
    EnemyManager* em = engine::FindObjectOfType<EnemyManager>();
    em->ResetSpawn();
    em->maxEnemyAlive = count;
    const EnemyWaveData& d = *em->enemyWaveDataSO;
    EnemyUnit* tmpl = d.enemyWaves.front().enemyTemplate.get();
    for (int i = 0; i < count; ++i) {
        EnemyUnit* e = em->InitEnemy(tmpl);
        e->InitStat(0, 1e6f, d.dmgLevel.front(), d.expPerLevel.front(), 1.0f, d.speedPerLevel.front(), 0.0f);
        ++em->numberEnemy;
    }
}

void BM_GameFrame(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    engine::PlayerPrefs::UseMemoryStore();
    engine::Random::InitState(1);
    {
        GameSession session;
        if (!StartRun(session)) {
            state.SkipWithError("the game did not start a run");
            return;
        }
        engine::FindObjectOfType<PlayerController>()->invicible = true;  // the crowd must not end the run
        FillCrowd(static_cast<int>(state.range(0)));
        // Let the crowd walk in from the spawn ring and pile up around the hero.
        for (int i = 0; i < 900; ++i) session.world().Frame(kDt);
        engine::PhysicsSystem2D& phys = engine::PhysicsSystem2D::Get();
        const double box2dBefore = phys.box2dStepSeconds();
        double worst = 0;
        double total = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            session.world().Frame(kDt);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, took);
            total += took;
        }
        const double iters = static_cast<double>(state.iterations());
        const double box2d = phys.box2dStepSeconds() - box2dBefore;
        state.counters["box2d_ms"] = box2d / iters * 1e3;
        // The whole frame against the Box2D step inside it.
        state.counters["frame_over_box2d"] = box2d > 0 ? total / box2d : 0;
        state.counters["worst_ms"] = worst * 1e3;
        state.counters["alive"] = static_cast<double>(engine::FindObjectOfType<EnemyManager>()->aliveEnemy.size());
    }
    engine::Debug::logEnabled = true;
}
BENCHMARK(BM_GameFrame)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(200)->Unit(benchmark::kMillisecond);

// A whole run played by the built-in player, as `--headless --autoplay` plays it.
void BM_AutoplayRun(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    for (auto _ : state) {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(42);
        engine::Application::quitRequested = false;
        GameSession session;
        if (!session.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        Autoplayer player;
        player.runs = 1;
        session.world().AddSystem(&player);
        const double box2dBefore = 0;
        double worst = 0, worstWithCrowd = 0;
        std::size_t peakAlive = 0;
        const auto start = std::chrono::steady_clock::now();
        const double game0 = engine::Time::timeAsDouble;
        while (!engine::Application::quitRequested && engine::Time::timeAsDouble - game0 < 900) {
            const auto t0 = std::chrono::steady_clock::now();
            session.world().Frame(1.0 / 60.0);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, took);
            EnemyManager* em = engine::FindObjectOfType<EnemyManager>();
            if (em) peakAlive = std::max(peakAlive, em->aliveEnemy.size());
            if (em && em->aliveEnemy.size() >= 250) worstWithCrowd = std::max(worstWithCrowd, took);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double box2d = engine::PhysicsSystem2D::Get().box2dStepSeconds() - box2dBefore;
        state.counters["game_s_per_wall_s"] = (engine::Time::timeAsDouble - game0) / wall;
        state.counters["box2d_share"] = box2d / wall;
        state.counters["worst_frame_ms"] = worst * 1e3;
        state.counters["worst_crowd_frame_ms"] = worstWithCrowd * 1e3;
        state.counters["peak_alive"] = static_cast<double>(peakAlive);
        session.world().RemoveSystem(&player);
    }
    engine::Debug::logEnabled = true;
}
BENCHMARK(BM_AutoplayRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
