#pragma once
// The tween facade: generic value tweens, tweens of nothing in particular (a float
// handed to a callback, a delayed call), sequences, and control of tweens by id or target.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f);
//   Tweens::Restart("OPEN_POPUP_PAUSE");
#include <functional>
#include <string>

#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;

struct Tweens {
    // From whatever the getter gives when the tween starts to endValue. Quaternions slerp.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    static Sequence MakeSequence();

    // Top-level tweens (not those inside a sequence), in creation order. Each returns how
    // many tweens it reached. Restart(id) also builds and plays the authored tween
    // components (TweenAnimation) of that id whose tween does not exist (yet or any more).
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const std::string& id);
    static int Restart(const std::string& id);
    static int Play(const std::string& id);
    static int Pause(const std::string& id);
    // True while a tween with the id or target is active (playing, paused or kept complete);
    // alsoPlaying: only one that is playing.
    static bool IsTweening(const std::string& id, bool alsoPlaying = false);
    static bool IsTweening(const Object* target, bool alsoPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // from -> to over duration, each value handed to onValue.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls fn after delay seconds; real time unless ignoreTimeScale is false.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
};

}  // namespace engine
