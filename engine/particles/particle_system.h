#pragma once
// A CPU particle emitter: counts, lifetimes, motion, colour and size of its live
// particles, simulated whether or not anything draws them (the renderer reads
// particles()). Emission runs for main.duration (or on when looping); stopping it
// lets the live particles fade, and the system counts as playing until the last one
// dies. It runs on game time, so a frozen game freezes it, unless useUnscaledTime.
// Hiding the system clears it. Each play draws from the system's own generator:
// a fixed randomSeed replays the same particles; the automatic seed takes the
// world's next particle seed, so the game's Random is never touched.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/particles/particle_modules.h"

namespace engine {

// The main-module fields are also on the system itself (ps->duration is ps->main.duration).
class ParticleSystem : public Behaviour, public ParticleMainModule {
public:
    ParticleSystem() : main(*this) {}
    // A copy has the settings and nothing playing.
    ParticleSystem(const ParticleSystem& other);

    ParticleMainModule& main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // Starts a new emission cycle (live particles stay); resumes a paused system;
    // does nothing while already emitting. withChildren: the systems below it too.
    void Play(bool withChildren = true);
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting,
              bool withChildren = true);
    // Holds everything where it is until Play.
    void Pause(bool withChildren = true);
    // Removes the live particles; emission goes on if it was running.
    void Clear(bool withChildren = true);
    // Emits now, whatever the play state.
    void Emit(int count);

    bool isPlaying() const { return !paused_ && (emitting_ || !particles_.empty()); }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !paused_ && !emitting_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return static_cast<float>(time_); }
    // Plays that started a cycle, for tests and effects that count replays.
    int playCount() const { return playCount_; }

    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;

    // Advances the simulation by dt seconds (Update does this with the frame's time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class ParticleRegistry;

    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void EmitBetween(double t0, double t1);
    void Spawn(int count);
    float Draw(const ParticleRange& r);
    float Unit();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool paused_ = false;
    double time_ = 0;
    int playCount_ = 0;
    std::uint32_t rng_ = 1;
    std::size_t registrySlot_ = SIZE_MAX;  // index among the world's shown systems
};

}  // namespace engine
