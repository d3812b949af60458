// Easing curves: known values of the standard curves, the Back overshoot, names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

// Checks the easing functions at single known points, along whole curves and through their names.
// Table rows pass through EaseEvaluate and are compared with a hand-worked value. The loops cast
// integers from 0 up to InOutBounce back to Ease, so they rely on the enumerators running without
// gaps from zero; a curve placed after InOutBounce would not be visited. EaseName labels failures
// and also feeds the round trip through EaseFromName.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << EaseName(c.ease) << " at " << c.t; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchKnownValue) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
}

// An Out curve is its In curve turned round: 1 - In(1 - t). OutQuad at 0.5 is 1 - 0.25 = 0.75, and
// InBounce at 0.5 is 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InSine, 0.5f, 0.292893f}, EaseCase{Ease::OutSine, 0.5f, 0.707107f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InCirc, 0.5f, 0.133975f}, EaseCase{Ease::OutCirc, 0.5f, 0.866025f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) {
        // gtest needs unique names, and OutBounce appears twice, so t is part of the name:
        // OutBounceAt50 and OutBounceAt90.
        return std::string(EaseName(info.param.ease)) + "At" + std::to_string(std::lround(info.param.t * 100));
    });

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndSymmetricOnesPassHalfway) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        // The ends are compared exactly. The plain InExpo formula, 2^(10(t - 1)), gives about
        // 0.00098 at zero, so such a curve has to treat its ends separately.
        EXPECT_EQ(EaseEvaluate(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseEvaluate(e, 1.0f), 1.0f) << EaseName(e);
        // rfind with position 0 can match only at the start of the string, which makes this a
        // prefix test.
        if (std::string(EaseName(e)).rfind("InOut", 0) == 0) {
            EXPECT_NEAR(EaseEvaluate(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
        }
    }
}

TEST(Ease, BackOvershootsByAboutTenPercentAndBounceStaysInRange) {
    float outBackMax = 0.0f;
    float inBackMin = 0.0f;
    float bounceMin = 1.0f;
    float bounceMax = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        // 1001 samples, both ends included, are dense enough to find the peak within the 1e-3
        // tolerance used below.
        outBackMax = std::max(outBackMax, EaseEvaluate(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EaseEvaluate(Ease::InBack, t));
        bounceMin = std::min(bounceMin, EaseEvaluate(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, EaseEvaluate(Ease::OutBounce, t));
    }
    EXPECT_NEAR(outBackMax, 1.1f, 1e-3f);
    EXPECT_NEAR(inBackMin, -0.1f, 1e-3f);
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
    // The bounce touches the floor (1) between hops.
    EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, 2.0f / 2.75f), 1.0f, 1e-5f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        ASSERT_TRUE(EaseFromName(EaseName(e)).has_value()) << EaseName(e);
        EXPECT_EQ(*EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    // Lookup is exact: wrong case, an empty string and one extra letter all give no value.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromName("OutBackk").has_value());
}

}  // namespace
