#pragma once
// Shared wait objects, one per distinct duration, for routines that wait often.
// A wait object carries only its duration, so any number of routines can await
// the same one at once.
#include <map>

#include "engine/core/routine.h"

class CoroutineExtensions {
public:
    // Durations are compared exactly: 0.5f and 0.50001f are two waits.
    static const engine::WaitForSeconds& GetWaitForSeconds(float time);
    static const engine::WaitForSecondsRealtime& GetWaitForSecondsRealtime(float time);

    static inline const engine::WaitForEndOfFrame waitForEndOfFrame{};
    static inline const engine::WaitForFixedUpdate waitForFixedUpdate{};

private:
    // Built on first use and never emptied: one entry per distinct duration.
    static std::map<float, engine::WaitForSeconds>& _cacheWaitSeconds();
    static std::map<float, engine::WaitForSecondsRealtime>& _cacheWaitSecondsRealtime();
};
