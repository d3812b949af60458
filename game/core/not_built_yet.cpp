/*
 * A function-local set remembers which features were logged, so repeated calls stay silent.
 */
#include "game/core/not_built_yet.h"

#include <set>

#include "engine/log/log.h"

void LogNotBuiltYet(const std::string& feature) {
    static std::set<std::string> logged;
    if (logged.insert(feature).second) engine::Debug::LogWarning(feature + ": not built yet");
}
