/*
 * Runs an action later or repeatedly by wrapping it in a routine on a behaviour. The public calls
 * first turn away unusable arguments, then do zero-time work on the spot, and only then start a
 * routine and wrap it in a cancel handle. A null handle therefore means either refused or already
 * finished.
 */
#include "game/core/talvane_extension_methods.h"

#include <limits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Talvane {

namespace {

bool CanRunOn(const engine::Behaviour* t) {
    return t && t->gameObject() && t->gameObject()->activeInHierarchy() && !t->gameObject()->destroyRequested();
}

ExtensionMethods::Handle Run(engine::Behaviour* t, engine::Routine routine) {
    // Dereferences t, so callers must have passed CanRunOn first.
    return std::make_shared<DisposableCoroutine>(t, t->StartCoroutine(std::move(routine)));
}

}  // namespace

ExtensionMethods::Handle ExtensionMethods::Delay(engine::Behaviour* t, float timeSec, Action action,
                                                 bool ignoreTimeScale) {
    // !(>= 0) also turns away NaN, which would otherwise wait forever.
    if (!action || !(timeSec >= 0) || !CanRunOn(t)) return nullptr;
    if (timeSec == 0) {
        action();
        return nullptr;
    }
    return Run(t, DelayCoroutine(timeSec, std::move(action), ignoreTimeScale));
}

ExtensionMethods::Handle ExtensionMethods::DoActionEveryTime(engine::Behaviour* t, float timeSec, int count,
                                                             Action action, Action compeleteAction, bool doOnStart,
                                                             bool ignoreTimeScale) {
    if (!action || !CanRunOn(t)) return nullptr;
    // With no period to wait, all calls and the completion run inside this call, whatever
    // doOnStart says.
    if (timeSec == 0 && count > 0) {
        for (int i = 0; i < count; ++i) action();
        if (compeleteAction) compeleteAction();
        return nullptr;
    }
    // Refuses negative and NaN times, and a zero time without a positive count; not even the
    // completion is called.
    if (!(timeSec > 0)) return nullptr;
    if (doOnStart) {
        action();
        // The call just made counts: 3 leaves 2 timed ones, and 1 leaves 0, so the routine goes
        // straight to the completion. A negative count stays negative, hence endless; the lowest
        // int is skipped because decrementing it would overflow.
        if (count != std::numeric_limits<int>::min()) --count;
        // The first call may have hidden the object; StartCoroutine would only log.
        if (!CanRunOn(t)) return nullptr;
    }
    return Run(t, DoActionEveryTimeCoroutine(timeSec, count, std::move(action), std::move(compeleteAction),
                                             ignoreTimeScale));
}

// Parameters are by value so the coroutine frame owns the action across the wait; a reference
// could dangle.
engine::Routine ExtensionMethods::DelayCoroutine(float timeSec, Action action, bool ignoreTimeScale) {
    if (ignoreTimeScale) {
        co_await engine::WaitForSecondsRealtime{timeSec};
    } else {
        co_await engine::WaitForSeconds{timeSec};
    }
    if (action) action();
}

engine::Routine ExtensionMethods::DoActionEveryTimeCoroutine(float timeSec, int count, Action action,
                                                             Action compeleteAction, bool ignoreTimeScale) {
    while (count != 0) {
        if (ignoreTimeScale) {
            co_await engine::WaitForSecondsRealtime{timeSec};
        } else {
            co_await engine::WaitForSeconds{timeSec};
        }
        // Negative counts are left alone, so the loop never reaches 0.
        if (count > 0) --count;
        if (action) action();
    }
    if (compeleteAction) compeleteAction();
}

}  // namespace Talvane
