/*
 * Runs a particle emitter on the CPU. Update feeds the frame time to Simulate, which first ages
 * and moves the live particles and then asks EmitBetween for the births due in the stretch of the
 * cycle just passed; EmitBetween works out counts and Spawn creates the particles. Play, Stop and
 * Pause mostly flip emitting_ and paused_, which Simulate reads on its next call. Random values
 * come from rng_, which PlaySelf seeds when a cycle starts, so the order of draws is part of what
 * a fixed seed reproduces.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/particles/particle_registry.h"

namespace engine {

namespace detail {

// Hands out automatic particle seeds in play order, one sequence per world, so a
// replayed run gets the same particles without drawing on the game's Random.
class ParticleSeedSource final : public System {
public:
    std::uint32_t Next() {
        // A linear congruential step, wrapping modulo 2^32. Its low bits repeat quickly, so the
        // return value folds the high half into them. The result can be 0, which PlaySelf
        // replaces.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ ^ (state_ >> 16);
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

}  // namespace detail

namespace {

constexpr float kGravity = 9.81f;
// Must stay above zero: Simulate subtracts one cycle per pass of its loop, and a looping system
// with a cycle of 0 would never leave it.
constexpr float kMinDuration = 0.05f;
// Frame times are float sums; an age (or cycle time) within this of its end has reached it.
constexpr float kAgeSlack = 1e-5f;

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Written out because main is a reference: a default copy would bind it to the other system's
// settings. Particles, play flags, clock and registry slot are left at their initial values.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      ParticleMainModule(other),
      main(*this),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      useAutoRandomSeed(other.useAutoRandomSeed),
      randomSeed(other.randomSeed) {}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) { ps->PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // Resuming keeps the clock, generator and play count. If emission had already ended before the
    // pause, this only lets the remaining particles run on; it starts no new cycle.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    ++playCount_;
    std::uint32_t seed = randomSeed;
    if (useAutoRandomSeed) {
        World* world = World::CurrentOrNull();
        // With no world there is no sequence to draw from, so each such play gets the same seed.
        seed = world ? world->GetOrAddSystem<detail::ParticleSeedSource>().Next() : 1u;
    }
    // The generator in Unit only shifts and xors, so a state of 0 would stay 0 forever.
    rng_ = seed ? seed : 0x9E3779B9u;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior, bool withChildren) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem* ps) {
        ps->emitting_ = false;
        // A stopped system must not stay paused, or its live particles would never age and fade.
        ps->paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) {
        // An idle system is not marked paused; otherwise the next Play would merely clear the flag
        // and start nothing.
        if (ps->emitting_ || !ps->particles_.empty()) ps->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

// A xorshift step. Dropping 8 bits leaves 24, which a float holds exactly, so the result is in [0,
// 1) and never rounds up to 1.
float ParticleSystem::Unit() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

float ParticleSystem::Draw(const ParticleRange& r) {
    // A constant range uses up no random number, so turning it into a real range shifts the draws
    // that follow.
    if (r.min == r.max) return r.min;
    return r.min + (r.max - r.min) * Unit();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSystemSimulationSpace::World || !gameObject()) return p.position;
    return transform()->TransformPoint(p.position);
}

void ParticleSystem::Spawn(int count) {
    // With maxParticles 100 and 97 alive, a request for 5 spawns 3. If the limit was lowered below
    // the live count, room is negative and nothing spawns, but the live ones stay.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World && gameObject();
    const float radius = std::max(shape.radius, 0.0f);
    for (int n = 0; n < count; ++n) {
        Vector3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
        const ParticleShapeType type = shape.enabled ? shape.shapeType : ParticleShapeType::Point;
        // Both values are drawn whatever the shape; Sphere takes a third. Reordering draws here
        // changes what a given seed produces.
        const float theta = Unit() * 6.2831853f;
        const float u = Unit();
        switch (type) {
            case ParticleShapeType::Point: {
                // A uniform height z with a uniform angle spreads directions evenly over the
                // sphere. The max keeps rounding from giving sqrt a negative value.
                const float z = 2.0f * u - 1.0f, s = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {s * std::cos(theta), z, s * std::sin(theta)};
                break;
            }
            case ParticleShapeType::Circle: {
                // The square root spreads particles evenly by area: u = 0.25 gives half the
                // radius, which encloses a quarter of the disc.
                const float r = radius * std::sqrt(u);
                dir = {std::cos(theta), 0.0f, std::sin(theta)};
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Sphere: {
                const float z = 2.0f * Unit() - 1.0f, s = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {s * std::cos(theta), z, s * std::sin(theta)};
                // The cube root does the same by volume: u = 0.125 gives half the radius.
                pos = dir * (radius * std::cbrt(u));
                break;
            }
            case ParticleShapeType::Cone: {
                const float rn = std::sqrt(u);  // 0 at the centre, 1 at the rim
                // The tilt grows from the axis to the rim: with an angle of 30 and u = 0.25, rn is
                // 0.5 and the particle leans 15 degrees.
                const float tilt = std::clamp(shape.angle, 0.0f, 90.0f) * math::Deg2Rad * rn;
                pos = Vector3(std::cos(theta), 0.0f, std::sin(theta)) * (radius * rn);
                dir = {std::sin(tilt) * std::cos(theta), std::cos(tilt), std::sin(tilt) * std::sin(theta)};
                break;
            }
        }
        Particle p;
        p.lifetime = std::max(Draw(startLifetime), 0.0f);
        const float speed = Draw(startSpeed);
        p.startSize = Draw(startSize);
        p.startColor = startColor;
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.start : 1.0f);
        p.color = colorOverLifetime.enabled ? Mul(startColor, colorOverLifetime.start) : startColor;
        if (world) {
            p.position = transform()->TransformPoint(pos);
            p.velocity = transform()->rotation() * dir * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitBetween(double t0, double t1) {
    if (!emission.enabled || t1 <= t0) return;
    const double rate = std::max(emission.rateOverTime, 0.0f);
    if (rate > 0) {
        // Absorbs float error when a product lands just under a whole number. Using it at both
        // ends means adjoining ranges neither lose nor repeat a particle.
        const double eps = 1e-6;
        // Counting whole births up to each end needs no stored remainder: at rate 10, 0 to 0.25 s
        // gives 2 and 0.25 to 0.5 s gives 5 - 2 = 3.
        Spawn(static_cast<int>(std::floor(rate * t1 + eps) - std::floor(rate * t0 + eps)));
    }
    for (const ParticleBurst& b : emission.bursts) {
        for (int k = 0; k < b.cycles; ++k) {
            const double at = b.time + k * static_cast<double>(std::max(b.repeatInterval, 0.0f));
            // The range is half open, so a burst exactly at t1 belongs to the next range, and one
            // at or past the end of the cycle does not fire.
            if (at >= t0 && at < t1) Spawn(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || (!emitting_ && particles_.empty())) return;
    dt *= std::max(simulationSpeed, 0.0f);
    // Written this way round so that NaN is rejected as well as zero.
    if (!(dt > 0)) return;

    // Gravity pulls down the world's y; a local-space system feels it in its own axes.
    Vector3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSystemSimulationSpace::Local && gameObject() && gravityModifier != 0)
        gravity = glm::inverse(transform()->rotation()) * gravity;

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        // A lifetime of 0 also ends here, before the division by it below.
        if (p.age >= p.lifetime - kAgeSlack) {
            p = particles_.back();  // keep the array dense
            particles_.pop_back();
            // The particle moved into slot i has not been stepped yet, so i must not advance.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        if (sizeOverLifetime.enabled)
            p.size = p.startSize * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t);
        if (colorOverLifetime.enabled)
            p.color = Mul(p.startColor, Lerp(colorOverLifetime.start, colorOverLifetime.end, t));
        ++i;
    }

    if (!emitting_) return;
    const double cycle = std::max(duration, kMinDuration);
    double t0 = time_, t1 = time_ + dt;
    while (true) {
        // For a looping cycle of 1 s at 0.9 with dt 0.3, the loop emits for 0.9 to 1, wraps t1 to
        // 0.2, emits for 0 to 0.2 and stores 0.2. A long frame may wrap several times.
        if (t1 < cycle - kAgeSlack) {
            EmitBetween(t0, t1);
            time_ = t1;
            return;
        }
        EmitBetween(t0, cycle);
        if (!loop) {
            emitting_ = false;
            time_ = cycle;
            return;
        }
        // The slack lets a cycle close slightly early, which would leave t1 just below zero.
        t1 = std::max(t1 - cycle, 0.0);
        t0 = 0;
    }
}

void ParticleSystem::OnEnable() {
    ParticleRegistry::Current().Add(this);
    // Starts this system alone; a child system goes by its own playOnAwake when it is enabled.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    emitting_ = paused_ = false;
    particles_.clear();
    if (ParticleRegistry* reg = ParticleRegistry::Find()) reg->Remove(this);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

}  // namespace engine
