// The app glue: the headless runner's limits.
#include <gtest/gtest.h>

#include "engine/app/headless_runner.h"
#include "engine/core/application.h"
#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

TEST(AppHeadlessRunner, StopsAtTheGameTimeLimitOrTheRealTimeGuard) {
    World world;
    HeadlessRunDef def;
    def.maxGameSeconds = 2.0;
    HeadlessRunResult r = RunHeadless(world, def);
    EXPECT_NEAR(r.gameSeconds, 2.0, 1e-6);
    // 120 frames in 2 s: without a frame length in the def, the runner steps 1/60 s.
    EXPECT_EQ(r.frames, 120u);
    EXPECT_FALSE(r.hitRealTimeGuard);

    // The 2 s game limit is still set but can no longer be reached, so only the real-time guard is
    // left to end the run.
    Time::timeScale = 0;  // a game frozen for good
    def.maxRealSeconds = 1.0;
    LogCapture log;
    r = RunHeadless(world, def);
    EXPECT_TRUE(r.hitRealTimeGuard);
    EXPECT_EQ(r.gameSeconds, 0.0);
    EXPECT_NEAR(r.realSeconds, 1.0, 1e-6);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(AppHeadlessRunner, QuitRequestEndsTheRun) {
    World world;
    struct Quitter : Behaviour {
        void Update() override {
            // The frame that asks to quit is still counted, hence 5 frames and not 4.
            if (Time::frameCount == 5) Application::Quit();
        }
    };
    CreateGameObject("q")->AddComponent<Quitter>();
    HeadlessRunResult r = RunHeadless(world, {});
    // The flag is static; left set, it would reach later runs in this process.
    Application::quitRequested = false;
    EXPECT_EQ(r.frames, 5u);
}

}  // namespace
