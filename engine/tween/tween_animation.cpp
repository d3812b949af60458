#include "engine/tween/tween_animation.h"

#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/dotween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

constexpr const char* kTypeNames[] = {"Move", "LocalMove", "Scale", "Rotate", "LocalRotate",
                                      "Fade", "Color",     "Fill",  "PunchScale", "Value"};
constexpr const char* kLoopNames[] = {"Restart", "Yoyo", "Incremental"};

// The component to tween: the authored one if it offers I, else the first on the object.
template <class I>
I* FindOnObject(const DOTweenAnimation& a) {
    if (a.target) return dynamic_cast<I*>(a.target.get());
    GameObject* go = a.gameObject();
    if (!go) return nullptr;
    for (const auto& c : go->components()) {
        if (auto* found = dynamic_cast<I*>(c.get())) return found;
    }
    return nullptr;
}

Transform* TransformOf(const DOTweenAnimation& a) {
    if (a.target) return dynamic_cast<Transform*>(a.target.get()) ? static_cast<Transform*>(a.target.get())
                                                                   : a.target->transform();
    return a.transform();
}

}  // namespace

const char* DOTweenAnimationTypeName(DOTweenAnimationType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kTypeNames) ? kTypeNames[i] : "Move";
}

bool DOTweenAnimationTypeFromName(const std::string& name, DOTweenAnimationType& out) {
    for (std::size_t i = 0; i < std::size(kTypeNames); ++i) {
        if (name == kTypeNames[i]) {
            out = static_cast<DOTweenAnimationType>(i);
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

void DOTweenAnimation::Awake() { TweenSystem::Get().RegisterAnimation(this); }

void DOTweenAnimation::Start() {
    // A restart by id may have built it already.
    if (runtime_.tween.IsActive()) return;
    if (BuildTween() && !autoPlay) runtime_.tween.Pause();
}

void DOTweenAnimation::OnDestroy() { runtime_.tween.Kill(); }

bool DOTweenAnimation::BuildTween() {
    runtime_.tween.Kill();
    runtime_.tween = Tween();
    Tween t;
    const char* missing = nullptr;
    switch (animationType) {
        case DOTweenAnimationType::Move: t = DOMove(*TransformOf(*this), endValueV3, duration); break;
        case DOTweenAnimationType::LocalMove: t = DOLocalMove(*TransformOf(*this), endValueV3, duration); break;
        case DOTweenAnimationType::Scale: t = DOScale(*TransformOf(*this), endValueV3, duration); break;
        case DOTweenAnimationType::Rotate: t = DORotate(*TransformOf(*this), endValueV3, duration); break;
        case DOTweenAnimationType::LocalRotate: t = DOLocalRotate(*TransformOf(*this), endValueV3, duration); break;
        case DOTweenAnimationType::PunchScale: t = DOPunchScale(*TransformOf(*this), endValueV3, duration); break;
        case DOTweenAnimationType::Fade:
            if (auto* alpha = FindOnObject<AlphaTweenTarget>(*this)) {
                t = DOFade(*alpha, endValueFloat, duration);
            } else if (auto* color = FindOnObject<ColorTweenTarget>(*this)) {
                t = DOFade(*color, endValueFloat, duration);
            } else {
                missing = "an alpha or colour";
            }
            break;
        case DOTweenAnimationType::Color:
            if (auto* color = FindOnObject<ColorTweenTarget>(*this)) {
                t = DOColor(*color, endValueColor, duration);
            } else {
                missing = "a colour";
            }
            break;
        case DOTweenAnimationType::Fill:
            if (auto* fill = FindOnObject<FillTweenTarget>(*this)) {
                t = DOFillAmount(*fill, endValueFloat, duration);
            } else {
                missing = "a fill";
            }
            break;
        case DOTweenAnimationType::Value: {
            Ref<DOTweenAnimation> self(this);
            t = DOTween::To([self] { return self ? self->value : 0.0f; },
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
        Debug::LogError(StrFormat("DOTweenAnimation '%s' on '%s': no component with %s target to %s", id.c_str(),
                                  gameObject() ? gameObject()->name.c_str() : "?", missing,
                                  DOTweenAnimationTypeName(animationType)));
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
        Ref<DOTweenAnimation> self(this);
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

void DOTweenAnimation::DOPlay() {
    if (!runtime_.tween.IsActive()) BuildTween();
    runtime_.tween.Play();
}

void DOTweenAnimation::DOPause() { runtime_.tween.Pause(); }

void DOTweenAnimation::DORestart() {
    if (!runtime_.tween.IsActive() && !BuildTween()) return;
    runtime_.tween.Restart();
}

void DOTweenAnimation::DORewind() { runtime_.tween.Rewind(); }
void DOTweenAnimation::DOComplete() { runtime_.tween.Complete(); }
void DOTweenAnimation::DOKill() { runtime_.tween.Kill(); }

int DOTweenAnimation::DORestartById(const std::string& id) { return DOTween::Restart(id); }

}  // namespace engine
