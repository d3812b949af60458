// The frame loop: fixed steps, updates, routines, deferred destroys and the preference commit,
// over the list of live behaviours.
#include <algorithm>
#include <cstdint>

#include "engine/core/dispatch.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/core/world_internal.h"
#include "engine/prefs/preferences.h"

namespace engine {

using detail::Guarded;
using detail::Lifecycle;

// The slot stores the behaviour's index in the live list, so unregistering needs no search. One
// that has already started is not queued for Start again.
void World::State::RegisterLive(Behaviour* b) {
    Lifecycle::Slot(b) = live.size();
    live.push_back(b);
    ++liveCount;
    if (!Lifecycle::Started(b)) pendingStart.emplace_back(b);
}

// Empties the slot instead of erasing it, because a walk may be in progress and erasing would
// shift the behaviours after it. The identity check makes a second call harmless, and SIZE_MAX
// marks the behaviour as not live.
void World::State::UnregisterLive(Behaviour* b) {
    std::size_t& slot = Lifecycle::Slot(b);
    if (slot < live.size() && live[slot] == b) {
        live[slot] = nullptr;
        --liveCount;
    }
    slot = SIZE_MAX;
}

// Closes the gaps while keeping the order, and rewrites each moved slot: [A, null, C] becomes [A,
// C] and C's slot goes from 2 to 1.
void World::State::Compact() {
    if (liveCount == live.size()) return;
    std::size_t j = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (Behaviour* b = live[i]) {
            live[j] = b;
            Lifecycle::Slot(b) = j;
            ++j;
        }
    }
    live.resize(j);
}

template <class F>
void World::State::ForEachLiveBehaviour(F&& call) {
    // The count is fixed first, so behaviours registered during the walk wait for the next one.
    // Indexing stays valid when a registration makes the vector reallocate.
    const std::size_t n = live.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = live[i];
        if (b && Lifecycle::Started(b)) call(b);
    }
    Compact();
}

void World::State::RunPendingStarts() {
    // A Start may bring further behaviours to life; they land in the emptied queue and the outer
    // loop takes them in the same call.
    while (!pendingStart.empty()) {
        auto list = std::move(pendingStart);
        pendingStart.clear();
        for (auto& r : list) {
            Behaviour* b = r.get();
            // Skips behaviours that are gone, already started or no longer live. One that was
            // taken off the list before its Start is queued again by its next RegisterLive.
            if (!b || Lifecycle::Started(b) || Lifecycle::Slot(b) == SIZE_MAX) continue;
            // Marked before the call, so a behaviour that leaves and rejoins the live list during
            // its own Start is not queued a second time.
            Lifecycle::MarkStarted(b);
            Guarded("Start", [&] { b->Start(); });
        }
    }
}

void World::Frame(double realDelta) {
    State& st = *state_;
    // Written as a negated test so that NaN becomes 0 along with negative values.
    if (!(realDelta >= 0)) realDelta = 0;
    ++Time::frameCount;
    Time::realtimeSinceStartupAsDouble += realDelta;
    Time::unscaledTimeAsDouble += realDelta;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::unscaledDeltaTime = static_cast<float>(realDelta);
    const double scale = Time::timeScale > 0 ? Time::timeScale : 0.0;
    // The cap comes before the scale: at the default maximum of 1/3 s, a 0.5 s frame at scale 2
    // advances game time by about 0.667 s, while the unscaled clocks take the full 0.5 s.
    const double dt = std::min(realDelta, static_cast<double>(Time::maximumDeltaTime)) * scale;
    Time::timeAsDouble += dt;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::deltaTime = static_cast<float>(dt);

    // Outside callbacks first, so the frame sees what they changed.
    detail::DrainDispatchQueue(Time::realtimeSinceStartupAsDouble);
    st.ForEachSystem([&](System* s) { s->OnFrameStart(); });
    // Scene operations come before the starts, so behaviours they bring to life get Start in this
    // frame.
    st.ProcessSceneOps();
    st.RunPendingStarts();

    // A step of zero or less would keep the loop below from ever catching up.
    const double fdt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02;
    // From a fresh clock, a 0.05 s frame runs the steps ending at 0.02 and 0.04 and leaves 0.01
    // for later. The small slack lets a step that is due exactly now run despite rounding. The
    // time scale is tested again for each step, so a hook that sets it to 0 stops the remaining
    // ones.
    while (Time::timeScale > 0 && Time::fixedTimeAsDouble + fdt <= Time::timeAsDouble + 1e-9) {
        Time::fixedTimeAsDouble += fdt;
        Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
        Time::inFixedTimeStep = true;
        Time::deltaTime = static_cast<float>(fdt);
        Time::time = Time::fixedTime;
        st.RunPendingStarts();
        st.ForEachLiveBehaviour([](Behaviour* b) { Guarded("FixedUpdate", [&] { b->FixedUpdate(); }); });
        st.ForEachSystem([&](System* s) { s->OnFixedStep(static_cast<float>(fdt)); });
        st.scheduler.ResumeFixedUpdate();
        Time::inFixedTimeStep = false;
        // Puts the frame's own values back, since Update and the later phases must not see the
        // fixed step's.
        Time::deltaTime = static_cast<float>(dt);
        Time::time = static_cast<float>(Time::timeAsDouble);
    }

    // Catches behaviours that came alive during the fixed steps, so their Start precedes their
    // first Update.
    st.RunPendingStarts();
    st.ForEachLiveBehaviour([](Behaviour* b) { Guarded("Update", [&] { b->Update(); }); });
    st.ForEachSystem([&](System* s) { s->OnUpdate(); });
    st.scheduler.ResumeFramePhase(Time::frameCount, Time::timeAsDouble, Time::realtimeSinceStartupAsDouble);
    st.ForEachLiveBehaviour([](Behaviour* b) { Guarded("LateUpdate", [&] { b->LateUpdate(); }); });
    st.ForEachSystem([&](System* s) { s->OnDraw(); });
    st.scheduler.ResumeEndOfFrame();
    // Runs after the end-of-frame routines, so objects destroyed during the frame last through
    // drawing and those routines.
    st.FlushDestroys();
    st.ForEachSystem([&](System* s) { s->OnFrameEnd(); });
    // Last, so that whatever the frame wrote (destroys included) is saved with it.
    PlayerPrefs::Commit(CommitMode::Frame);
}

void World::NotifyFocus(bool hasFocus) {
    State& st = *state_;
    st.ForEachLiveBehaviour([&](Behaviour* b) {
        Guarded("OnApplicationFocus", [&] { b->OnApplicationFocus(hasFocus); });
        Guarded("OnApplicationPause", [&] { b->OnApplicationPause(!hasFocus); });
    });
    st.ForEachSystem([&](System* s) { s->OnFocusChanged(hasFocus); });
    // A game that loses focus may never get it back (the phone kills it): save for good now.
    if (!hasFocus) PlayerPrefs::Commit(CommitMode::Durable);
}

void World::NotifyQuit() {
    State& st = *state_;
    st.ForEachLiveBehaviour([](Behaviour* b) { Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); }); });
    st.ForEachSystem([&](System* s) { s->OnQuit(); });
    // Committed after the callbacks and hooks, so whatever they write on quitting is saved too.
    PlayerPrefs::Commit(CommitMode::Durable);
}

}  // namespace engine
