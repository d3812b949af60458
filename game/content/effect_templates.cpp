/*
 * Makes the particle effects as template objects, each a particle system plus a pooled component
 * that refers to it. MakeEffectTemplates holds the table of colours, counts and times; MakeEffect
 * creates the object and lets SetUpBurst configure the particle system before the pooled component
 * is added. SetUpBurst needs nothing but a particle system, so it also serves systems created
 * elsewhere.
 */
#include "game/content/effect_templates.h"

#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "game/content/ui_builder.h"

using engine::Color;

// The lifetime, speed and size given are upper limits; each particle draws from a range below
// them. A lifetime of 1.2 gives particles living 0.72 to 1.2 seconds, and a speed of 8 gives 4 to
// 8.
void SetUpBurst(engine::ParticleSystem* ps, Color color, int count, float lifetime, float speed, float size) {
    ps->duration = lifetime;
    ps->loop = false;
    ps->startLifetime = engine::ParticleRange(lifetime * 0.6f, lifetime);
    ps->startSpeed = engine::ParticleRange(speed * 0.5f, speed);
    ps->startSize = engine::ParticleRange(size * 0.6f, size);
    ps->startColor = color;
    ps->simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Twice the burst leaves room for a second one while particles of the first are still alive.
    ps->maxParticles = count * 2;
    // With no steady emission, the burst below is the only source of particles.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->shape.shapeType = engine::ParticleShapeType::Sphere;
    ps->shape.radius = 0.3f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = color;
    // Only alpha changes, so particles fade out without shifting towards another colour.
    ps->colorOverLifetime.end = Color{color.r, color.g, color.b, 0.0f};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 1.0f;
    ps->sizeOverLifetime.end = 0.2f;
    // A fixed seed: effects never draw from the generator the game replays.
    ps->useAutoRandomSeed = false;
}

namespace {

// T must have the fields ps and hideDuration, as both pooled component types used here do.
template <class T>
T* MakeEffect(const char* name, Color color, int count, float lifetime, float speed, float size, float hideDuration) {
    engine::GameObject* go = engine::CreateTemplate(name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    SetUpBurst(ps, color, count, lifetime, speed, size);
    T* fx = go->AddComponent<T>();
    fx->ps = ps;
    fx->hideDuration = hideDuration;
    return fx;
}

}  // namespace

// Gives callers elsewhere the common case, since MakeEffect is local to this source.
ParticlesPool* MakeBurstTemplate(const char* name, Color color, int count, float lifetime, float speed, float size,
                                 float hideDuration) {
    return MakeEffect<ParticlesPool>(name, color, count, lifetime, speed, size, hideDuration);
}

// In each row hideDuration is longer than the lifetime, by at least 0.15 seconds, so the particles
// have died out by then. Keep that margin when tuning: a shorter hideDuration would cut the effect
// off.
EffectTemplates MakeEffectTemplates() {
    using ui_build::Hex;
    EffectTemplates t;
    t.heroHit = MakeBurstTemplate("FX Hero Hit", Hex("#ff4d4d"), 8, 0.35f, 4.0f, 0.35f, 0.5f);
    t.heroDeath = MakeBurstTemplate("FX Hero Death", Hex("#ffd166"), 60, 1.2f, 8.0f, 0.6f, 1.5f);
    t.levelUp = MakeBurstTemplate("FX Level Up", Hex("#7bdff2"), 40, 1.0f, 3.0f, 0.5f, 1.2f);
    t.heroStun = MakeBurstTemplate("FX Hero Stun", Hex("#f9f871"), 12, 0.8f, 1.0f, 0.3f, 1.0f);
    t.killAll = MakeBurstTemplate("FX Blast", Hex("#ffffff"), 120, 0.6f, 30.0f, 1.0f, 1.0f);
    t.enemyHit = MakeBurstTemplate("FX Enemy Hit", Hex("#ffffff"), 6, 0.25f, 3.0f, 0.25f, 0.4f);
    t.enemyDeath = MakeBurstTemplate("FX Enemy Death", Hex("#b084f5"), 14, 0.5f, 5.0f, 0.4f, 0.7f);
    t.enemyStun = MakeBurstTemplate("FX Enemy Stun", Hex("#f9f871"), 8, 0.6f, 1.0f, 0.25f, 1.0f);
    t.bossDeath = MakeBurstTemplate("FX Boss Death", Hex("#ff9f1c"), 150, 1.6f, 12.0f, 1.2f, 2.0f);
    // Calls MakeEffect directly because this effect needs its own component type.
    t.heal = MakeEffect<PlayerHealPArticles>("FX Heal", Hex("#5cdb95"), 20, 0.8f, 2.0f, 0.35f, 1.2f);
    return t;
}
