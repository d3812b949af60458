/*
 * Builds tweens from plain functions and controls groups of them by id or target. Making a tween
 * creates the world's system if needed and fills in the new tween's data, with typed values packed
 * into one common value type. Control calls take a list of matching handles first and then act on
 * those still active, so callbacks may make or kill tweens meanwhile. Control and queries merely
 * look the system up, and without one they report 0 or false.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <vector>

#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_system.h"

namespace engine {

using detail::Channel;
using detail::TweenValue;
using detail::ValueKind;

namespace {

// The getter and setter are wrapped to work on packed values, so the system needs no knowledge of
// T. kind, T and unpack must describe the same type, because unpack reads back what Pack stored.
template <class T, class Unpack>
Tween MakeCustom(ValueKind kind, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                 float duration, Unpack unpack) {
    TweenSystem& system = TweenSystem::Get();
    Tween tween = system.Create(kind, Channel::Custom);
    // The tween was made on the line above and is live, so Data cannot give null here.
    detail::TweenData& d = *system.Data(tween);
    d.duration = std::max(duration, 0.0f);
    d.endInput = detail::Pack(endValue);
    // An empty function is not wrapped, because calling it through the wrapper would throw
    // std::bad_function_call.
    if (getter) d.getter = [g = std::move(getter)] { return detail::Pack(g()); };
    if (setter) d.setter = [s = std::move(setter), unpack](const TweenValue& v) { s(unpack(v)); };
    return tween;
}

template <class Op>
int ForEach(const std::vector<Tween>& tweens, Op op) {
    int n = 0;
    for (Tween t : tweens) {
        if (!t.IsActive()) continue;  // killed by an earlier one's callback, or its target is gone
        op(t);
        ++n;
    }
    return n;
}

std::vector<Tween> ById(const std::string& id) {
    // Find and not Get, so asking about tweens does not create a system.
    TweenSystem* system = TweenSystem::Find();
    return system ? system->FindById(id) : std::vector<Tween>{};
}

std::vector<Tween> ByTarget(const Object* target) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->FindByTarget(target) : std::vector<Tween>{};
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return MakeCustom<float>(ValueKind::Float, std::move(getter), std::move(setter), endValue, duration,
                             detail::AsFloat);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                  float duration) {
    return MakeCustom<Vector2>(ValueKind::Vector2, std::move(getter), std::move(setter), endValue, duration,
                               detail::AsVector2);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration) {
    return MakeCustom<Vector3>(ValueKind::Vector3, std::move(getter), std::move(setter), endValue, duration,
                               detail::AsVector3);
}

Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                  float duration) {
    return MakeCustom<Quaternion>(ValueKind::Quaternion, std::move(getter), std::move(setter), endValue, duration,
                                  detail::AsQuaternion);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return MakeCustom<Color>(ValueKind::Color, std::move(getter), std::move(setter), endValue, duration,
                             detail::AsColor);
}

Sequence Tweens::MakeSequence() { return TweenSystem::Get().CreateSequence(); }

int Tweens::Kill(const std::string& id, bool complete) {
    return ForEach(ById(id), [complete](Tween t) { t.Kill(complete); });
}

int Tweens::Kill(const Object* target, bool complete) {
    return ForEach(ByTarget(target), [complete](Tween t) { t.Kill(complete); });
}

int Tweens::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Find();
    if (!system) return 0;
    // Children of a sequence are not listed, so they die with their sequence and do not add to the
    // count.
    return ForEach(system->All(), [complete](Tween t) { t.Kill(complete); });
}

int Tweens::Complete(const std::string& id) {
    return ForEach(ById(id), [](Tween t) { t.Complete(); });
}

int Tweens::Restart(const std::string& id) {
    // Existing tweens go first. An animation whose tween was restarted here is then active and is
    // skipped below, so it is not counted twice.
    int n = ForEach(ById(id), [](Tween t) { t.Restart(); });
    TweenSystem* system = TweenSystem::Find();
    if (!system) return n;
    for (Behaviour* b : system->Animations()) {
        // The cast is unchecked, so nothing but a TweenAnimation may be passed to
        // RegisterAnimation.
        auto* animation = static_cast<TweenAnimation*>(b);
        // The order matters: BuildTween runs only for a matching id without an active tween, and a
        // component that fails to build is not counted.
        if (animation->id == id && !animation->tween().IsActive() && animation->BuildTween()) {
            animation->tween().Restart();
            ++n;
        }
    }
    return n;
}

int Tweens::Play(const std::string& id) {
    return ForEach(ById(id), [](Tween t) { t.Play(); });
}

int Tweens::Pause(const std::string& id) {
    return ForEach(ById(id), [](Tween t) { t.Pause(); });
}

bool Tweens::IsTweening(const std::string& id, bool alsoPlaying) {
    for (Tween t : ById(id)) {
        // The list can still hold tweens whose target is gone, so the handle is asked as well.
        if (alsoPlaying ? t.IsPlaying() : t.IsActive()) return true;
    }
    return false;
}

bool Tweens::IsTweening(const Object* target, bool alsoPlaying) {
    for (Tween t : ByTarget(target)) {
        if (alsoPlaying ? t.IsPlaying() : t.IsActive()) return true;
    }
    return false;
}

int Tweens::TotalActiveTweens() {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->ActiveCount() : 0;
}

int Tweens::TotalPlayingTweens() {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->PlayingCount() : 0;
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    TweenSystem& system = TweenSystem::Get();
    Tween tween = system.Create(ValueKind::Float, Channel::None);
    detail::TweenData& d = *system.Data(tween);
    d.duration = std::max(duration, 0.0f);
    d.start = detail::Pack(from);
    d.end = d.endInput = detail::Pack(to);
    // Both ends are known now, so Startup must not read a current value: there is no getter to
    // read from.
    d.fixedStart = true;
    if (onValue) d.setter = [f = std::move(onValue)](const TweenValue& v) { f(detail::AsFloat(v)); };
    return tween;
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    TweenSystem& system = TweenSystem::Get();
    Tween tween = system.Create(ValueKind::None, Channel::None);
    detail::TweenData& d = *system.Data(tween);
    // The wait is the tween's duration and not its delay: a tween of no value runs its length and
    // fn is its onComplete. Killing it first drops the call, while completing it calls fn at once.
    // A delay of 0 or less fires on the next update, not inside this function.
    d.duration = std::max(delay, 0.0f);
    d.unscaled = ignoreTimeScale;
    d.ease = Ease::Linear;
    d.onComplete = std::move(fn);
    return tween;
}

}  // namespace engine
