#pragma once
// Calls into game code (lifecycle hooks, routines, listeners): a thrown exception is logged
// with what was being called, and the frame goes on.
#include <exception>

#include "engine/log/log.h"

namespace engine::detail {

template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(StrFormat("%s threw: %s", what, e.what()));
    } catch (...) {
        Debug::LogError(StrFormat("%s threw an unknown exception", what));
    }
}

}  // namespace engine::detail
