/*
 * Stores a world's tweens in reusable slots and moves them forward once per frame. OnUpdate walks
 * order_ in creation order and calls Advance, which handles the delay, captures start values
 * through Startup, and passes the new position to Goto. Goto writes the value, or lets
 * ApplySequence drive the children, then fires the callbacks. Since callbacks can kill or restart
 * tweens, MarkDead just flags a slot, and Collect frees it after the pass. Handles pair a slot
 * with a generation, so they stop matching once their tween is gone.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

using detail::Channel;
using detail::SlotState;
using detail::TweenData;
using detail::ValueKind;

namespace {

// Frame lengths are floats summed in doubles: positions this close to a loop's end count
// as the end, so a 1 s tween at 0.02 s frames completes on frame 50, not 51.
constexpr double kTimeEpsilon = 1e-5;

// Generations are unique across worlds, so a handle kept from an old world never matches.
std::uint32_t g_generation = 0;
// The last world found and its system, which spares Find a lookup on later calls. The two are set
// and cleared together.
World* g_cachedWorld = nullptr;
TweenSystem* g_cachedSystem = nullptr;

}  // namespace

TweenSystem::~TweenSystem() {
    // Without this, Find could return a destroyed system if a later world happened to have the
    // same address.
    if (g_cachedSystem == this) {
        g_cachedSystem = nullptr;
        g_cachedWorld = nullptr;
    }
}

// Creates the system on first use, so it needs a current world. Find, by contrast, returns null
// when there is no world or no system yet.
TweenSystem& TweenSystem::Get() {
    if (TweenSystem* found = Find()) return *found;
    World& world = World::Current();
    TweenSystem& made = world.GetOrAddSystem<TweenSystem>();
    g_cachedWorld = &world;
    g_cachedSystem = &made;
    return made;
}

TweenSystem* TweenSystem::Find() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    if (world == g_cachedWorld && g_cachedSystem) return g_cachedSystem;
    TweenSystem* found = world->FindSystem<TweenSystem>();
    if (found) {
        g_cachedWorld = world;
        g_cachedSystem = found;
    }
    return found;
}

// ---------------------------------------------------------------- slots

std::uint32_t TweenSystem::Allocate() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenData& d = slots_[slot];
    // Generation 0 is kept for empty handles and for sequence callbacks, so the counter skips it
    // when it wraps.
    if (++g_generation == 0) ++g_generation;
    d.gen = g_generation;
    d.state = SlotState::Live;
    // The generation is stored with the slot so that an entry cannot be taken for a later tween in
    // the same slot.
    order_.push_back({slot, d.gen});
    return slot;
}

Tween TweenSystem::Create(ValueKind kind, Channel channel) {
    const std::uint32_t slot = Allocate();
    TweenData& d = slots_[slot];
    d.kind = kind;
    d.channel = channel;
    return Tween(slot, d.gen);
}

Sequence TweenSystem::CreateSequence() {
    const std::uint32_t slot = Allocate();
    TweenData& d = slots_[slot];
    d.sequence = std::make_unique<detail::SequenceData>();
    d.ease = Ease::Linear;
    return Sequence(slot, d.gen);
}

// Returns null for an empty handle, a reused slot or a dead tween. If slot 3 held generation 7 and
// now holds 12, a handle (3, 7) no longer matches. A killed tween is out of reach at once, even
// before Collect.
TweenData* TweenSystem::Data(const Tween& tween) {
    if (tween.gen_ == 0 || tween.slot_ >= slots_.size()) return nullptr;
    TweenData& d = slots_[tween.slot_];
    return d.gen == tween.gen_ && d.state == SlotState::Live ? &d : nullptr;
}

const TweenData* TweenSystem::Data(const Tween& tween) const {
    return const_cast<TweenSystem*>(this)->Data(tween);
}

bool TweenSystem::TargetLost(const TweenData& d) {
    // A Ref that was never set is not a loss; one that was set and no longer resolves is.
    return (!d.target.IsUnset() && !d.target) || (!d.subject.IsUnset() && !d.subject);
}

void TweenSystem::MarkDead(TweenData& d, bool callOnKill) {
    if (d.state != SlotState::Live) return;
    // The state changes before any callback runs, so an onKill that kills the same tween again
    // returns at the check above and does not fire twice.
    d.state = SlotState::Dead;
    ++deadCount_;
    // A sequence takes its children with it, and their onKill callbacks run before its own.
    if (d.sequence) {
        for (const auto& item : d.sequence->items) {
            if (item.gen == 0) continue;
            TweenData& child = Slot(item.slot);
            if (child.gen == item.gen) MarkDead(child, callOnKill);
        }
    }
    // The callback stays alive until Collect, so it may run even while it kills itself.
    if (callOnKill && d.onKill) d.onKill();
}

// Must not run during the update pass, which walks order_ by index: erasing entries would shift
// the ones still to come.
void TweenSystem::Collect() {
    if (deadCount_ == 0) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        TweenData& d = slots_[i];
        if (d.state != SlotState::Dead) continue;
        const std::uint32_t gen = d.gen;
        // The reset releases the callbacks, Refs and sequence data and marks the slot Free. The
        // generation is put back, to be replaced when the slot is next allocated.
        d = TweenData{};
        d.gen = gen;
        free_.push_back(i);
    }
    deadCount_ = 0;
    // remove_if keeps the remaining entries in order, so tweens still update in the order they
    // were created.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](const Entry& e) {
                                    const TweenData& d = slots_[e.slot];
                                    return d.gen != e.gen || d.state != SlotState::Live;
                                }),
                 order_.end());
}

// ---------------------------------------------------------------- time

double TweenSystem::FullLength(const TweenData& d) const {
    if (d.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(d.duration) * d.loops;
}

// Splits a position into a loop index and the time within that loop. With a duration of 1 and 3
// loops, 2.25 gives loop 2 at 0.25, 2.0 gives loop 1 at 1.0, and 3.0 or more gives loop 2 at 1.0.
void TweenSystem::LoopAt(const TweenData& d, double position, int& loop, double& local) const {
    const double length = d.duration;
    // A tween without length counts as being in its last loop; ApplyValue then uses progress 1
    // whatever `local` says.
    if (length <= 0) {
        loop = d.loops > 0 ? d.loops - 1 : 0;
        local = 0;
        return;
    }
    if (d.loops >= 0 && position >= length * d.loops) {
        loop = d.loops - 1;
        local = length;
        return;
    }
    // Truncation is floor here (position >= 0) and far cheaper than the libm call. Started
    // tweens multiply by the inverse: a division is the slowest step of the whole update.
    const double ratio = d.started ? position * d.invDuration : position / length;
    double k = static_cast<double>(static_cast<long long>(ratio));
    local = position - k * length;
    // Exactly on a boundary is the end of the loop before, not the start of the next.
    if (local <= 0 && k > 0) {
        k -= 1;
        local = length;
    }
    // An endless tween can pass the range of int, so the count is capped before the cast.
    loop = static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max())));
}

void TweenSystem::OnUpdate() {
    const double scaled = Time::deltaTime;
    const double unscaled = Time::unscaledDeltaTime;
    // Tweens made during this pass (in callbacks) start on the next frame.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied, because callbacks may append to order_ and move its storage.
        const Entry e = order_[i];
        TweenData& d = slots_[e.slot];
        // Nested tweens are skipped since their sequence sets their time; advancing them here
        // would apply them twice.
        if (d.gen != e.gen || d.state != SlotState::Live || d.nested) continue;
        Advance(d, d.unscaled ? unscaled : scaled);
    }
    Collect();
}

void TweenSystem::Advance(TweenData& d, double dt) {
    // Checked before `playing`, so a paused tween is also cleared away once its target dies.
    if (TargetLost(d)) {
        MarkDead(d, true);
        return;
    }
    if (!d.playing || d.complete) return;
    double step = dt;
    if (d.delayElapsed < d.delay) {
        d.delayElapsed += step;
        if (d.delayElapsed < d.delay - kTimeEpsilon) return;
        // Time beyond the delay goes into the tween: with a delay of 0.5, 0.48 elapsed and a frame
        // of 0.05, play begins at 0.03 instead of losing it.
        step = std::max(0.0, d.delayElapsed - d.delay);
        d.delayElapsed = d.delay;
    }
    // Start values are read after the delay, so changes made to the property while waiting are
    // respected.
    if (!d.started) {
        Startup(d);
        // Reading the start may run a custom getter, which could kill this tween.
        if (d.state != SlotState::Live) return;
    }
    double position = d.position + step;
    if (d.duration > 0) {
        // Snaps to the nearest loop end: with a duration of 1, 1.999996 rounds to k = 2, lies
        // within the epsilon and becomes 2. k >= 1 leaves positions near the very start alone.
        const double k = static_cast<double>(static_cast<long long>(position * d.invDuration + 0.5));
        if (k >= 1 && std::fabs(position - k * d.duration) < kTimeEpsilon) position = k * d.duration;
    }
    Goto(d, position);
}

void TweenSystem::Startup(TweenData& d) {
    d.started = true;
    // Set before the early return, because LoopAt uses the inverse for every started tween,
    // sequences included.
    d.invDuration = d.duration > 0 ? 1.0 / d.duration : 0.0;
    if (d.sequence || d.fixedStart || d.kind == ValueKind::None) return;
    const detail::TweenValue current = detail::ReadChannel(d);
    d.start = current;
    if (d.channel == Channel::PunchLocalScale) {
        d.end = d.endInput;  // the punch itself; the rest value is the start
        return;
    }
    // With a current value of 2 and an input of 3, a relative tween ends at 5 and an absolute one
    // at 3.
    d.end = d.relative ? detail::Combine(d.kind, current, d.endInput) : d.endInput;
}

// Applies a position, then fires onUpdate and, at the end, onComplete. The state is tested after
// each step that can run game code, since that code may have killed the tween.
void TweenSystem::Goto(TweenData& d, double position) {
    const double full = FullLength(d);
    const bool finishing = position >= full;
    d.position = finishing ? full : position;
    if (d.sequence) {
        ApplySequence(d, d.position);
    } else {
        ApplyValue(d, d.position);
    }
    if (d.state != SlotState::Live) return;
    if (d.onUpdate) {
        d.onUpdate();
        if (d.state != SlotState::Live) return;
    }
    // Position and `complete` are read again because onUpdate may have rewound the tween or
    // already completed it.
    if (finishing && !d.complete && d.position >= full) {
        d.complete = true;
        d.playing = false;
        if (d.onComplete) d.onComplete();
        // An onComplete that restarts the tween clears `complete`, which keeps it from being
        // killed here.
        if (d.state == SlotState::Live && d.complete && d.autoKill) MarkDead(d, true);
    }
}

void TweenSystem::ApplyValue(TweenData& d, double position) {
    if (d.kind == ValueKind::None) return;
    int loop = 0;
    double local = 0;
    LoopAt(d, position, loop, local);
    float t = d.duration > 0 ? static_cast<float>(local * d.invDuration) : 1.0f;
    // Odd loops run back: at 0.25 of loop 1, t is 0.75. Turning t before easing makes the way back
    // mirror the way out.
    if (d.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    const float e = EaseEvaluate(d.ease, t);

    detail::TweenValue value;
    if (d.channel == Channel::PunchLocalScale) {
        const float s = detail::PunchShape(e, d.punchVibrato, d.punchElasticity);
        // `end` holds the punch as an offset, so this gives start + punch * s. At s = 0 the rest
        // scale is written exactly.
        value = s == 0.0f ? d.start : detail::Interpolate(d.kind, d.start, detail::Combine(d.kind, d.start, d.end), s);
    } else {
        const bool incremental = d.loopType == LoopType::Incremental && loop > 0;
        // Each loop moves the range on by one full step: from 0 to 10, loop 2 runs from 20 to 30.
        const detail::TweenValue from = incremental ? detail::Advanced(d.kind, d.start, d.end, loop) : d.start;
        const detail::TweenValue to = incremental ? detail::Advanced(d.kind, d.start, d.end, loop + 1) : d.end;
        // Ends are written exactly, never as a lerp that may land a rounding error away.
        value = e == 0.0f ? from : e == 1.0f ? to : detail::Interpolate(d.kind, from, to, e);
    }
    detail::WriteChannel(d, value);
}

// ---------------------------------------------------------------- sequences

void TweenSystem::RewindChildren(TweenData& d) {
    detail::SequenceData& s = *d.sequence;
    // Latest first, so the earliest tween of a property leaves its start value.
    for (std::size_t i = s.items.size(); i-- > 0;) {
        detail::SequenceItem& item = s.items[i];
        item.completed = false;
        if (item.gen == 0) continue;
        TweenData& child = Slot(item.slot);
        if (child.gen != item.gen || child.state != SlotState::Live || child.lost || !child.started) continue;
        if (TargetLost(child)) {
            child.lost = true;
            continue;
        }
        item.lastPos = 0;
        ApplyValue(child, 0);
        if (d.state != SlotState::Live) return;
    }
    s.loop = 0;
    // -1 lies before time 0, so a callback placed at 0 fires again.
    s.last = -1;
}

void TweenSystem::ApplySequence(TweenData& d, double position) {
    detail::SequenceData& s = *d.sequence;
    int loop = 0;
    double local = 0;
    LoopAt(d, position, loop, local);
    const bool backwards = d.loopType == LoopType::Yoyo && loop % 2 == 1;
    // On a backward loop the timeline is mirrored: with a duration of 2 and 0.5 into the loop, t
    // is 1.5.
    const double t = backwards ? d.duration - local : local;
    if (loop != s.loop) {
        // A yoyo loop carries on from where the children stand; the other kinds jump back to the
        // start and need them rewound.
        if (d.loopType != LoopType::Yoyo) {
            RewindChildren(d);
            if (d.state != SlotState::Live) return;
        }
        for (auto& item : s.items) item.completed = false;
        // A backward loop counts as coming from the end, so `reverse` below becomes true as soon
        // as t drops under the duration.
        s.last = backwards ? static_cast<double>(d.duration) : -1.0;
        // Must follow RewindChildren, which sets the loop index to 0.
        s.loop = loop;
    }
    const bool reverse = t < s.last;
    const std::size_t count = s.items.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Going back, later items are applied first, so where two tween the same property the
        // earlier one has the last word.
        const std::size_t i = reverse ? count - 1 - k : k;
        detail::SequenceItem& item = s.items[i];
        if (item.gen == 0) {
            // Callbacks fire when the timeline passes them going forward.
            if (!reverse && s.last < item.at && item.at <= t && item.callback) {
                item.callback();
                if (d.state != SlotState::Live) return;
            }
            continue;
        }
        TweenData& child = Slot(item.slot);
        if (child.gen != item.gen || child.state != SlotState::Live || child.lost) continue;
        if (TargetLost(child)) {
            // Just this child drops out; the rest of the sequence plays on.
            child.lost = true;
            continue;
        }
        const double childTime = t - item.at;
        if (!child.started) {
            // A child starts when the timeline reaches it, so it captures the value that earlier
            // items left behind.
            if (childTime < 0) continue;
            Startup(child);
        }
        // A long frame can pass a child's end, or its start when going back; clamping still
        // applies that end exactly.
        const double clamped = std::clamp(childTime, 0.0, item.length);
        // A child whose time has not changed is not written again, so a finished one does not
        // overwrite later tweens of the same property.
        if (clamped != item.lastPos) {
            item.lastPos = clamped;
            child.position = clamped;
            ApplyValue(child, clamped);
            if (d.state != SlotState::Live) return;
            if (child.onUpdate) {
                child.onUpdate();
                if (d.state != SlotState::Live) return;
            }
        }
        // Fires once per loop and only going forward; `completed` stops it repeating while the
        // timeline moves on past the child.
        if (!reverse && clamped >= item.length && !item.completed) {
            item.completed = true;
            if (child.onComplete) {
                child.onComplete();
                if (d.state != SlotState::Live) return;
            }
        }
    }
    s.last = t;
}

bool TweenSystem::Add(TweenData& d, const Tween& tween, double at) {
    if (!d.sequence || d.started) {
        Debug::LogWarning("Tween: a sequence takes tweens only before it starts");
        return false;
    }
    TweenData* child = Data(tween);
    // A tween that has already played or waited is refused, since its timeline would not match its
    // place in the sequence.
    if (!child || child == &d || child->nested || child->position > 0 || child->delayElapsed > 0 || child->complete) {
        Debug::LogWarning("Tween: only a fresh tween, not yet started nor in a sequence, can join a sequence");
        return false;
    }
    if (child->loops < 0) {
        Debug::LogWarning("Tween: a tween with infinite loops in a sequence plays one loop");
        child->loops = 1;
    }
    child->nested = true;
    child->playing = true;
    // The child's delay becomes part of its place. Added at 1 with delay 0.5, duration 2 and 2
    // loops, it sits at 1.5 with length 4, and the sequence lasts at least 5.5.
    const double start = std::max(0.0, at) + child->delay;
    child->delay = 0;
    const double length = static_cast<double>(child->duration) * child->loops;
    detail::SequenceItem item;
    item.at = start;
    item.length = length;
    item.slot = tween.slot_;
    item.gen = tween.gen_;
    d.sequence->items.push_back(std::move(item));
    d.duration = std::max(d.duration, static_cast<float>(start + length));
    return true;
}

// ---------------------------------------------------------------- control

void TweenSystem::Kill(TweenData& d, bool complete) {
    if (d.nested || d.state != SlotState::Live) return;
    if (complete) Complete(d);
    MarkDead(d, true);
}

void TweenSystem::Complete(TweenData& d) {
    if (d.nested || d.state != SlotState::Live || d.loops < 0 || d.complete) return;
    if (TargetLost(d)) {
        MarkDead(d, true);
        return;
    }
    // The rest of the delay is skipped, and a tween not yet started captures its start now so that
    // its end value can be worked out.
    d.delayElapsed = d.delay;
    if (!d.started) {
        Startup(d);
        if (d.state != SlotState::Live) return;
    }
    Goto(d, FullLength(d));
}

// Goes back to the first start values without capturing new ones, and the delay will run again.
// `playing` is left as it was; Restart is what sets it.
void TweenSystem::Rewind(TweenData& d) {
    if (d.nested || d.state != SlotState::Live) return;
    d.complete = false;
    d.delayElapsed = 0;
    d.position = 0;
    if (!d.started || TargetLost(d)) return;
    if (d.sequence) {
        RewindChildren(d);
    } else {
        ApplyValue(d, 0);
    }
}

void TweenSystem::Restart(TweenData& d) {
    if (d.nested || d.state != SlotState::Live) return;
    Rewind(d);
    // Writing the start value can run a game setter that kills the tween, so the state is tested
    // again.
    if (d.state == SlotState::Live) d.playing = true;
}

// Swaps the ends: with a current value of 5 and an input of 2, it runs from 2 to 5, or from 7 to 5
// when relative. Duration has to be set by now, as the inverse is computed here.
void TweenSystem::ApplyFrom(TweenData& d, bool relative) {
    if (d.started || d.sequence || d.kind == ValueKind::None || d.channel == Channel::None ||
        d.channel == Channel::PunchLocalScale || TargetLost(d)) {
        return;
    }
    const detail::TweenValue current = detail::ReadChannel(d);
    d.start = relative ? detail::Combine(d.kind, current, d.endInput) : d.endInput;
    d.end = current;
    d.fixedStart = true;
    // Marked as started so that Startup does not replace these ends with the value written below.
    d.started = true;
    d.invDuration = d.duration > 0 ? 1.0 / d.duration : 0.0;
    // Written at once, so the object shows the start value during a delay too.
    detail::WriteChannel(d, d.start);
}

// ---------------------------------------------------------------- queries

std::vector<Tween> TweenSystem::FindById(const std::string& id) const {
    std::vector<Tween> out;
    for (const Entry& e : order_) {
        const TweenData& d = slots_[e.slot];
        if (d.gen == e.gen && d.state == SlotState::Live && !d.nested && d.id == id) out.push_back(Tween(e.slot, e.gen));
    }
    return out;
}

std::vector<Tween> TweenSystem::FindByTarget(const Object* target) const {
    std::vector<Tween> out;
    // Null matches nothing, rather than the tweens that have no target.
    if (!target) return out;
    for (const Entry& e : order_) {
        const TweenData& d = slots_[e.slot];
        if (d.gen == e.gen && d.state == SlotState::Live && !d.nested && d.target.get() == target) {
            out.push_back(Tween(e.slot, e.gen));
        }
    }
    return out;
}

std::vector<Tween> TweenSystem::All() const {
    std::vector<Tween> out;
    for (const Entry& e : order_) {
        const TweenData& d = slots_[e.slot];
        if (d.gen == e.gen && d.state == SlotState::Live && !d.nested) out.push_back(Tween(e.slot, e.gen));
    }
    return out;
}

// Leaves out tweens whose target has died, which stay Live until the next update notices.
int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const Entry& e : order_) {
        const TweenData& d = slots_[e.slot];
        if (d.gen == e.gen && d.state == SlotState::Live && !d.nested && !TargetLost(d)) ++n;
    }
    return n;
}

int TweenSystem::PlayingCount() const {
    int n = 0;
    for (const Entry& e : order_) {
        const TweenData& d = slots_[e.slot];
        // A tween still waiting out its delay counts as playing.
        if (d.gen == e.gen && d.state == SlotState::Live && !d.nested && !TargetLost(d) && d.playing && !d.complete) ++n;
    }
    return n;
}

void TweenSystem::RegisterAnimation(Behaviour* animation) { animations_.emplace_back(animation); }

// Drops destroyed animations first, so the pointers are valid on return. They are plain pointers
// and should not be kept beyond the objects' lives.
std::vector<Behaviour*> TweenSystem::Animations() {
    animations_.erase(std::remove_if(animations_.begin(), animations_.end(), [](const Ref<Behaviour>& r) { return !r; }),
                      animations_.end());
    std::vector<Behaviour*> out;
    out.reserve(animations_.size());
    for (const auto& r : animations_) out.push_back(r.get());
    return out;
}

}  // namespace engine
