// A reward paid with a video ticket is no watched video: the gate sends neither the
// reward event nor the impression, while the same reward paid by a video sends both.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/services/ads_test_support.h"

namespace {

struct PaymentCase {
    const char* name;
    float tickets;
    int adEvents;  // each of "ads_completed" and "ads_impression"
};

void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.name; }

class RewardPayments : public ads_test::AdsScene, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(RewardPayments, SendAdEventsOnlyForAWatchedVideo) {
    const PaymentCase& c = GetParam();
    BuildReady(Def(SimulatedShowOutcome::Complete));
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, c.tickets);
    int granted = 0;
    AdsController::ShowRewardedVideo([&] { ++granted; }, RewardedPositionType::Revive);
    RunUntil([] { return !AdsController::IsRequestOpen(); }, 5.0);
    RunFor(1.0);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Sent("ads_completed"), c.adEvents);
    EXPECT_EQ(Sent("ads_impression"), c.adEvents);
    EXPECT_FLOAT_EQ(Tickets(), c.tickets > 0 ? c.tickets - 1 : 0.0f);
}

const PaymentCase kPaymentCases[] = {
    {"ThreeTicketsPay", 3.0f, 0},
    {"OneTicketPays", 1.0f, 0},
    {"NoTicketAVideoPlays", 0.0f, 1},
};

INSTANTIATE_TEST_SUITE_P(Payments, RewardPayments, ::testing::ValuesIn(kPaymentCases),
                         [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

}  // namespace
