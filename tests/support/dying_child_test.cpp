// A forked child draws in a process whose parent has drawn before: the whole test binary
// run as one process forks its drawn screens after the window tests have drawn in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/gl.h"
#include "tests/engine/render/gl_test_context.h"
#include "tests/support/dying_child.h"
#include "tests/support/renderer_required.h"

namespace {

TEST(DyingChild, DrawsAfterItsParentHasDrawn) {
    {
        swarm_test::GlTestContext parent(16, 16);
        if (!parent.ok()) SKIP_OR_FAIL_WITHOUT_RENDERER("no off-screen GL context: " + parent.error());
    }
    const std::string report = dying_child::PlayThenDie([](const dying_child::Die& die) {
        swarm_test::GlTestContext child(16, 16);
        if (!child.ok()) die("no GL context in the child: " + child.error());
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        if (glGetString(GL_RENDERER) == nullptr) die("the child's GL calls reach no context");
        die(pixel[0] == 255 && pixel[1] == 0 ? "" : "the child's clear did not reach its pixels");
    });
    EXPECT_EQ(report, "");
}

}  // namespace
