#pragma once
// The settings of a particle system, grouped by concern: the main
// module (timing and the start values of each particle), emission, shape, and the
// changes over a particle's life.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
// Local: particles move with the system's transform (sparkles that follow a hero).
// World: once emitted they stay where they are in the world.
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleShapeType { Point, Circle, Sphere, Cone };

// A constant or a value drawn uniformly from [min, max] per particle.
struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleMainModule {
    float duration = 1.0f;  // seconds of one emission cycle (at least 0.05)
    bool loop = false;
    ParticleRange startLifetime = 0.5f;
    ParticleRange startSpeed = 5.0f;
    ParticleRange startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 down the world's y
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;    // emission beyond this is dropped
    bool playOnAwake = false;   // play each time the system is shown
    bool useUnscaledTime = false;  // run on real time, so a frozen game does not hold it
    float simulationSpeed = 1.0f;
};

struct ParticleBurst {
    float time = 0;     // seconds into the cycle
    int count = 10;
    int cycles = 1;     // bursts fired, repeatInterval apart
    float repeatInterval = 0.01f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles a second
    std::vector<ParticleBurst> bursts;
};

// Point: anywhere around the system. Circle: a disc on the ground plane (x, z),
// moving outwards. Sphere: a ball, outwards. Cone: a disc on the ground opening
// upwards (local +y) by `angle` degrees.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
};

// Multiplies the start colour, from `start` at birth to `end` at death.
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White();
    Color end = {1, 1, 1, 0};
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
};

// One live particle, in the system's simulation space; size and colour are this frame's.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor;
    float size = 1;
    Color color;
};

}  // namespace engine
