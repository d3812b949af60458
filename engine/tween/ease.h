#pragma once
// Easing curves for tweens (Robert Penner's set) and their names for authored data.
// Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot on the way.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : unsigned char {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// What a tween uses when nothing else is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the Back curves (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased value of t in [0, 1].
float EaseEvaluate(Ease ease, float t);

// "OutBack" -> Ease::OutBack; names are the enumerators, letter for letter.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace engine
