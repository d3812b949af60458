#include <gtest/gtest.h>

#include "engine/log/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; echoing it would bury gtest's report.
    engine::Debug::echoToStderr = false;
    return RUN_ALL_TESTS();
}
