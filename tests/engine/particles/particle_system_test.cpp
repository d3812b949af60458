// Particle systems: emission over time and in bursts, play states, time, caps, seeds, motion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
protected:
    Particles() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world.LoadFirstScene("Boot");
    }
    // One test sets the time scale to 0. It is put back here so that later tests don't start with
    // frozen time.
    ~Particles() override { Time::timeScale = 1; }

    // A system that emits `rate` a second of particles living `lifetime`, not yet playing.
    ParticleSystem* System(float rate, float lifetime, float duration = 1.0f, bool loop = false) {
        auto* ps = CreateGameObject("fx")->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = rate;
        ps->startLifetime = lifetime;
        ps->duration = duration;
        ps->loop = loop;
        // Returned without Play, so a test can still change the settings before the first cycle
        // starts.
        return ps;
    }
    void Frames(int n) {
        // At 0.02 s a frame, 5 frames are 0.1 s and 50 frames are one second. The counts below are
        // worked out from this.
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }
    World world;
};

TEST_F(Particles, RateEmitsEvenlyOverTheCycleAndStopsWithIt) {
    ParticleSystem* ps = System(10, 5.0f);
    ps->Play();
    struct Step {
        int frames, count;
        bool emitting;
    };
    // Ten a second is one particle every 5 frames. The frames add up, so the checks fall at 0.1,
    // 0.5, 1 and 2 s. The one-second cycle is over at the third, and the count stays at 10 because
    // particles live for 5 s.
    for (const Step s : {Step{5, 1, true}, Step{20, 5, true}, Step{25, 10, false}, Step{50, 10, false}}) {
        Frames(s.frames);
        EXPECT_EQ(ps->particleCount(), s.count) << "after " << s.frames << " more frames";
        EXPECT_EQ(ps->isEmitting(), s.emitting);
        EXPECT_TRUE(ps->isPlaying()) << "the particles still live";
    }
}

TEST_F(Particles, BurstsFireAtTheirTimesForEachCycle) {
    ParticleSystem* ps = System(0, 5.0f, 1.0f);
    // Seven particles at 0.11 s, three times, 0.2 s apart: at 0.11, 0.31 and 0.51 s.
    ps->emission.bursts = {ParticleBurst{0.11f, 7, 3, 0.2f}};
    ps->Play();
    struct Step {
        int frames, count;
    };
    // The checks fall at 0.10, 0.12, 0.32, 0.52 and 1.32 s: just before the first burst, just
    // after each of the three, and after the cycle, when no more may come.
    for (const Step s : {Step{5, 0}, Step{1, 7}, Step{10, 14}, Step{10, 21}, Step{40, 21}}) {
        Frames(s.frames);
        EXPECT_EQ(ps->particleCount(), s.count) << "at " << ps->time() << " s";
    }
}

TEST_F(Particles, ALoopFiresItsBurstEveryCycleAndEmitsWithoutEnd) {
    ParticleSystem* ps = System(0, 0.1f, 0.5f, true);
    ps->emission.bursts = {ParticleBurst{0.0f, 4}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0) << "the first burst has died";
    // That makes 25 frames, exactly 0.5 s. A burst at time 0 of the next cycle belongs to the
    // frame that starts there, so it is not due yet.
    Frames(19);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4) << "the second cycle began";
    // Ten more seconds, or twenty cycles of 0.5 s.
    Frames(500);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, StoppingLetsTheLiveParticlesFadeAndPlayingEndsWithTheLast) {
    ParticleSystem* ps = System(50, 0.1f, 1.0f, true);
    ps->Play();
    Frames(20);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    int frames = 0;
    // The limit of 100 keeps the test from hanging if the system never stops.
    while (ps->isPlaying() && frames < 100) {
        // After Stop, only live particles keep the system playing, so it must never be playing
        // with none.
        EXPECT_GT(ps->particleCount(), 0);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "the youngest lived its 0.1 s";
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, StopEmittingAndClearEndsAtOnce) {
    ParticleSystem* ps = System(50, 1.0f, 1.0f, true);
    ps->Play();
    Frames(10);
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // More frames show that nothing is emitted again after the clear.
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, ANonLoopingSystemPlaysUntilItsLastParticleAfterTheCycle) {
    ParticleSystem* ps = System(20, 0.2f, 0.5f);
    ps->Play();
    // 25 frames end the 0.5 s cycle. The youngest particle can then live 0.2 s more, which is the
    // 10 frames below.
    Frames(25);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Frames(10);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->playCount(), 1);
    // The system had stopped by itself, so this starts a new cycle and is counted as a second
    // play.
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(Particles, GameTimeFreezesThemUnlessTheyRunOnRealTime) {
    ParticleSystem* game = System(10, 1.0f, 5.0f);
    ParticleSystem* real = System(10, 1.0f, 5.0f);
    real->useUnscaledTime = true;
    game->Play();
    real->Play();
    Frames(10);
    // A copy, to compare with the particle's age after the freeze.
    const float age = game->particles()[0].age;
    Time::timeScale = 0;
    Frames(30);
    // Ten frames at ten a second gave 2 particles before the freeze. The other system ran all 40
    // frames, 0.8 s, and has 8; none has reached its one-second lifetime.
    EXPECT_EQ(game->particleCount(), 2);
    EXPECT_EQ(game->particles()[0].age, age);
    EXPECT_NEAR(game->time(), 0.2f, 1e-5f);
    EXPECT_EQ(real->particleCount(), 8);
}

TEST_F(Particles, MaxParticlesCapsRateAndBursts) {
    ParticleSystem* ps = System(1000, 10.0f, 5.0f);
    ps->maxParticles = 30;
    // The burst alone exceeds the cap, and the rate would add 20 more each frame. The surplus is
    // dropped, and with 10 s lifetimes no place comes free.
    ps->emission.bursts = {ParticleBurst{0.0f, 100}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(Particles, PauseHoldsEverythingAndPlayResumesTheSameCycle) {
    ParticleSystem* ps = System(10, 1.0f, 2.0f);
    ps->startSpeed = 3;
    ps->Play();
    Frames(10);
    const Vector3 where = ps->particles()[0].position;
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(10);
    EXPECT_EQ(ps->particles()[0].position, where);
    EXPECT_EQ(ps->particleCount(), 2);
    // Play on a paused system resumes it: the play count stays at 1 and the time goes on from 0.2
    // s.
    ps->Play();
    EXPECT_EQ(ps->playCount(), 1);
    EXPECT_NEAR(ps->time(), 0.2f, 1e-5f);
    Frames(1);
    EXPECT_NE(ps->particles()[0].position, where);
}

TEST_F(Particles, PlayStopAndClearReachTheChildSystemsWhenAsked) {
    ParticleSystem* parent = System(10, 1.0f, 5.0f);
    ParticleSystem* child = System(10, 1.0f, 5.0f);
    child->transform()->SetParent(parent->transform());
    // False leaves the children out; without an argument they are included, as the next call
    // shows. That call reaches the child even though the parent is already playing.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    Frames(10);
    // Stops the parent alone. The child goes on emitting, so the Clear below has child particles
    // to remove.
    parent->Stop(ParticleSystemStopBehavior::StopEmitting, false);
    EXPECT_TRUE(child->isEmitting());
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    parent->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
}

// The particles' full state, to compare two runs.
std::vector<float> Snapshot(const ParticleSystem& ps) {
    // The floats are compared exactly: a replay must give the same bits, not just close values.
    std::vector<float> out;
    for (const Particle& p : ps.particles()) {
        out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.lifetime, p.size});
    }
    return out;
}

ParticleSystem* Randomised(std::uint32_t seed) {
    auto* ps = CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 30;
    // Two values make a range, and each particle draws its own from it. Without the ranges,
    // different seeds would be harder to tell apart.
    ps->startLifetime = {0.5f, 1.5f};
    ps->startSpeed = {1.0f, 4.0f};
    ps->startSize = {0.1f, 0.3f};
    ps->shape.shapeType = ParticleShapeType::Sphere;
    // Zero means no fixed seed: the system keeps choosing its own.
    if (seed) {
        ps->useAutoRandomSeed = false;
        ps->randomSeed = seed;
    }
    return ps;
}

TEST_F(Particles, AFixedSeedReplaysTheSameParticles) {
    ParticleSystem* a = Randomised(42);
    ParticleSystem* b = Randomised(42);
    ParticleSystem* c = Randomised(43);
    a->Play();
    b->Play();
    c->Play();
    Frames(30);
    // Makes sure there is something to compare; two empty snapshots would be equal.
    ASSERT_GT(a->particleCount(), 5);
    EXPECT_EQ(Snapshot(a[0]), Snapshot(b[0]));
    EXPECT_NE(Snapshot(a[0]), Snapshot(c[0]));
}

TEST(ParticleSeeds, AutomaticSeedsDifferPerPlayAndReplayInAFreshWorld) {
    // Builds a new world on each call, so this test does without the fixture. The snapshot is
    // returned by value and outlives that world.
    auto run = [] {
        World world;
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world.LoadFirstScene("Boot");
        ParticleSystem* a = Randomised(0);
        ParticleSystem* b = Randomised(0);
        a->Play();
        b->Play();
        for (int i = 0; i < 20; ++i) world.Frame(0.02);
        // Both systems have the same settings and start in the same frame, so only their automatic
        // seeds can set them apart.
        EXPECT_NE(Snapshot(*a), Snapshot(*b));
        return Snapshot(*a);
    };
    // Automatic seeds must come out the same in each new world, so that a whole run can be
    // repeated.
    EXPECT_EQ(run(), run());
}

TEST_F(Particles, MotionGravityAndTheSimulationSpace) {
    ParticleSystem* local = System(0, 10.0f, 5.0f);
    // Without a shape the particles start at the system's own position, which keeps the numbers
    // below simple.
    local->shape.enabled = false;
    local->startSpeed = 0;
    local->gravityModifier = 1;
    // Emit works without Play, and the particle moves and ages all the same.
    local->Emit(1);
    // This local hides the fixture's world inside the test; Frames still advances the fixture's.
    ParticleSystem* world = System(0, 10.0f, 5.0f);
    world->simulationSpace = ParticleSystemSimulationSpace::World;
    world->shape.enabled = false;
    world->startSpeed = 0;
    world->Emit(1);

    Frames(50);
    // A reference into the system's own storage. No particle is added or removed after this, so it
    // stays usable.
    const Particle& fall = local->particles()[0];
    EXPECT_NEAR(fall.velocity.y, -9.81f, 1e-3f);
    // One second of free fall is 4.905 down. Adding up 50 steps of 0.02 s can miss that by about
    // 0.1, hence the wide tolerance.
    EXPECT_NEAR(fall.position.y, -0.5f * 9.81f * 1.0f, 0.15f);

    // Both systems move after their particles were emitted, so only the simulation space decides
    // whether a particle moves along.
    local->transform()->SetPosition({10, 0, 0});
    world->transform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(local->WorldPosition(fall).x, 10.0f, 1e-4f) << "local particles move with the system";
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0.0f, 1e-4f) << "world particles stay behind";
}

TEST_F(Particles, ColourAndSizeFollowTheParticlesLife) {
    ParticleSystem* ps = System(0, 1.0f, 5.0f);
    ps->startColor = {1, 0.5f, 0, 1};
    ps->startSize = 2;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    // The size now shrinks to nothing over the particle's life; the colour keeps its default fade.
    ps->sizeOverLifetime.end = 0;
    ps->Emit(1);
    EXPECT_EQ(ps->particles()[0].color.a, 1.0f);
    // 25 frames are 0.5 s, half of the one-second life. Alpha has dropped from 1 to 0.5 and size
    // from 2 to 1, while green keeps its starting 0.5: the default fade touches only alpha.
    Frames(25);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 1.0f, 1e-4f);
}

TEST_F(Particles, ShapesPlaceAndAimTheirParticles) {
    ParticleSystem* circle = System(0, 10.0f, 5.0f);
    circle->shape.shapeType = ParticleShapeType::Circle;
    circle->shape.radius = 2;
    circle->startSpeed = 1;
    circle->Emit(200);
    for (const Particle& p : circle->particles()) {
        // The circle lies flat in the XZ plane, so height and vertical speed are exactly 0.
        EXPECT_EQ(p.position.y, 0.0f);
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
        EXPECT_EQ(p.velocity.y, 0.0f);
        EXPECT_GE(glm::dot(p.position, p.velocity), 0.0f) << "outwards";
    }
    ParticleSystem* cone = System(0, 10.0f, 5.0f);
    // No shape type is set: the default one is the cone, opening around the Y axis.
    cone->shape.angle = 30;
    cone->startSpeed = 1;
    cone->Emit(200);
    for (const Particle& p : cone->particles()) {
        // At speed 1 the upward velocity is the cosine of the angle to the Y axis, so within 30
        // degrees it is at least about 0.866.
        EXPECT_GE(p.velocity.y, std::cos(30 * math::Deg2Rad) - 1e-4f) << "within the cone";
    }
}

TEST_F(Particles, HidingClearsShowingPlaysOnAwakeAndACopyStartsEmpty) {
    ParticleSystem* ps = System(50, 1.0f, 5.0f);
    ps->playOnAwake = true;
    // The component was awake before playOnAwake was set, so the first play has to be asked for.
    ps->Play();
    Frames(5);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Showing it counts as waking up, which starts the second play.
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->playCount(), 2);
    Frames(5);

    // The original has been played twice and holds particles again; neither may show up in the
    // copy.
    ParticleSystem* copy = Instantiate(*ps);
    EXPECT_EQ(copy->emission.rateOverTime, 50.0f);
    // The duration was set on the system itself and is read here through main, which is another
    // way to the same fields.
    EXPECT_EQ(copy->main.duration, 5.0f);
    // A reference copied from the original would still point there, and settings made through the
    // copy's main would change the wrong system.
    EXPECT_EQ(&copy->main, static_cast<ParticleMainModule*>(copy)) << "main is the copy's own";
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_EQ(copy->playCount(), 1) << "played on awake, nothing carried over";
}

}  // namespace
