/*
 * Evaluates easing curves by a switch on the enum, and converts between enumerators and names
 * through one table. Times at or beyond the ends return exactly 0 or 1 before the switch, so the
 * formulas only have to hold strictly between. Bounce and the in-out powers go through small
 * helpers; the other curves are written out in their own case. Nothing here keeps state, so calls
 * may come in any order.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each shifted so that neighbours meet at 1. The second is
// centred on 1.5 / 2.75; at its edges the offset is 0.5 / 2.75, giving 0.25 + 0.75 = 1. Changing
// one constant alone opens a jump.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Integer powers by multiplication: std::pow costs more than the rest of a tween's update.
template <int N>
float Pow(float x) {
    // N must be at least 1: the product starts from x itself.
    float r = x;
    for (int i = 1; i < N; ++i) r *= x;
    return r;
}

// The factor 2^(N-1) makes the halves meet at t = 0.5: for N = 3, 4 * 0.125 = 0.5 and 1 - 1 / 2 =
// 0.5.
template <int N>
float InOutPow(float t) {
    return t < 0.5f ? static_cast<float>(1 << (N - 1)) * Pow<N>(t) : 1.0f - Pow<N>(-2.0f * t + 2.0f) / 2.0f;
}

// Indexed by the enumerator's value in both directions, so the order must match Ease exactly. The
// assertion below compares only the counts; two swapped names would still compile.
constexpr const char* kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1, "every ease needs a name");

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    // Exact ends matter: the InExpo formula gives 2^-10, about 0.001, at 0, and OutExpo stops as
    // far short of 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * kPi / 3.0f;
    constexpr float c5 = 2.0f * kPi / 4.5f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::InOutQuad: return InOutPow<2>(t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return InOutPow<3>(t);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return InOutPow<4>(t);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - u * u * u * u * u;
        case Ease::InOutQuint: return InOutPow<5>(t);
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Pow<2>(-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        // c3 - c1 is 1, which brings the curve to 1 at the end. At t = 0.5 it is 0.338 - 0.425,
        // about -0.088: the dip below the start.
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0f + c3 * Pow<3>(t - 1.0f) + c1 * Pow<2>(t - 1.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (Pow<2>(2.0f * t) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (Pow<2>(2.0f * t - 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        // The shift 11.125 puts the sine at -1 when t = 0.5, so both halves give 0.5 there.
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                            : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then plays as Linear.
    return t;
}

// Exact, case-sensitive match; an unknown name gives nullopt, so the caller picks the fallback.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (name == kNames[i]) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

}  // namespace engine
