#pragma once
// Internal: what the tween system keeps per tween. Only the tween module includes this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine::detail {

// Up to four floats: a float, a 2D or 3D vector, a quaternion (x, y, z, w) or a colour (r, g, b, a).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

enum class ValueKind : unsigned char { None, Float, Vector2, Vector3, Quaternion, Color };

// Where the value goes. Transform and tween-target channels avoid a std::function per tween.
enum class Channel : unsigned char {
    None,  // no value (delayed calls); or a value only handed to the setter (virtual tweens)
    Custom,
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchLocalScale,
    Color,
    Alpha,
    ColorAlpha,
    Fill,
};

enum class SlotState : unsigned char { Free, Live, Dead };

struct SequenceItem {
    double at = 0;
    double length = 0;  // a tween's whole length (loops included); 0 for a callback
    std::uint32_t slot = 0;
    std::uint32_t gen = 0;  // 0: a callback
    bool completed = false;  // the child's OnComplete has fired in this loop
    double lastPos = -1;     // the child's own time last applied (-1: not yet)
    std::function<void()> callback;
};

struct SequenceData {
    std::vector<SequenceItem> items;
    double lastAppendAt = 0;
    double appendEnd = 0;
    int loop = 0;         // loop index last applied
    double last = -1;     // timeline time last applied (-1: before the start)
};

// Hot fields first: the per-frame update reads the first two cache lines and the sink.
struct TweenData {
    std::uint32_t gen = 0;
    SlotState state = SlotState::Free;
    bool playing = true;
    bool started = false;   // start values captured
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool nested = false;    // driven by a sequence
    bool lost = false;      // nested, and its target died: no longer applied
    bool fixedStart = false;  // start and end set up front (From, virtual tweens): nothing to capture
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    ValueKind kind = ValueKind::None;
    Channel channel = Channel::None;
    int loops = 1;
    float duration = 0;
    float delay = 0;
    double invDuration = 0;  // 1 / duration (0 when none), set when the tween starts
    double delayElapsed = 0;
    double position = 0;  // seconds played, loops included
    void* sink = nullptr;   // the Transform or tween-target interface behind `channel`
    TweenValue start, end;
    Ref<Object> target;     // set by SetTarget (shortcuts set it to what they tween)
    Ref<Object> subject;    // the object a channel writes to; its death ends the tween

    TweenValue endInput;    // as given: the end, or the offset when relative
    float punchVibrato = 10;
    float punchElasticity = 1;
    std::function<TweenValue()> getter;
    std::function<void(const TweenValue&)> setter;
    std::function<void()> onComplete, onUpdate, onKill;
    std::string id;
    std::unique_ptr<SequenceData> sequence;
};

// Packing values into the common form and back.
inline TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
inline TweenValue Pack(Vector2 v) { return {{v.x, v.y, 0, 0}}; }
inline TweenValue Pack(Vector3 v) { return {{v.x, v.y, v.z, 0}}; }
inline TweenValue Pack(Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }
inline TweenValue Pack(const Color& c) { return {{c.r, c.g, c.b, c.a}}; }
inline float AsFloat(const TweenValue& v) { return v.v[0]; }
inline Vector2 AsVector2(const TweenValue& v) { return {v.v[0], v.v[1]}; }
inline Vector3 AsVector3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
inline Quaternion AsQuaternion(const TweenValue& v) { return Quaternion(v.v[3], v.v[0], v.v[1], v.v[2]); }
inline Color AsColor(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

// The current value behind the tween's channel (its getter for custom tweens).
TweenValue ReadChannel(const TweenData& d);
// Writes through the channel; custom and virtual tweens call the game's setter.
void WriteChannel(TweenData& d, const TweenValue& value);
// a + (b - a) * e per component; quaternions slerp. Inline: it runs for every tween every frame.
inline TweenValue Interpolate(ValueKind kind, const TweenValue& a, const TweenValue& b, float e) {
    if (kind == ValueKind::Quaternion) return Pack(glm::slerp(AsQuaternion(a), AsQuaternion(b), e));
    TweenValue out;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * e;
    return out;
}
// a + b (a * b for quaternions).
TweenValue Combine(ValueKind kind, const TweenValue& a, const TweenValue& b);
// a + (b - a) * times; quaternions are left as they are.
TweenValue Advanced(ValueKind kind, const TweenValue& a, const TweenValue& b, int times);
// The punch's offset at eased time e: a decaying sway that ends at rest.
float PunchShape(float e, float vibrato, float elasticity);

}  // namespace engine::detail
