#pragma once
// Tween and Sequence: small value handles to tweens that the world's TweenSystem owns.
// A handle to a tween that has been killed (or to nothing) is harmless: setters do
// nothing and queries answer false / 0. Handles are good for the world that made them.
//
//   Move(*transform, Vector3(0, 0, 5), 0.4f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// Defaults: ease OutQuad, one loop, game time (scaled),
// auto-kill on completion, playing from the next tween update (the same frame when made
// before the tweens advance). A tween whose target is destroyed ends quietly: only
// OnKill is called. A target that is merely hidden (inactive object) keeps being tweened.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/ease.h"

namespace engine {

class Object;

enum class LoopType : unsigned char {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

class Tween {
public:
    Tween() = default;

    // Settings (chainable). Settings that shape the path take effect before the tween starts.
    Tween& SetEase(Ease ease);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // -1: loops for ever; 0 plays once
    Tween& SetDelay(float seconds);                                  // once, before the first loop
    Tween& SetUpdate(bool unscaled);  // true: real time (Time::unscaledDeltaTime), runs at time scale 0
    Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
    // Starts from `value` (now) and goes to the current value; relative: from current + value.
    Tween& From(bool relative = false);
    Tween& SetId(std::string id);
    Tween& SetTarget(Object* target);  // what Kill(target) and IsTweening(target) find; its death ends us
    Tween& SetAutoKill(bool autoKill);  // false: kept when complete, for Restart
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Control.
    void Kill(bool complete = false);  // complete: jump to the end (OnComplete fires) first
    void Complete();                   // jump to the end; nothing for infinite loops
    void Pause();
    void Play();
    void Restart();  // back to the start values and the delay, then plays
    void Rewind();   // back to the start values, paused

    // Queries.
    bool IsActive() const;    // not killed (a completed tween kept by SetAutoKill(false) is active)
    bool IsPlaying() const;   // active, not paused and not complete (delays count as playing)
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;  // seconds played, delay excluded
    float Duration(bool includeLoops = false) const;  // with loops: -1 when infinite
    const std::string& id() const;

    bool operator==(const Tween&) const = default;
    explicit operator bool() const { return IsActive(); }

protected:
    friend class TweenSystem;
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), gen_(generation) {}

    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;  // 0: no tween
};

// A timeline of tweens and callbacks, itself a tween (loops, ease ignored, id, target...).
// Add tweens right after making them, before they start. A tween added to a sequence is
// driven by it alone: its own controls and Kill/Restart by id or target do not reach it.
// Each child takes its start value when the timeline first reaches it; a child's delay
// moves its place on the timeline; callbacks fire when the timeline passes them going
// forward (Complete passes the rest). Incremental loops of a sequence play as Restart.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);               // after everything so far
    Sequence& Join(Tween tween);                 // at the start of the last appended item
    Sequence& Insert(float at, Tween tween);     // at a given time
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class TweenSystem;
    Sequence(std::uint32_t slot, std::uint32_t generation) : Tween(slot, generation) {}
};

}  // namespace engine
