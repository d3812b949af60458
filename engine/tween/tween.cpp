// The handles: each call finds the tween in the current world's system, if it still lives.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

// Null when there is no system or it has no data for this handle. A non-null result also proves
// that the system exists, which is why callers use TweenSystem::Find() again without a check.
detail::TweenData* Find(const Tween& t) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Data(t) : nullptr;
}

// id() returns a reference, so a handle without a tween needs a string that outlives the call.
const std::string& EmptyId() {
    static const std::string empty;
    return empty;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (auto* d = Find(*this)) d->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* d = Find(*this)) {
        // Every negative count is stored as -1 and 0 becomes 1, so later code can test for endless
        // loops with loops < 0.
        d->loops = count < 0 ? -1 : std::max(count, 1);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* d = Find(*this)) d->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto* d = Find(*this)) d->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* d = Find(*this)) d->relative = relative;
    return *this;
}

Tween& Tween::From(bool relative) {
    if (auto* d = Find(*this)) TweenSystem::Find()->ApplyFrom(*d, relative);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* d = Find(*this)) d->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto* d = Find(*this)) d->target = target;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* d = Find(*this)) d->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* d = Find(*this)) d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* d = Find(*this)) d->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* d = Find(*this)) d->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* d = Find(*this)) TweenSystem::Find()->Kill(*d, complete);
}

void Tween::Complete() {
    if (auto* d = Find(*this)) TweenSystem::Find()->Complete(*d);
}

void Tween::Pause() {
    // A nested tween is driven by its sequence, so its own playing flag is left alone, here and in
    // Play and Rewind.
    if (auto* d = Find(*this); d && !d->nested) d->playing = false;
}

void Tween::Play() {
    // A completed tween is not set playing again by this; Restart is the way back.
    if (auto* d = Find(*this); d && !d->nested && !d->complete) d->playing = true;
}

void Tween::Restart() {
    if (auto* d = Find(*this)) TweenSystem::Find()->Restart(*d);
}

void Tween::Rewind() {
    if (auto* d = Find(*this)) {
        TweenSystem::Find()->Rewind(*d);
        // Cleared after the system's Rewind, so a top-level tween ends up paused whatever that
        // call did to the flag.
        if (!d->nested) d->playing = false;
    }
}

// A tween whose target is lost counts as inactive even while the system still holds its data.
bool Tween::IsActive() const {
    const auto* d = Find(*this);
    return d && !TweenSystem::TargetLost(*d);
}

bool Tween::IsPlaying() const {
    const auto* d = Find(*this);
    return d && !TweenSystem::TargetLost(*d) && d->playing && !d->complete;
}

bool Tween::IsComplete() const {
    const auto* d = Find(*this);
    return d && d->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    const auto* d = Find(*this);
    if (!d) return 0.0f;
    // Position runs on across loops. The zero-duration case leaves here too, before the division
    // below.
    if (includeLoops || d->duration <= 0) return static_cast<float>(d->position);
    const double loopsDone = std::floor(d->position / d->duration);
    double local = d->position - loopsDone * d->duration;
    // On a loop boundary the finished loop is reported in full, not as 0. With duration 2,
    // position 5 gives 1, position 4 gives 2, and position 0 stays 0.
    if (local <= 0 && loopsDone > 0) local = d->duration;
    return static_cast<float>(local);
}

float Tween::Duration(bool includeLoops) const {
    const auto* d = Find(*this);
    if (!d) return 0.0f;
    if (!includeLoops) return d->duration;
    // The delay is not counted: 0.4 s with three loops gives 1.2.
    return d->loops < 0 ? -1.0f : d->duration * static_cast<float>(d->loops);
}

const std::string& Tween::id() const {
    const auto* d = Find(*this);
    return d ? d->id : EmptyId();
}

// ---------------------------------------------------------------- sequences

Sequence& Sequence::Append(Tween tween) {
    if (auto* d = Find(*this)) {
        // Read before Add, so it is the old end of the timeline even if Add lengthens it. The join
        // point moves only when Add succeeds; after a refused tween, Join still lines up with the
        // last accepted item.
        const double at = d->duration;
        if (TweenSystem::Find()->Add(*d, tween, at)) d->sequence->lastAppendAt = at;
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Leaves lastAppendAt alone, so several joins in a row share one start time. On a tween
    // without sequence data the time falls back to 0.
    if (auto* d = Find(*this)) TweenSystem::Find()->Add(*d, tween, d->sequence ? d->sequence->lastAppendAt : 0.0);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    if (auto* d = Find(*this)) TweenSystem::Find()->Add(*d, tween, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* d = Find(*this); d && d->sequence && !d->started) {
        // The gap counts as the last appended item: with duration 1, an interval of 0.5 makes the
        // duration 1.5, and a following Join starts at 1. Ignored once the sequence has started.
        d->sequence->lastAppendAt = d->duration;
        d->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Takes no time and does not move the join point, so a Join after it still starts with the
    // item before the callback.
    if (auto* d = Find(*this)) InsertCallback(d->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* d = Find(*this); d && d->sequence && !d->started) {
        detail::SequenceItem item;
        item.at = std::max(at, 0.0f);
        item.callback = std::move(callback);
        // A callback past the end stretches the timeline to reach it: duration 1 with a callback
        // at 1.5 becomes 1.5. Items are stored in call order, not sorted by time here.
        d->duration = std::max(d->duration, static_cast<float>(item.at));
        d->sequence->items.push_back(std::move(item));
    }
    return *this;
}

}  // namespace engine
