/*
 * Creates tweens for common targets without a getter or setter function. Each shortcut chooses a
 * value kind and a channel, packs the end value and passes them to Make, which fills a new record
 * in the TweenSystem and returns its handle. The target's value is neither read nor changed here,
 * so the caller can still chain settings on the handle. Kind, channel and sink type must agree,
 * because the sink is cast back by channel alone.
 */
#include "engine/tween/tween_shortcuts.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"

namespace engine {

using detail::Channel;
using detail::ValueKind;

namespace {

// `owner` is the Object behind the sink: the tween's target and what keeps it alive.
Tween Make(ValueKind kind, Channel channel, void* sink, const Object* owner, const detail::TweenValue& end,
           float duration) {
    TweenSystem& system = TweenSystem::Get();
    Tween tween = system.Create(kind, channel);
    detail::TweenData& d = *system.Data(tween);
    d.sink = sink;
    // OwnerOf yields a const pointer but Ref<Object> needs a plain one, hence the cast. With a
    // null owner the Ref is empty and no death can end the tween, so the sink must outlive it.
    d.subject = Ref<Object>(const_cast<Object*>(owner));
    // Only a default: SetTarget may replace `target`, while `subject` goes on watching the object
    // written to.
    d.target = d.subject;
    // Stored as input and not as the final end, since whether it is an offset is settled by later
    // calls on the handle.
    d.endInput = end;
    // A negative duration becomes 0.
    d.duration = std::max(duration, 0.0f);
    return tween;
}

Tween OnTransform(Transform& t, ValueKind kind, Channel channel, const detail::TweenValue& end, float duration) {
    // The transform is passed twice because the two pointers differ in type: the sink must be a
    // Transform*, and the owner is converted to its Object base.
    return Make(kind, channel, &t, &t, end, duration);
}

// Interfaces are implemented by components; a plain object has no life to watch.
template <class Interface>
const Object* OwnerOf(Interface& target) {
    // Casts sideways from the interface to the Object that implements it, and gives null if there
    // is none.
    return dynamic_cast<const Object*>(&target);
}

}  // namespace

Tween Move(Transform& t, Vector3 endValue, float duration) {
    return OnTransform(t, ValueKind::Vector3, Channel::Position, detail::Pack(endValue), duration);
}
Tween MoveX(Transform& t, float endValue, float duration) {
    return OnTransform(t, ValueKind::Float, Channel::PositionX, detail::Pack(endValue), duration);
}
Tween MoveY(Transform& t, float endValue, float duration) {
    return OnTransform(t, ValueKind::Float, Channel::PositionY, detail::Pack(endValue), duration);
}
Tween MoveZ(Transform& t, float endValue, float duration) {
    return OnTransform(t, ValueKind::Float, Channel::PositionZ, detail::Pack(endValue), duration);
}
Tween LocalMove(Transform& t, Vector3 endValue, float duration) {
    return OnTransform(t, ValueKind::Vector3, Channel::LocalPosition, detail::Pack(endValue), duration);
}
Tween Scale(Transform& t, Vector3 endValue, float duration) {
    return OnTransform(t, ValueKind::Vector3, Channel::LocalScale, detail::Pack(endValue), duration);
}
// One number scales all axes: 2 becomes (2, 2, 2).
Tween Scale(Transform& t, float endValue, float duration) { return Scale(t, Vector3(endValue), duration); }
Tween RotateQuaternion(Transform& t, Quaternion endValue, float duration) {
    return OnTransform(t, ValueKind::Quaternion, Channel::Rotation, detail::Pack(endValue), duration);
}
Tween LocalRotateQuaternion(Transform& t, Quaternion endValue, float duration) {
    return OnTransform(t, ValueKind::Quaternion, Channel::LocalRotation, detail::Pack(endValue), duration);
}
// The angles become a quaternion, and slerp takes the shorter way round. From no rotation, 270
// degrees about one axis turns 90 degrees backwards, and 360 does not turn at all.
Tween Rotate(Transform& t, Vector3 endEulerDegrees, float duration) {
    return RotateQuaternion(t, math::Euler(endEulerDegrees), duration);
}
Tween LocalRotate(Transform& t, Vector3 endEulerDegrees, float duration) {
    return LocalRotateQuaternion(t, math::Euler(endEulerDegrees), duration);
}

Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The packed vector is the strength of the sway, not a scale to arrive at.
    Tween tween = OnTransform(t, ValueKind::Vector3, Channel::PunchLocalScale, detail::Pack(punch), duration);
    detail::TweenData& d = *TweenSystem::Get().Data(tween);
    // Linear keeps the swings evenly spaced in time; another ease would bunch them up.
    d.ease = Ease::Linear;
    // At 0 the sine in PunchShape would be zero throughout and nothing would move.
    d.punchVibrato = static_cast<float>(std::max(vibrato, 1));
    // Above 1 the back swings would be enlarged instead of damped; below 0 they would flip to the
    // forward side.
    d.punchElasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

// Writes all four components, so it competes with a FadeColorAlpha running on the same target.
Tween Recolor(ColorTweenTarget& target, Color endValue, float duration) {
    return Make(ValueKind::Color, Channel::Color, &target, OwnerOf(target), detail::Pack(endValue), duration);
}

Tween Fill(FillTweenTarget& target, float endValue, float duration) {
    return Make(ValueKind::Float, Channel::Fill, &target, OwnerOf(target), detail::Pack(endValue), duration);
}

namespace detail {

Tween FadeAlpha(AlphaTweenTarget& target, float endValue, float duration) {
    return Make(ValueKind::Float, Channel::Alpha, &target, OwnerOf(target), Pack(endValue), duration);
}

// Drives only the alpha of a colour, for targets that have no alpha interface of their own.
Tween FadeColorAlpha(ColorTweenTarget& target, float endValue, float duration) {
    return Make(ValueKind::Float, Channel::ColorAlpha, &target, OwnerOf(target), Pack(endValue), duration);
}

}  // namespace detail

}  // namespace engine
