// When a missing renderer fails the drawing tests instead of skipping them: the switch
// decides, and without it CI does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/support/renderer_required.h"
#include "tests/support/scoped_env.h"

namespace {

// One environment and the answer it should give. The name becomes part of the test's name, so it
// must be unique and hold letters, digits or underscores.
struct RequireCase {
    const char* name;
    const char* requireRenderer;  // SWARM_REQUIRE_RENDERER; nullptr: unset
    const char* ci;               // CI; nullptr: unset
    bool required;
};

// Sits in the same namespace as RequireCase because gtest finds it by argument-dependent lookup.
// Null is swapped for "(unset)" since a null char pointer must not be streamed.
void PrintTo(const RequireCase& c, std::ostream* os) {
    *os << "SWARM_REQUIRE_RENDERER=" << (c.requireRenderer ? c.requireRenderer : "(unset)")
        << " CI=" << (c.ci ? c.ci : "(unset)");
}

class RendererRequirement : public ::testing::TestWithParam<RequireCase> {};

TEST_P(RendererRequirement, FollowsTheSwitchThenCi) {
    const RequireCase& c = GetParam();
    // Both variables are set or removed, so the CI value of the machine running the test cannot
    // change the result.
    ScopedEnv require("SWARM_REQUIRE_RENDERER", c.requireRenderer);
    ScopedEnv ci("CI", c.ci);
    EXPECT_EQ(swarm_test::RendererRequired(), c.required);
}

// The last two cases tell "0" from "": the first overrides CI=true, the second leaves the answer
// to it.
INSTANTIATE_TEST_SUITE_P(
    Environments, RendererRequirement,
    ::testing::Values(RequireCase{"ADevelopersMachineSkips", nullptr, nullptr, false},
                      RequireCase{"CiRequiresOne", nullptr, "true", true},
                      RequireCase{"ACiOtherThanTrueSkips", nullptr, "false", false},
                      RequireCase{"TheSwitchRequiresOne", "1", nullptr, true},
                      RequireCase{"TheSwitchTurnedOffSkipsEvenOnCi", "0", "true", false},
                      RequireCase{"AnEmptySwitchLeavesItToCi", "", "true", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
