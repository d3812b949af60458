/*
 * Start launches a routine that waits once and then destroys the object; changing duration during
 * that wait has no effect.
 */
#include "game/core/destroy_after_sec.h"

#include "engine/core/object_api.h"
#include "game/core/coroutine_extensions.h"

void DestroyAfterSec::Start() { StartCoroutine(IEDestroy()); }

engine::Routine DestroyAfterSec::IEDestroy() {
    if (ignoreTimeScale) {
        co_await CoroutineExtensions::GetWaitForSecondsRealtime(duration);
    } else {
        co_await CoroutineExtensions::GetWaitForSeconds(duration);
    }
    engine::Destroy(gameObject());
}
