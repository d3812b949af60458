#pragma once
// Drawing tests skip where no renderer can be made (a developer's machine without the GL
// driver packages), but where one must be - CI, or SWARM_REQUIRE_RENDERER=1 - they fail:
// a missing driver must not leave every drawing test skipped and the suite green.
#include <gtest/gtest.h>

#include <string>

namespace swarm_test {

// SWARM_REQUIRE_RENDERER=1 requires one and =0 does not; unset, CI=true does.
bool RendererRequired();

// What a failure for want of a renderer adds to its message.
inline constexpr const char* kRendererRequiredBy =
    "a renderer is required here (CI=true or SWARM_REQUIRE_RENDERER=1): are the GL driver packages of "
    "scripts/install-deps installed?";

}  // namespace swarm_test

// Ends the test where no renderer could be made: a skip, or a failure where one is
// required. why says what could not be made (a std::string or a string literal).
#define SKIP_OR_FAIL_WITHOUT_RENDERER(why)                                                   \
    do {                                                                                     \
        const std::string swarmNoRenderer_ = (why);                                          \
        if (::swarm_test::RendererRequired())                                                \
            GTEST_FAIL() << swarmNoRenderer_ << " (" << ::swarm_test::kRendererRequiredBy << ")"; \
        GTEST_SKIP() << swarmNoRenderer_;                                                    \
    } while (0)
