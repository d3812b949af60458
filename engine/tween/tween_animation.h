#pragma once
// TweenAnimation: a tween authored on an object (scene or template). It builds its tween
// on Start (or when first restarted by id) and plays it at once when autoPlay is set.
// Components sharing an `id` form a group that Tweens::Restart(id)
// restarts together (popup openings, notices). Copies made by Instantiate carry the
// authored fields only, never the original's running tween.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

enum class TweenAnimationType : unsigned char {
    Move,         // world position to endValueV3
    LocalMove,    // local position to endValueV3
    Scale,        // local scale to endValueV3
    Rotate,       // world rotation to the Euler angles endValueV3 (degrees)
    LocalRotate,  // local rotation likewise
    Fade,         // alpha to endValueFloat (alpha target, else the colour's alpha)
    Color,        // colour to endValueColor
    Fill,         // fill amount to endValueFloat
    PunchScale,   // sways the local scale by endValueV3 and back
    Value,        // the component's `value` to endValueFloat, handed to onValue
};

const char* TweenAnimationTypeName(TweenAnimationType type);
bool TweenAnimationTypeFromName(const std::string& name, TweenAnimationType& out);
const char* LoopTypeName(LoopType type);
bool LoopTypeFromName(const std::string& name, LoopType& out);

class TweenAnimation : public Behaviour {
public:
    // Authored fields.
    std::string id;
    TweenAnimationType animationType = TweenAnimationType::Move;
    Vector3 endValueV3{0.0f};
    float endValueFloat = 0.0f;
    Color endValueColor = Color::White();
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isFrom = false;  // from the end value to the current one
    bool autoPlay = true;
    bool autoKill = true;  // false keeps the tween's first start values for every restart
    bool isIndependentUpdate = false;  // real time: plays while the game is frozen
    // The Transform, or a component with tween targets, on this object. Unset: the
    // object's own transform, or its first component with the needed target.
    Ref<Component> target;
    std::vector<std::function<void()>> onComplete;
    float value = 0.0f;  // Value: the tweened number
    std::function<void(float)> onValue;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // (Re)makes the tween from the fields, playing; false (and one log line) when there is
    // nothing to tween.
    bool BuildTween();
    Tween tween() const { return runtime_.tween; }

    void Play();
    void Pause();
    void Restart();  // builds the tween first when it does not exist
    void Rewind();
    void Complete();
    void Kill();

private:
    // Run-time state is never copied: a copy starts with no tween of its own.
    struct Runtime {
        Tween tween;
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };
    Runtime runtime_;
};

}  // namespace engine
