/*
 * Each enable starts a timer that ends emission after kEmitSeconds, while LateUpdate keeps copying
 * the host's position for as long as a host is set.
 */
#include "game/player/player_heal_particles.h"

#include "game/core/coroutine_extensions.h"

void PlayerHealPArticles::OnEnable() {
    ParticlesPool::OnEnable();
    StartCoroutine(IEStopEmitting());
}

void PlayerHealPArticles::LateUpdate() {
    if (host) transform()->SetPosition(host->position());
}

engine::Routine PlayerHealPArticles::IEStopEmitting() {
    co_await CoroutineExtensions::GetWaitForSeconds(kEmitSeconds);
    // Live particles keep fading; only new ones stop.
    if (ps) ps->Stop(engine::ParticleSystemStopBehavior::StopEmitting);
}
