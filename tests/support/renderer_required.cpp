/*
 * Reads the environment afresh on every call; an empty switch falls through to CI, which must be
 * exactly "true".
 */
#include "tests/support/renderer_required.h"

#include <cstdlib>
#include <cstring>

namespace swarm_test {

bool RendererRequired() {
    if (const char* asked = std::getenv("SWARM_REQUIRE_RENDERER"); asked && *asked)
        return std::strcmp(asked, "0") != 0;
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace swarm_test
