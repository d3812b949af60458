#pragma once
// Delayed and repeated calls run as routines on a behaviour. Each returns a
// handle to cancel the call, or nullptr when nothing is left running. The call
// also ends, without its completion, when the behaviour's object is hidden or
// destroyed. These waits are made afresh each time, not taken from the caches.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/routine.h"
#include "game/core/disposable_coroutine.h"

namespace engine {
class Behaviour;
}

namespace Talvane {

class ExtensionMethods {
public:
    using Action = std::function<void()>;
    using Handle = std::shared_ptr<DisposableCoroutine>;

    // Calls action after timeSec (at once for 0; never for a negative time).
    static Handle Delay(engine::Behaviour* t, float timeSec, Action action, bool ignoreTimeScale = false);

    // Calls action every timeSec, count times (without end for a negative count),
    // then compeleteAction. doOnStart makes the first call at once.
    static Handle DoActionEveryTime(engine::Behaviour* t, float timeSec, int count, Action action,
                                    Action compeleteAction, bool doOnStart = false, bool ignoreTimeScale = false);
    static Handle DoActionEveryTime(engine::Behaviour* t, float timeSec, Action action, Action compeleteAction,
                                    bool doOnStart = false, bool ignoreTimeScale = false) {
        return DoActionEveryTime(t, timeSec, -1, std::move(action), std::move(compeleteAction), doOnStart,
                                 ignoreTimeScale);
    }
    // The flags are templates only so that a lambda given as a completion is never
    // taken for a bool (lambdas without captures convert to one).
    template <class B = bool, class = std::enable_if_t<std::is_same_v<B, bool>>>
    static Handle DoActionEveryTime(engine::Behaviour* t, float timeSec, int count, Action action,
                                    B doOnStart = false, bool ignoreTimeScale = false) {
        return DoActionEveryTime(t, timeSec, count, std::move(action), Action{}, doOnStart, ignoreTimeScale);
    }
    template <class B = bool, class = std::enable_if_t<std::is_same_v<B, bool>>>
    static Handle DoActionEveryTime(engine::Behaviour* t, float timeSec, Action action, B doOnStart = false,
                                    bool ignoreTimeScale = false) {
        return DoActionEveryTime(t, timeSec, -1, std::move(action), Action{}, doOnStart, ignoreTimeScale);
    }

    // The routines behind them, for callers that start them themselves.
    static engine::Routine DelayCoroutine(float timeSec, Action action, bool ignoreTimeScale);
    static engine::Routine DoActionEveryTimeCoroutine(float timeSec, int count, Action action, Action compeleteAction,
                                                      bool ignoreTimeScale);
};

}  // namespace Talvane
