// The flat physics plane: a crowd steered at a moving hero each fixed step, through our layer
// (World frames, Rigidbody2D, contact dispatch) and through bare Box2D, and circle queries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/core/object_api.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system2d.h"
#include "engine/physics/rigidbody2d.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- the crowd scene

constexpr float kRadius = 0.5f;
constexpr float kEnemySpeed = 3.0f;
constexpr float kHeroSpeed = 2.0f;
constexpr float kDt = 0.02f;
constexpr int kWarmupSteps = 150;
constexpr int kMeasuredSteps = 200;
constexpr int kEnemyLayer = 8;
constexpr int kHeroLayer = 9;

// Spawn points on rings around the hero, 1.2 units apart, from 10 units out.
std::vector<b2Vec2> RingPositions(int count) {
    std::vector<b2Vec2> out;
    for (float r = 10.0f; static_cast<int>(out.size()) < count; r += 1.2f) {
        const int onRing = static_cast<int>(2.0f * b2_pi * r / 1.2f);
        for (int i = 0; i < onRing && static_cast<int>(out.size()) < count; ++i) {
            const float a = 2.0f * b2_pi * static_cast<float>(i) / static_cast<float>(onRing);
            out.emplace_back(r * std::cos(a), r * std::sin(a));
        }
    }
    return out;
}

b2Vec2 HeroVelocity(int step) {
    const float a = static_cast<float>(step) * 0.01f;
    return b2Vec2(kHeroSpeed * std::cos(a), kHeroSpeed * std::sin(a));
}

b2Vec2 Steer(b2Vec2 from, b2Vec2 to) {
    b2Vec2 d = to - from;
    const float len = d.Length();
    return len > 1e-5f ? (kEnemySpeed / len) * d : b2Vec2(0, 0);
}

// Bare Box2D: what our layer sets up, minus the layer.
struct BareCrowd {
    b2World world{b2Vec2(0, 0)};
    b2Body* hero = nullptr;
    std::vector<b2Body*> enemies;
    int step = 0;

    b2Body* Make(b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.fixedRotation = true;
        def.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = kRadius;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1.0f;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        b2MassData md;
        b->GetMassData(&md);
        md.I = md.I / md.mass;
        md.mass = 1.0f;
        b->SetMassData(&md);
        return b;
    }
    explicit BareCrowd(int count) {
        hero = Make(b2Vec2(0, 0));
        for (b2Vec2 p : RingPositions(count)) enemies.push_back(Make(p));
    }
    void Tick() {
        hero->SetLinearVelocity(HeroVelocity(step++));
        const b2Vec2 h = hero->GetPosition();
        for (b2Body* e : enemies) e->SetLinearVelocity(Steer(e->GetPosition(), h));
        world.Step(kDt, 8, 3);
    }
};

// The hero's hit tracking stand-in: counts the enemies touching it.
class TouchCounter : public Behaviour {
public:
    int touching = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++touching; }
    void OnCollisionExit2D(const Collision2D&) override { --touching; }
};

struct OurCrowd {
    std::unique_ptr<World> world;
    Rigidbody2D* hero = nullptr;
    std::vector<Rigidbody2D*> enemies;
    int step = 0;

    static Rigidbody2D* Make(const char* name, b2Vec2 at, int layer) {
        GameObject* go = CreateGameObject(name);
        go->layer = layer;
        go->transform()->SetPosition(Vector3(at.x, at.y, 0));
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        go->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
        return rb;
    }
    explicit OurCrowd(int count) {
        Debug::echoToStderr = false;
        world = std::make_unique<World>();
        SceneManager::RegisterScene("Bench", [](Scene&) {});
        world->LoadFirstScene("Bench");
        hero = Make("hero", b2Vec2(0, 0), kHeroLayer);
        hero->gameObject()->AddComponent<TouchCounter>();
        for (b2Vec2 p : RingPositions(count)) enemies.push_back(Make("enemy", p, kEnemyLayer));
    }
    void Tick() {
        const b2Vec2 hv = HeroVelocity(step++);
        hero->SetVelocity(Vector2(hv.x, hv.y));
        const Vector2 h = hero->position();
        for (Rigidbody2D* e : enemies) {
            const Vector2 p = e->position();
            const b2Vec2 v = Steer(b2Vec2(p.x, p.y), b2Vec2(h.x, h.y));
            e->SetVelocity(Vector2(v.x, v.y));
        }
        world->Frame(kDt);
    }
};

std::map<int, double>& BareNsPerStep() {
    static std::map<int, double> m;
    return m;
}

template <class Crowd>
double RunSteps(benchmark::State& state, Crowd& crowd) {
    for (int i = 0; i < kWarmupSteps; ++i) crowd.Tick();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        crowd.Tick();
        const auto t1 = std::chrono::steady_clock::now();
        total += std::chrono::duration<double, std::nano>(t1 - t0).count();
    }
    return total / static_cast<double>(state.iterations());
}

void BM_CrowdBareBox2D(benchmark::State& state) {
    BareCrowd crowd(static_cast<int>(state.range(0)));
    const double ns = RunSteps(state, crowd);
    BareNsPerStep()[static_cast<int>(state.range(0))] = ns;
    state.counters["ms_per_step"] = ns * 1e-6;
    state.counters["contacts"] = crowd.world.GetContactCount();
}

void BM_CrowdOurLayer(benchmark::State& state) {
    OurCrowd crowd(static_cast<int>(state.range(0)));
    const double ns = RunSteps(state, crowd);
    state.counters["ms_per_step"] = ns * 1e-6;
    state.counters["contacts"] = static_cast<double>(PhysicsSystem2D::Find()->contactCount());
    auto it = BareNsPerStep().find(static_cast<int>(state.range(0)));
    if (it != BareNsPerStep().end() && it->second > 0) state.counters["ratio_vs_bare"] = ns / it->second;
}

// Bare first at each size, so that ours can report the ratio.
BENCHMARK(BM_CrowdBareBox2D)->Arg(300)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdOurLayer)->Arg(300)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdBareBox2D)->Arg(1000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdOurLayer)->Arg(1000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdBareBox2D)->Arg(3000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdOurLayer)->Arg(3000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);

// An overlap circle of radius 6 at the hero, in a settled crowd of 1,000.
void BM_OverlapCircleRadius6Among1000(benchmark::State& state) {
    OurCrowd crowd(1000);
    for (int i = 0; i < kWarmupSteps; ++i) crowd.Tick();
    std::vector<Collider2D*> hits;
    const Vector2 at = crowd.hero->position();
    for (auto _ : state) {
        Physics2D::OverlapCircleNonAlloc(at, 6.0f, hits, 1 << kEnemyLayer);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_OverlapCircleRadius6Among1000)->Unit(benchmark::kMicrosecond);

void BM_CircleCastAmong1000(benchmark::State& state) {
    OurCrowd crowd(1000);
    for (int i = 0; i < kWarmupSteps; ++i) crowd.Tick();
    const Vector2 at = crowd.hero->position();
    std::size_t n = 0;
    for (auto _ : state) {
        auto hits = Physics2D::CircleCastAll(at, 1.0f, Vector2(1, 0), 10.0f, 1 << kEnemyLayer);
        n = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(n);
}
BENCHMARK(BM_CircleCastAmong1000)->Unit(benchmark::kMicrosecond);

}  // namespace
