#include "game/core/coroutine_extensions.h"

#include <cmath>
#include <limits>

#include "engine/log/log.h"

namespace {

// NaN cannot be a map key, and a NaN deadline never comes: hand out a wait that
// never ends, which is what such a wait means anyway.
template <class Wait>
const Wait& NeverEnding(const char* what) {
    static const Wait never{std::numeric_limits<float>::infinity()};
    engine::Debug::LogError(engine::StrFormat("%s: a duration of NaN never ends", what));
    return never;
}

template <class Wait>
const Wait& Cached(std::map<float, Wait>& cache, float time) {
    auto it = cache.find(time);
    if (it == cache.end()) it = cache.emplace(time, Wait{time}).first;
    return it->second;
}

}  // namespace

const engine::WaitForSeconds& CoroutineExtensions::GetWaitForSeconds(float time) {
    if (std::isnan(time)) return NeverEnding<engine::WaitForSeconds>("GetWaitForSeconds");
    return Cached(_cacheWaitSeconds(), time);
}

const engine::WaitForSecondsRealtime& CoroutineExtensions::GetWaitForSecondsRealtime(float time) {
    if (std::isnan(time)) return NeverEnding<engine::WaitForSecondsRealtime>("GetWaitForSecondsRealtime");
    return Cached(_cacheWaitSecondsRealtime(), time);
}

std::map<float, engine::WaitForSeconds>& CoroutineExtensions::_cacheWaitSeconds() {
    static std::map<float, engine::WaitForSeconds> cache;
    return cache;
}

std::map<float, engine::WaitForSecondsRealtime>& CoroutineExtensions::_cacheWaitSecondsRealtime() {
    static std::map<float, engine::WaitForSecondsRealtime> cache;
    return cache;
}
