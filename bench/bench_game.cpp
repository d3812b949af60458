// The game itself: one frame of a run with a settled crowd around the hero (fixed step,
// physics, contacts, enemy and hero behaviours, routines, tweens) against bare Box2D
// running the same crowd, and a whole autoplayed run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/brief.h"
#include "bench/game_crowd.h"
#include "engine/core/application.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system2d.h"
#include "engine/prefs/preferences.h"
#include "game/autoplay/autoplayer.h"
#include "game/content/game_session.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/services/sdk_logs_prefs.h"
#include "game/skills/player_skills.h"
#include "game/skills/skill_pool.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One frame of the settled crowd; `arm` runs once the crowd has settled (the skills' frames
// add their own kills, so their crowd is made to outlast the measurement).
template <class Arm>
void MeasureGameFrame(benchmark::State& state, int crowdSize, Arm&& arm) {
    engine::Debug::logEnabled = false;
    engine::PlayerPrefs::UseMemoryStore();
    engine::Random::InitState(1);
    {
        crowd::GameCrowd game;
        if (!game.Start(crowdSize)) {
            state.SkipWithError("the game did not start a run");
            return;
        }
        const int settleSteps = crowd::Settle([&] { game.Frame(); }, [&] { return game.MeanDistanceToHero(); });
        if (!arm(game, state)) return;
        engine::PhysicsSystem2D& phys = engine::PhysicsSystem2D::Get();
        const double box2dBefore = phys.box2dStepSeconds();
        double worst = 0;
        double total = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            game.Frame();
            const double took = Seconds(t0);
            worst = std::max(worst, took);
            total += took;
        }
        const double iters = static_cast<double>(state.iterations());
        const double box2d = phys.box2dStepSeconds() - box2dBefore;

        const double bodies = static_cast<double>(phys.bodyCount());
        const double contacts = static_cast<double>(phys.contactCount());

        // The same crowd where the game left it, stepped by bare Box2D for as many steps once
        // its contacts are found again.
        crowd::BareCrowd bare(game);
        for (int i = 0; i < 50; ++i) bare.Step();
        const double bareBefore = bare.box2dStepSeconds();
        for (int i = 0; i < static_cast<int>(state.iterations()); ++i) bare.Step();
        const double bareTotal = bare.box2dStepSeconds() - bareBefore;

        state.counters["box2d_ms"] = box2d / iters * 1e3;
        state.counters["bare_box2d_ms"] = bareTotal / iters * 1e3;
        // The whole frame against the Box2D step inside it, and against bare Box2D on the same crowd.
        state.counters["frame_over_box2d"] = box2d > 0 ? total / box2d : 0;
        state.counters["frame_over_bare"] = bareTotal > 0 ? total / bareTotal : 0;
        state.counters["worst_ms"] = worst * 1e3;
        state.counters["settle_steps"] = settleSteps;
        state.counters["alive"] = static_cast<double>(game.enemies().size());
        state.counters["bodies"] = bodies;
        state.counters["contacts"] = contacts;
        state.counters["bare_bodies"] = bare.bodies();
        state.counters["bare_contacts"] = bare.contacts();
    }
    engine::Debug::logEnabled = true;
}
void BM_GameFrame(benchmark::State& state) {
    MeasureGameFrame(state, static_cast<int>(state.range(0)), [](crowd::GameCrowd&, benchmark::State&) { return true; });
}
BENCHMARK(BM_GameFrame)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Apply(swarm_bench::FixedIterations<200>)
    ->Unit(benchmark::kMillisecond);

// Four actives and four passives at their last level, as many as the hero can hold; three
// loadouts between them put every projectile kind in flight over the same crowd of 300.
const char* const kLoadouts[3][4] = {
    {"LightningChain", "FireBall", "BlackHole", "HomingMissile"},
    {"LightningStrike", "IceBlast", "IceWave", "Tornado"},
    {"Invincibility", "ExplosiveRocket", "Missiles", "Meteor"},
};
const char* const kPassives[4] = {"MultiShot", "Haste", "Power", "Reach"};

bool ArmSkills(crowd::GameCrowd& game, benchmark::State& state, int loadout) {
    PlayerSkills* skills = engine::FindObjectOfType<PlayerSkills>();
    const auto& byName = game.session().content().skills.byName;
    if (!skills || !skills->gameData) {
        state.SkipWithError("the run has no skill set");
        return false;
    }
    // Every enemy outlives the measurement, so the crowd stays the crowd that settled.
    for (const auto& ref : engine::FindObjectOfType<EnemyManager>()->aliveEnemy) {
        if (EnemyUnit* e = ref.get()) e->maxHP = e->hp = 1e12f;
    }
    auto own = [&](const char* name) {
        auto it = byName.find(name);
        if (it == byName.end() || !it->second) return false;
        BaseSkill* tmpl = it->second.get();
        if (auto* a = dynamic_cast<ActiveSkill*>(tmpl)) skills->gameData->activeSkills.push_back(a);
        if (auto* p = dynamic_cast<PassiveSkill*>(tmpl)) skills->gameData->passiveSkills.push_back(p);
        for (int i = 0; i < tmpl->MaxLevel(); ++i) skills->AddSkill(tmpl->id);
        return skills->CheckPlayerHasSkill(tmpl->id);
    };
    for (const char* name : kLoadouts[loadout]) {
        if (!own(name)) {
            state.SkipWithError((std::string("no active skill named ") + name).c_str());
            return false;
        }
    }
    for (const char* name : kPassives) {
        if (!own(name)) {
            state.SkipWithError((std::string("no passive skill named ") + name).c_str());
            return false;
        }
    }
    // Long enough for every kind to be out: the slowest first volley comes after 1.5 s.
    for (int i = 0; i < 250; ++i) game.Frame();
    return true;
}

void BM_GameFrameWithSkills(benchmark::State& state) {
    const int loadout = static_cast<int>(state.range(0));
    MeasureGameFrame(state, 300, [loadout](crowd::GameCrowd& game, benchmark::State& s) {
        return ArmSkills(game, s, loadout);
    });
}
BENCHMARK(BM_GameFrameWithSkills)
    ->DenseRange(0, 2)
    ->Apply(swarm_bench::FixedIterations<200>)
    ->Unit(benchmark::kMillisecond);

// A whole run played by the built-in player, as `--headless --autoplay` plays it.
void BM_AutoplayRun(benchmark::State& state) {
    engine::Debug::logEnabled = false;
    for (auto _ : state) {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Random::InitState(42);
        SDKLogsPrefs::MarkLaunchedEarlierToday();
        engine::Application::quitRequested = false;
        GameSession session;
        if (!session.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        // The built-in player with a stopwatch on its per-frame work.
        struct TimedAutoplayer : Autoplayer {
            double seconds = 0;
            void OnUpdate() override {
                const auto t0 = std::chrono::steady_clock::now();
                Autoplayer::OnUpdate();
                seconds += Seconds(t0);
            }
        };
        TimedAutoplayer player;
        player.runs = 1;
        session.world().AddSystem(&player);
        const double box2dBefore = 0;
        double worst = 0, worstWithCrowd = 0;
        std::size_t peakAlive = 0;
        engine::Ref<EnemyManager> enemies;
        const auto start = std::chrono::steady_clock::now();
        const double game0 = engine::Time::timeAsDouble;
        while (!engine::Application::quitRequested && engine::Time::timeAsDouble - game0 < 900) {
            const auto t0 = std::chrono::steady_clock::now();
            session.world().Frame(1.0 / 60.0);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, took);
            // Held between frames: a walk over every object each frame would weigh on the figures.
            if (!enemies) enemies = engine::FindObjectOfType<EnemyManager>();
            EnemyManager* em = enemies.get();
            if (em) peakAlive = std::max(peakAlive, em->aliveEnemy.size());
            if (em && em->aliveEnemy.size() >= 250) worstWithCrowd = std::max(worstWithCrowd, took);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double box2d = engine::PhysicsSystem2D::Get().box2dStepSeconds() - box2dBefore;
        state.counters["game_s_per_wall_s"] = (engine::Time::timeAsDouble - game0) / wall;
        state.counters["box2d_share"] = box2d / wall;
        state.counters["autoplay_share"] = player.seconds / wall;
        state.counters["worst_frame_ms"] = worst * 1e3;
        state.counters["worst_crowd_frame_ms"] = worstWithCrowd * 1e3;
        state.counters["peak_alive"] = static_cast<double>(peakAlive);
        session.world().RemoveSystem(&player);
    }
    engine::Debug::logEnabled = true;
}
BENCHMARK(BM_AutoplayRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
