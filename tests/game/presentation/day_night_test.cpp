// Day and night: the switch and what it fades, the fades' own timing, and the timer that
// calls the switch during a run.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/presentation/background_loop_controller.h"
#include "game/presentation/day_night_controller.h"
#include "game/presentation/day_night_timer.h"

namespace {

using engine::Color;

// Drives the day and night controller with fixed 0.02 s frames and checks light, overlay, ground,
// glow and particles at chosen moments of its fades. The fixture builds those objects but leaves
// the controller unwired, so a test can wire all of them, one or none. Some tests go through the
// switch, others start a single fade coroutine directly, and the last lets the timer call the
// switch. Expected values follow from counting frames: 50 of them make one second of game time.
void ExpectColorNear(Color a, Color b, float eps = 1e-4f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}

class DayNight : public ::testing::Test {
protected:
    // The starting values are those of the day: light at 1, the overlay in its day colour, the
    // glow small and hidden, the particles off. Tests that expect no change compare against these.
    DayNight() {
        ctrl = engine::CreateGameObject("daynight")->AddComponent<DayNightController>();
        light = engine::CreateGameObject("sun")->AddComponent<engine::Light>();
        light->intensity = 1.0f;
        overlay = engine::CreateGameObject("overlay")->AddComponent<engine::Image>();
        overlay->color = dayOuter;
        glow = engine::CreateGameObject("glow")->transform();
        glow->SetLocalScale(engine::Vector3(0.1f));
        glow->gameObject()->SetActive(false);
        motes = engine::CreateGameObject("motes")->AddComponent<engine::ParticleSystem>();
        motes->loop = true;
        motes->gameObject()->SetActive(false);
        bg = engine::CreateGameObject("ground")->AddComponent<BackgroundLoopController>();
    }
    // Several tests freeze time, and the scale is shared by the process, so it goes back to 1 even
    // after a failure.
    ~DayNight() override { engine::Time::timeScale = 1; }

    // Night takes 1 s and day 0.5 s, different on purpose to the checks: 50 and 25 frames, so a
    // fade using the other length shows up.
    void WireEverything() {
        ctrl->switchNightDuration = 1.0f;
        ctrl->switchDayDuration = 0.5f;
        ctrl->mainLight = light;
        ctrl->lightIntensity = 1.0f;
        ctrl->nightIntensity = 0.2f;
        ctrl->outerShadow = overlay;
        ctrl->dayOuterColor = dayOuter;
        ctrl->nightOuterColor = nightOuter;
        ctrl->glowShadow = glow;
        ctrl->dayGlowScale = 0.1f;
        ctrl->nightGlowScale = 8.0f;
        ctrl->nightLightEff = motes;
        ctrl->bgLoopController = bg;
        ctrl->dayColor = Color::White();
        ctrl->nightColor = nightTint;
    }
    // A frame is as long as one physics step here, so frames also count the steps of the fades
    // that run on physics time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02);
    }

    engine::World world;
    const Color dayOuter{0, 0, 0.2f, 0};
    const Color nightOuter{0.05f, 0.1f, 0.4f, 0.5f};
    const Color nightTint{0.4f, 0.5f, 0.8f, 1.0f};
    DayNightController* ctrl;
    engine::Light* light;
    engine::Image* overlay;
    engine::Transform* glow;
    engine::ParticleSystem* motes;
    BackgroundLoopController* bg;
};

TEST_F(DayNight, NightFadesEverythingInAndTwoSwitchesBringTheDayBack) {
    WireEverything();
    engine::LogCapture log;
    ctrl->SwitchDayNight();
    EXPECT_TRUE(ctrl->isNight);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "SwitchDayNight isNight True"), 1u);
    EXPECT_TRUE(motes->gameObject()->activeSelf());
    EXPECT_TRUE(motes->isEmitting());
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    Frames(60);  // past the 1 s fade
    EXPECT_FLOAT_EQ(light->intensity, 0.2f);
    EXPECT_EQ(overlay->color, nightOuter);
    EXPECT_EQ(bg->tint(), nightTint);
    EXPECT_NEAR(glow->localScale().x, 8.0f, 1e-4f);

    ctrl->SwitchDayNight();
    EXPECT_FALSE(ctrl->isNight);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "SwitchDayNight isNight False"), 1u);
    EXPECT_FALSE(motes->gameObject()->activeSelf());
    // After 10 frames the 0.5 s fade is 0.2 s in, so the glow must still be active. The 20 frames
    // that follow bring it to 0.6 s, past the end.
    Frames(10);
    EXPECT_TRUE(glow->gameObject()->activeSelf()) << "the glow is hidden only once it has shrunk";
    Frames(20);
    EXPECT_FALSE(glow->gameObject()->activeSelf());
    EXPECT_NEAR(glow->localScale().x, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_EQ(overlay->color, dayOuter);
    EXPECT_EQ(bg->tint(), Color::White());
}

TEST_F(DayNight, AZeroLengthSwitchFadesTheLightOverASecondButColoursAtOnce) {
    WireEverything();
    ctrl->switchNightDuration = 0;
    ctrl->SwitchDayNight();
    EXPECT_EQ(overlay->color, nightOuter) << "the overlay takes its target at once";
    EXPECT_EQ(bg->tint(), Color::White()) << "the ground waits for its physics step";
    Frames(1);
    EXPECT_EQ(bg->tint(), nightTint);
    Frames(24);  // half a second
    // After 25 frames a one-second fade from 1.0 to 0.2 is halfway, at 0.6, and the bounds leave
    // 0.1 on either side. The next 27 frames reach 1.04 s, where the target must be met exactly.
    EXPECT_GT(light->intensity, 0.5f);
    EXPECT_LT(light->intensity, 0.7f);
    Frames(27);
    EXPECT_FLOAT_EQ(light->intensity, 0.2f);
}

// Leaves the controller's other references unset. The switch must skip them without logging an
// error or warning, and the unwired objects must keep the values the fixture gave them.
TEST_F(DayNight, WithNothingWiredASwitchOnlyFlipsLogsAndPlaysWhatIsSet) {
    ctrl->nightLightEff = motes;
    engine::LogCapture log;
    ctrl->SwitchDayNight();
    Frames(60);
    EXPECT_TRUE(ctrl->isNight);
    EXPECT_TRUE(motes->isEmitting());
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_EQ(overlay->color, dayOuter);
    EXPECT_FALSE(glow->gameObject()->activeSelf());
    EXPECT_EQ(bg->tint(), Color::White());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DayNight, TheLightFadeHoldsWhileFrozenAndFollowsGameTime) {
    light->intensity = 0.0f;
    // Goes from 0 to 1 over 2 s, so 50 frames give 0.5. The frozen frames add nothing, and 52 more
    // bring the total to 2.04 s, just past the end.
    ctrl->StartCoroutine(ctrl->FadeIntensity(light, 1.0f, 2.0f));
    Frames(50);
    EXPECT_NEAR(light->intensity, 0.5f, 0.02f);
    engine::Time::timeScale = 0;
    Frames(1);  // shows the time counted up to the freeze
    const float midway = light->intensity;
    Frames(100);
    EXPECT_FLOAT_EQ(light->intensity, midway);
    engine::Time::timeScale = 1;
    Frames(52);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
}

TEST_F(DayNight, TheColourFadeWalksAStraightLineInEqualPhysicsSteps) {
    const Color from{0, 0, 0, 0};
    const Color to{1, 0.5f, 0.25f, 1};
    ctrl->StartCoroutine(ctrl->ColorLerp(overlay, from, to, 0.2f));  // ten steps of 0.02 s
    // The first check comes before any frame, so starting the coroutine must already apply step
    // one. At step 3, k is 0.3 and the expected colour is 0.3, 0.15, 0.075, 0.3. Nine frames in
    // the loop then lead to the tenth step, checked below it.
    for (int step = 1; step < 10; ++step) {
        SCOPED_TRACE(step);
        const float k = static_cast<float>(step) / 10.0f;
        ExpectColorNear(overlay->color, Color{k * to.r, k * to.g, k * to.b, k * to.a});
        Frames(1);
    }
    ExpectColorNear(overlay->color, to);
    Frames(1);  // single-precision time left may need one more step to reach the end
    EXPECT_EQ(overlay->color, to);
    engine::Time::timeScale = 0;
    ctrl->StartCoroutine(ctrl->ColorLerp(overlay, to, from, 0.2f));
    // Read after the start, because the first step is applied at once even when time is frozen;
    // only later steps need the physics clock.
    const Color first = overlay->color;
    Frames(20);
    EXPECT_EQ(overlay->color, first) << "no physics steps while frozen";
}

TEST_F(DayNight, TheTimerSwitchesEveryPeriodOnlyDuringARunAndReturnsToDayAfter) {
    bool runOn = false;
    auto* timer = ctrl->gameObject()->AddComponent<DayNightTimer>();
    timer->controller = ctrl;
    timer->period = 1.0f;
    // Holds a reference to the local flag, so assigning runOn below starts and stops the run for
    // the timer.
    timer->isRunOn = [&] { return runOn; };
    Frames(100);
    EXPECT_FALSE(ctrl->isNight) << "no switches in the menu";

    runOn = true;
    // The 2 s spent in the menu must not count towards the period: 49 frames, 0.98 s, bring no
    // switch, and the 51st is past it. The later checks fall at 101 and 151 running frames, one
    // frame after a switch is due, so rounding cannot decide them.
    Frames(49);
    EXPECT_FALSE(ctrl->isNight);
    Frames(2);
    EXPECT_TRUE(ctrl->isNight);
    engine::Time::timeScale = 0;
    Frames(100);
    EXPECT_TRUE(ctrl->isNight) << "a frozen game holds the clock";
    engine::Time::timeScale = 1;
    Frames(50);
    EXPECT_FALSE(ctrl->isNight);
    Frames(50);
    EXPECT_TRUE(ctrl->isNight);

    runOn = false;
    Frames(1);
    EXPECT_FALSE(ctrl->isNight) << "the menu shows the day";
}

}  // namespace
