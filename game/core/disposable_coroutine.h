#pragma once
// Cancellation handle of a delayed or repeated call: disposing it stops the
// routine on the behaviour that runs it. Safe after the behaviour is gone.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Talvane {

class DisposableCoroutine {
public:
    DisposableCoroutine(engine::Behaviour* target, engine::Coroutine routine)
        : target(target), routine(std::move(routine)) {}

    void Dispose() {
        if (target && !routine.empty()) target->StopCoroutine(routine);
    }

    engine::Ref<engine::Behaviour> target;
    engine::Coroutine routine;
};

}  // namespace Talvane
