#pragma once
// Shortcut tweens for transforms and for components that offer tween targets
// (engine/tween/tween_targets.h). Each sets the tween's target to what it tweens (the
// Transform, or the component behind the interface), so Tweens::Kill(target) finds it
// and the tween ends quietly once that component or its object is destroyed.
#include <type_traits>

#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class Transform;

// Positions in world space, and one world axis alone (the others stay free).
Tween Move(Transform& transform, Vector3 endValue, float duration);
Tween MoveX(Transform& transform, float endValue, float duration);
Tween MoveY(Transform& transform, float endValue, float duration);
Tween MoveZ(Transform& transform, float endValue, float duration);
Tween LocalMove(Transform& transform, Vector3 endValue, float duration);
// Local scale.
Tween Scale(Transform& transform, Vector3 endValue, float duration);
Tween Scale(Transform& transform, float endValue, float duration);
// Rotations slerp the shortest way; Rotate takes world Euler angles in degrees.
Tween RotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween LocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween Rotate(Transform& transform, Vector3 endEulerDegrees, float duration);
Tween LocalRotate(Transform& transform, Vector3 endEulerDegrees, float duration);
// Sways the local scale by `punch` and back to where it was; vibrato: swings, elasticity
// in [0, 1]: how far it swings back past the rest scale. Linear by default.
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

Tween Recolor(ColorTweenTarget& target, Color endValue, float duration);
Tween Fill(FillTweenTarget& target, float endValue, float duration);

namespace detail {
Tween FadeAlpha(AlphaTweenTarget& target, float endValue, float duration);
Tween FadeColorAlpha(ColorTweenTarget& target, float endValue, float duration);
}  // namespace detail

// Alpha only: through the alpha target when the component offers one, else its colour's alpha.
template <class T>
    requires std::is_base_of_v<AlphaTweenTarget, T> || std::is_base_of_v<ColorTweenTarget, T>
Tween Fade(T& target, float endValue, float duration) {
    if constexpr (std::is_base_of_v<AlphaTweenTarget, T>) {
        return detail::FadeAlpha(target, endValue, duration);
    } else {
        return detail::FadeColorAlpha(target, endValue, duration);
    }
}

}  // namespace engine
