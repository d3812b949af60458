// Reading and writing tweened values: transforms, tween-target components and setters.
#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/tween_data.h"
#include "engine/tween/tween_targets.h"

namespace engine::detail {

namespace {

// The number of slots in TweenValue::v that a kind uses. Combine and Advanced work on just these
// and leave the rest at zero; None gives 0, so their loops do nothing.
int Components(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return 0;
        case ValueKind::Float: return 1;
        case ValueKind::Vector2: return 2;
        case ValueKind::Vector3: return 3;
        case ValueKind::Quaternion:
        case ValueKind::Color: return 4;
    }
    return 0;
}

// The sink is a void pointer, so it must have been stored as exactly a Transform*. The same holds
// for the interface casts below: the channel is the only record of the sink's type, and a mismatch
// is undefined behaviour.
Transform* AsTransform(const TweenData& d) { return static_cast<Transform*>(d.sink); }

}  // namespace

// Uses the sink without asking whether its owner still lives, so the caller must check `subject`
// first.
TweenValue ReadChannel(const TweenData& d) {
    switch (d.channel) {
        case Channel::None: return {};
        case Channel::Custom: return d.getter ? d.getter() : TweenValue{};
        case Channel::Position: return Pack(AsTransform(d)->position());
        case Channel::PositionX: return Pack(AsTransform(d)->position().x);
        case Channel::PositionY: return Pack(AsTransform(d)->position().y);
        case Channel::PositionZ: return Pack(AsTransform(d)->position().z);
        case Channel::LocalPosition: return Pack(AsTransform(d)->localPosition());
        case Channel::LocalScale:
        // A punch reads the same scale as a plain scale tween; this is the rest value that it
        // sways around.
        case Channel::PunchLocalScale: return Pack(AsTransform(d)->localScale());
        case Channel::Rotation: return Pack(AsTransform(d)->rotation());
        case Channel::LocalRotation: return Pack(AsTransform(d)->localRotation());
        case Channel::Color: return Pack(static_cast<ColorTweenTarget*>(d.sink)->GetTweenColor());
        case Channel::Alpha: return Pack(static_cast<AlphaTweenTarget*>(d.sink)->GetTweenAlpha());
        case Channel::ColorAlpha: return Pack(static_cast<ColorTweenTarget*>(d.sink)->GetTweenColor().a);
        case Channel::Fill: return Pack(static_cast<FillTweenTarget*>(d.sink)->GetTweenFill());
    }
    return {};
}

void WriteChannel(TweenData& d, const TweenValue& value) {
    switch (d.channel) {
        case Channel::None:
        // Both channels hand the value to the setter. A delayed call has none, so nothing is
        // written for it.
        case Channel::Custom:
            if (d.setter) d.setter(value);
            return;
        case Channel::Position: AsTransform(d)->SetPosition(AsVector3(value)); return;
        case Channel::PositionX:
        case Channel::PositionY:
        case Channel::PositionZ: {
            // One axis only: the others stay free for other tweens or code.
            Transform* t = AsTransform(d);
            Vector3 p = t->position();
            // Turns the channel into a vector index: PositionY minus PositionX is 1, the y
            // component. This needs the three channels to stay next to each other, in this order,
            // in the enum.
            p[static_cast<int>(d.channel) - static_cast<int>(Channel::PositionX)] = AsFloat(value);
            t->SetPosition(p);
            return;
        }
        case Channel::LocalPosition: AsTransform(d)->SetLocalPosition(AsVector3(value)); return;
        case Channel::LocalScale:
        case Channel::PunchLocalScale: AsTransform(d)->SetLocalScale(AsVector3(value)); return;
        // Blending and multiplying can leave a quaternion slightly off unit length, which a
        // rotation must have.
        case Channel::Rotation: AsTransform(d)->SetRotation(glm::normalize(AsQuaternion(value))); return;
        case Channel::LocalRotation: AsTransform(d)->SetLocalRotation(glm::normalize(AsQuaternion(value))); return;
        case Channel::Color: static_cast<ColorTweenTarget*>(d.sink)->SetTweenColor(AsColor(value)); return;
        case Channel::Alpha: static_cast<AlphaTweenTarget*>(d.sink)->SetTweenAlpha(AsFloat(value)); return;
        case Channel::ColorAlpha: {
            auto* target = static_cast<ColorTweenTarget*>(d.sink);
            // The colour is read afresh on each write, so another tween or code can change red,
            // green and blue meanwhile.
            Color c = target->GetTweenColor();
            c.a = AsFloat(value);
            target->SetTweenColor(c);
            return;
        }
        case Channel::Fill: static_cast<FillTweenTarget*>(d.sink)->SetTweenFill(AsFloat(value)); return;
    }
}

// For plain numbers the order does not matter: 2 and 5 give 7. For quaternions it does: a * b
// applies b first and then a, so b acts in the local frame of a.
TweenValue Combine(ValueKind kind, const TweenValue& a, const TweenValue& b) {
    if (kind == ValueKind::Quaternion) return Pack(AsQuaternion(a) * AsQuaternion(b));
    TweenValue out;
    const int n = Components(kind);
    for (int i = 0; i < n; ++i) out.v[i] = a.v[i] + b.v[i];
    return out;
}

// Moves `a` on by whole steps of the distance from a to b. With a = 2 and b = 5, times 0, 1 and 2
// give 2, 5 and 8, so each step begins where the one before ended.
TweenValue Advanced(ValueKind kind, const TweenValue& a, const TweenValue& b, int times) {
    if (kind == ValueKind::Quaternion || times == 0) return a;
    TweenValue out;
    const int n = Components(kind);
    for (int i = 0; i < n; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * static_cast<float>(times);
    return out;
}

float PunchShape(float e, float vibrato, float elasticity) {
    // An ease that overshoots can pass values outside 0 to 1. Past 1 the factor (1 - e) would turn
    // negative and the sway would grow again, so both sides are held at rest.
    if (e <= 0.0f || e >= 1.0f) return 0.0f;
    constexpr float kPi = 3.14159265358979f;
    // The sine makes `vibrato` half swings and (1 - e) shrinks them. With vibrato 10, e = 0.05
    // gives 1 * 0.95 = 0.95 and e = 0.15 gives -1 * 0.85 = -0.85, which an elasticity of 0.5
    // halves to -0.425.
    float s = std::sin(kPi * vibrato * e) * (1.0f - e);
    // Swings back past the rest value are damped by the elasticity (0: never past it).
    if (s < 0.0f) s *= elasticity;
    return s;
}

}  // namespace engine::detail
