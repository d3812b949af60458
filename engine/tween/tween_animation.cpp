/*
 * Turns a component's authored fields into one running tween and forwards playback calls to it.
 * Awake puts the component on the tween system's list, Start builds the tween unless that has
 * already happened, and OnDestroy kills it. BuildTween picks a shortcut by animation type, finds
 * what to tween through the two lookup helpers, then applies the shared settings to the result.
 * The handle in runtime_ is the state the methods share; Play and Restart rebuild through
 * BuildTween when it is no longer active. The name functions convert the enums to text and back.
 */
#include "engine/tween/tween_animation.h"

#include <iterator>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {

// Indexed by the enum's numeric value, so the order must follow TweenAnimationType: value 5 is
// Fade and gives "Fade". A new type needs its name at the same position.
constexpr const char* kTypeNames[] = {"Move", "LocalMove", "Scale", "Rotate", "LocalRotate",
                                      "Fade", "Color",     "Fill",  "PunchScale", "Value"};
// Indexed by LoopType's numeric value in the same way.
constexpr const char* kLoopNames[] = {"Restart", "Yoyo", "Incremental"};

// The component to tween: the authored one if it offers I, else the first on the object.
template <class I>
I* FindOnObject(const TweenAnimation& a) {
    if (a.target) return dynamic_cast<I*>(a.target.get());
    GameObject* go = a.gameObject();
    if (!go) return nullptr;
    for (const auto& c : go->components()) {
        if (auto* found = dynamic_cast<I*>(c.get())) return found;
    }
    return nullptr;
}

Transform* TransformOf(const TweenAnimation& a) {
    // A target that is itself a Transform is used directly; for another component, the transform
    // it belongs to is taken.
    if (a.target) return dynamic_cast<Transform*>(a.target.get()) ? static_cast<Transform*>(a.target.get())
                                                                   : a.target->transform();
    return a.transform();
}

}  // namespace

const char* TweenAnimationTypeName(TweenAnimationType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kTypeNames) ? kTypeNames[i] : "Move";
}

// Matches the exact spelling, case included. On failure `out` keeps its value, which the JSON
// reader relies on to report the fallback.
bool TweenAnimationTypeFromName(const std::string& name, TweenAnimationType& out) {
    for (std::size_t i = 0; i < std::size(kTypeNames); ++i) {
        if (name == kTypeNames[i]) {
            out = static_cast<TweenAnimationType>(i);
            return true;
        }
    }
    return false;
}

const char* LoopTypeName(LoopType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kLoopNames) ? kLoopNames[i] : "Restart";
}

bool LoopTypeFromName(const std::string& name, LoopType& out) {
    for (std::size_t i = 0; i < std::size(kLoopNames); ++i) {
        if (name == kLoopNames[i]) {
            out = static_cast<LoopType>(i);
            return true;
        }
    }
    return false;
}

// Registered before any tween exists, so the system can list animations that are not built yet.
// OnDestroy need not unregister: the list holds Refs and drops the dead ones when it is read.
void TweenAnimation::Awake() { TweenSystem::Get().RegisterAnimation(this); }

void TweenAnimation::Start() {
    // A restart by id may have built it already.
    if (runtime_.tween.IsActive()) return;
    // BuildTween leaves the tween playing, so without autoPlay it is paused here, before a frame
    // has advanced it.
    if (BuildTween() && !autoPlay) runtime_.tween.Pause();
}

void TweenAnimation::OnDestroy() { runtime_.tween.Kill(); }

bool TweenAnimation::BuildTween() {
    // The old tween goes first, so two tweens never drive the same property for this component.
    // Clearing the handle means a failed build leaves none behind.
    runtime_.tween.Kill();
    runtime_.tween = Tween();
    Tween t;
    const char* missing = nullptr;
    switch (animationType) {
        case TweenAnimationType::Move: t = Move(*TransformOf(*this), endValueV3, duration); break;
        case TweenAnimationType::LocalMove: t = LocalMove(*TransformOf(*this), endValueV3, duration); break;
        case TweenAnimationType::Scale: t = Scale(*TransformOf(*this), endValueV3, duration); break;
        case TweenAnimationType::Rotate: t = Rotate(*TransformOf(*this), endValueV3, duration); break;
        case TweenAnimationType::LocalRotate: t = LocalRotate(*TransformOf(*this), endValueV3, duration); break;
        case TweenAnimationType::PunchScale: t = PunchScale(*TransformOf(*this), endValueV3, duration); break;
        case TweenAnimationType::Fade:
            if (auto* alpha = FindOnObject<AlphaTweenTarget>(*this)) {
                t = Fade(*alpha, endValueFloat, duration);
            } else if (auto* color = FindOnObject<ColorTweenTarget>(*this)) {
                t = Fade(*color, endValueFloat, duration);
            } else {
                missing = "an alpha or colour";
            }
            break;
        case TweenAnimationType::Color:
            if (auto* color = FindOnObject<ColorTweenTarget>(*this)) {
                t = Recolor(*color, endValueColor, duration);
            } else {
                missing = "a colour";
            }
            break;
        case TweenAnimationType::Fill:
            if (auto* fill = FindOnObject<FillTweenTarget>(*this)) {
                t = Fill(*fill, endValueFloat, duration);
            } else {
                missing = "a fill";
            }
            break;
        case TweenAnimationType::Value: {
            // The lambdas hold a Ref rather than `this`, so they can tell when the component has
            // been destroyed.
            Ref<TweenAnimation> self(this);
            t = Tweens::To([self] { return self ? self->value : 0.0f; },
                            [self](float v) {
                                if (!self) return;
                                self->value = v;
                                if (self->onValue) self->onValue(v);
                            },
                            endValueFloat, duration)
                    .SetTarget(this);
            break;
        }
    }
    if (missing) {
        Debug::LogError(StrFormat("TweenAnimation '%s' on '%s': no component with %s target to %s", id.c_str(),
                                  gameObject() ? gameObject()->name.c_str() : "?", missing,
                                  TweenAnimationTypeName(animationType)));
        return false;
    }
    t.SetId(id).SetEase(easeType).SetLoops(loops, loopType).SetDelay(delay).SetUpdate(isIndependentUpdate)
        .SetAutoKill(autoKill);
    if (isFrom) {
        t.From(isRelative);
    } else {
        t.SetRelative(isRelative);
    }
    if (!onComplete.empty()) {
        Ref<TweenAnimation> self(this);
        t.OnComplete([self] {
            // By index: a callback may add to the list.
            for (std::size_t i = 0; self && i < self->onComplete.size(); ++i) {
                if (self->onComplete[i]) self->onComplete[i]();
            }
        });
    }
    runtime_.tween = t;
    return true;
}

void TweenAnimation::Play() {
    // A tween that is still active carries on from where it stands; otherwise a new one is built
    // from the current fields.
    if (!runtime_.tween.IsActive()) BuildTween();
    runtime_.tween.Play();
}

void TweenAnimation::Pause() { runtime_.tween.Pause(); }

void TweenAnimation::Restart() {
    // An active tween replays from the start values it captured, while a rebuilt one captures them
    // afresh.
    if (!runtime_.tween.IsActive() && !BuildTween()) return;
    runtime_.tween.Restart();
}

void TweenAnimation::Rewind() { runtime_.tween.Rewind(); }
void TweenAnimation::Complete() { runtime_.tween.Complete(); }
void TweenAnimation::Kill() { runtime_.tween.Kill(); }


}  // namespace engine
