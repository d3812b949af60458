// The flat physics plane: the game's crowd (its hero and first-wave enemies, as the templates
// make them and where the game spawns them) chasing the standing hero, once it has closed in
// and piled up, through bare Box2D and through our layer (World frames, Rigidbody2D, contact
// dispatch); and circle queries in that crowd.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench/brief.h"
#include "bench/game_crowd.h"
#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/log/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefs/preferences.h"
#include "game/content/runtime_content.h"

using namespace engine;

namespace {

// The hero's hit tracking stand-in: counts the enemies touching it.
class TouchCounter : public Behaviour {
public:
    int touching = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++touching; }
    void OnCollisionExit2D(const Collision2D&) override { --touching; }
};

// The game's crowd in a World of its own: each body a copy of the game's (its Rigidbody2D and
// CircleCollider2D carry the authored settings), on the game's layers, at the game's spot.
class OurCrowd {
public:
    explicit OurCrowd(const crowd::GameCrowd& game) {
        const crowd::Member hero = game.hero();
        const std::vector<crowd::Member> enemies = game.enemies();
        world_ = std::make_unique<World>();
        SceneManager::RegisterScene("Bench", [](Scene&) {});
        world_->LoadFirstScene("Bench");
        hero_ = Copy("hero", hero);
        hero_->gameObject()->AddComponent<TouchCounter>();
        for (const crowd::Member& e : enemies) enemies_.push_back({Copy("enemy", e), e.speed});
    }
    void Step() {
        hero_->SetVelocity(Vector2(0.0f));
        const Vector2 h = hero_->position();
        for (const Chaser& e : enemies_) e.body->SetVelocity(crowd::Chase(e.body->position(), h, e.speed));
        world_->Frame(crowd::kStep);
    }
    double MeanDistanceToHero() const {
        double sum = 0;
        for (const Chaser& e : enemies_) sum += math::Magnitude(e.body->position() - hero_->position());
        return enemies_.empty() ? 0 : sum / static_cast<double>(enemies_.size());
    }
    Vector2 heroAt() const { return hero_->position(); }

private:
    struct Chaser {
        Rigidbody2D* body;
        float speed;
    };
    static Rigidbody2D* Copy(const char* name, const crowd::Member& from) {
        GameObject* go = CreateGameObject(name);
        go->layer = from.body->gameObject()->layer;
        const Vector2 at = from.body->position();
        go->transform()->SetPosition(Vector3(at.x, at.y, 0.0f));
        auto* rb = go->AddComponent<Rigidbody2D>(*from.body);
        go->AddComponent<CircleCollider2D>(*from.shape);
        return rb;
    }

    std::unique_ptr<World> world_;
    Rigidbody2D* hero_ = nullptr;
    std::vector<Chaser> enemies_;
};

// The game's log stays quiet while a benchmark runs.
struct Quiet {
    Quiet() { Debug::logEnabled = false; }
    ~Quiet() { Debug::logEnabled = true; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

// The game booted, with the crowd spawned and on the plane.
bool SpawnCrowd(crowd::GameCrowd& game, int count) {
    PlayerPrefs::UseMemoryStore();
    Random::InitState(1);
    return game.Start(count);
}

std::map<int, double>& BareNsPerStep() {
    static std::map<int, double> m;
    return m;
}

template <class Crowd>
double MeasureSettled(benchmark::State& state, Crowd& crowd) {
    state.counters["settle_steps"] =
        crowd::Settle([&] { crowd.Step(); }, [&] { return crowd.MeanDistanceToHero(); });
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        crowd.Step();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    return total / static_cast<double>(state.iterations());
}

void BM_CrowdBareBox2D(benchmark::State& state) {
    Quiet quiet;
    crowd::GameCrowd game;
    if (!SpawnCrowd(game, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the game did not start a run");
        return;
    }
    crowd::BareCrowd bare(game);
    const double ns = MeasureSettled(state, bare);
    BareNsPerStep()[static_cast<int>(state.range(0))] = ns;
    state.counters["ms_per_step"] = ns * 1e-6;
    state.counters["contacts"] = bare.contacts();
}

void BM_CrowdOurLayer(benchmark::State& state) {
    Quiet quiet;
    crowd::GameCrowd game;
    if (!SpawnCrowd(game, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the game did not start a run");
        return;
    }
    OurCrowd ours(game);
    const double ns = MeasureSettled(state, ours);
    state.counters["ms_per_step"] = ns * 1e-6;
    state.counters["contacts"] = static_cast<double>(PhysicsSystem2D::Get().contactCount());
    auto it = BareNsPerStep().find(static_cast<int>(state.range(0)));
    if (it != BareNsPerStep().end() && it->second > 0) state.counters["ratio_vs_bare"] = ns / it->second;
}

// Bare first at each size, so that ours can report the ratio.
constexpr int kMeasuredSteps = 200;
#define CROWD_BENCHMARK(fn, size) \
    BENCHMARK(fn)->Arg(size)->Apply(swarm_bench::FixedIterations<kMeasuredSteps>)->Unit(benchmark::kMillisecond)
CROWD_BENCHMARK(BM_CrowdBareBox2D, 300);
CROWD_BENCHMARK(BM_CrowdOurLayer, 300);
CROWD_BENCHMARK(BM_CrowdBareBox2D, 1000);
CROWD_BENCHMARK(BM_CrowdOurLayer, 1000);
CROWD_BENCHMARK(BM_CrowdBareBox2D, 3000);
CROWD_BENCHMARK(BM_CrowdOurLayer, 3000);

// The game's crowd of 1,000 in our layer, settled, for the queries.
struct QueryCrowd {
    explicit QueryCrowd(benchmark::State& state) {
        if (!SpawnCrowd(game, 1000)) {
            state.SkipWithError("the game did not start a run");
            return;
        }
        ours = std::make_unique<OurCrowd>(game);
        crowd::Settle([&] { ours->Step(); }, [&] { return ours->MeanDistanceToHero(); });
    }
    Quiet quiet;
    crowd::GameCrowd game;
    std::unique_ptr<OurCrowd> ours;
};

// An overlap circle of radius 6 at the hero.
void BM_OverlapCircleRadius6Among1000(benchmark::State& state) {
    QueryCrowd crowd(state);
    if (!crowd.ours) return;
    std::vector<Collider2D*> hits;
    const Vector2 at = crowd.ours->heroAt();
    for (auto _ : state) {
        Physics2D::OverlapCircleNonAlloc(at, 6.0f, hits, 1 << kLayerEnemy);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_OverlapCircleRadius6Among1000)->Unit(benchmark::kMicrosecond);

void BM_CircleCastAmong1000(benchmark::State& state) {
    QueryCrowd crowd(state);
    if (!crowd.ours) return;
    const Vector2 at = crowd.ours->heroAt();
    std::size_t n = 0;
    for (auto _ : state) {
        auto hits = Physics2D::CircleCastAll(at, 1.0f, Vector2(1, 0), 10.0f, 1 << kLayerEnemy);
        n = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(n);
}
BENCHMARK(BM_CircleCastAmong1000)->Unit(benchmark::kMicrosecond);

}  // namespace
