/*
 * Runs one coroutine per enable that waits, then calls the virtual ReturnToPool, so a subclass
 * override is honoured.
 */
#include "game/core/pool_timers.h"

#include "game/core/coroutine_extensions.h"

void ReturnToPoolAfterSec::OnEnable() { StartCoroutine(IEReturnToPool()); }

engine::Routine ReturnToPoolAfterSec::IEReturnToPool() {
    co_await CoroutineExtensions::GetWaitForSeconds(hideDuration);
    ReturnToPool();
}

void ParticlesPool::OnEnable() {
    // Starts the timed return; without it the effect would play but the copy would stay out.
    ReturnToPoolAfterSec::OnEnable();
    if (ps) ps->Play();
}
