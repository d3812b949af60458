#pragma once
// The particle effects of a run, made once as templates: short bursts that go back to
// their pools by themselves.
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "game/core/pool_timers.h"
#include "game/player/player_heal_particles.h"

struct EffectTemplates {
    engine::Ref<ParticlesPool> heroHit, heroDeath, levelUp, heroStun, killAll;
    engine::Ref<ParticlesPool> enemyHit, enemyDeath, enemyStun, bossDeath;
    engine::Ref<PlayerHealPArticles> heal;
};

EffectTemplates MakeEffectTemplates();

// Sets a particle system up as one burst of count particles that fade and shrink over
// about lifetime seconds, in world space, with a fixed seed.
void SetUpBurst(engine::ParticleSystem* ps, engine::Color color, int count, float lifetime, float speed, float size);

// A one-shot burst template: count particles of the colour, living about lifetime seconds.
ParticlesPool* MakeBurstTemplate(const char* name, engine::Color color, int count, float lifetime, float speed,
                                 float size, float hideDuration);
