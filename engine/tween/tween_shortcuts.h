#pragma once
// Shortcut tweens for transforms and for components that offer tween targets
// (engine/tween/tween_targets.h). Each sets the tween's target to what it tweens (the
// Transform, or the component behind the interface), so DOTween::Kill(target) finds it
// and the tween ends quietly once that component or its object is destroyed.
#include <type_traits>

#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class Transform;

// Positions in world space, and one world axis alone (the others stay free).
Tween DOMove(Transform& transform, Vector3 endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOMoveZ(Transform& transform, float endValue, float duration);
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration);
// Local scale.
Tween DOScale(Transform& transform, Vector3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);
// Rotations slerp the shortest way; DORotate takes world Euler angles in degrees.
Tween DORotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween DORotate(Transform& transform, Vector3 endEulerDegrees, float duration);
Tween DOLocalRotate(Transform& transform, Vector3 endEulerDegrees, float duration);
// Sways the local scale by `punch` and back to where it was; vibrato: swings, elasticity
// in [0, 1]: how far it swings back past the rest scale. Linear by default.
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

Tween DOColor(ColorTweenTarget& target, Color endValue, float duration);
Tween DOFillAmount(FillTweenTarget& target, float endValue, float duration);

namespace detail {
Tween FadeAlpha(AlphaTweenTarget& target, float endValue, float duration);
Tween FadeColorAlpha(ColorTweenTarget& target, float endValue, float duration);
}  // namespace detail

// Alpha only: through the alpha target when the component offers one, else its colour's alpha.
template <class T>
    requires std::is_base_of_v<AlphaTweenTarget, T> || std::is_base_of_v<ColorTweenTarget, T>
Tween DOFade(T& target, float endValue, float duration) {
    if constexpr (std::is_base_of_v<AlphaTweenTarget, T>) {
        return detail::FadeAlpha(target, endValue, duration);
    } else {
        return detail::FadeColorAlpha(target, endValue, duration);
    }
}

}  // namespace engine
