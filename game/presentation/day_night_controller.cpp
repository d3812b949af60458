/*
 * Fades the scene between its day and night look. SwitchDayNight flips isNight, and SwitchInto
 * then drives each assigned object in its own way: the glow by a tween, the overlay and the light
 * by coroutines of this class, the ground by its own controller. The parts run side by side over
 * one duration and don't wait for each other.
 */
#include "game/presentation/day_night_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/presentation/background_loop_controller.h"

void DayNightController::SwitchDayNight() {
    isNight = !isNight;
    engine::Debug::Log(std::string("SwitchDayNight isNight ") + (isNight ? "True" : "False"));
    if (isNight) {
        SwitchNight();
    } else {
        SwitchDay();
    }
}

// Does not touch isNight: a direct call changes the look, but the next SwitchDayNight still flips
// from the old phase.
void DayNightController::SwitchNight() { SwitchInto(true); }
void DayNightController::SwitchDay() { SwitchInto(false); }

void DayNightController::SwitchInto(bool night) {
    const float duration = night ? switchNightDuration : switchDayDuration;
    if (nightLightEff) {
        if (night) {
            nightLightEff->gameObject()->SetActive(true);
            nightLightEff->Play();
        } else {
            nightLightEff->gameObject()->SetActive(false);
        }
    }
    if (glowShadow) {
        if (night) {
            glowShadow->gameObject()->SetActive(true);
            engine::Scale(*glowShadow, nightGlowScale, duration);
        } else {
            // The glow stays active until it has shrunk, or the shrinking would not be seen. The
            // callback holds its own reference and tests it, as the glow may be gone by then.
            engine::Ref<engine::Transform> glow = glowShadow;
            engine::Scale(*glowShadow, dayGlowScale, duration).OnComplete([glow] {
                if (glow) glow->gameObject()->SetActive(false);
            });
        }
    }
    if (outerShadow)
        StartCoroutine(ColorLerp(outerShadow, outerShadow->color, night ? nightOuterColor : dayOuterColor, duration));
    if (bgLoopController) bgLoopController->DarkerBg(duration, night ? nightColor : dayColor);
    if (mainLight) StartCoroutine(FadeIntensity(mainLight, night ? nightIntensity : lightIntensity, duration));
}

engine::Routine DayNightController::FadeIntensity(engine::Ref<engine::Light> light, float target, float nSeconds) {
    if (nSeconds <= 0) nSeconds = 1;
    if (!light) co_return;
    const float start = light->intensity;
    float t = 0;
    while (t < nSeconds) {
        if (!light) co_return;
        light->intensity = start + std::clamp(t / nSeconds, 0.0f, 1.0f) * (target - start);
        t += engine::Time::deltaTime;
        co_await engine::WaitForNextFrame{};
    }
    if (light) light->intensity = target;
}

engine::Routine DayNightController::ColorLerp(engine::Ref<engine::Image> image, engine::Color firstColr,
                                              engine::Color targetColor, float timeDuration) {
    const float d = engine::Time::fixedDeltaTime;
    float left = timeDuration;
    engine::Color c = firstColr;
    while (left > d) {
        if (!image) co_return;
        const float f = std::clamp(d / left, 0.0f, 1.0f);
        // Taking d / left of what remains gives equal steps: with 0.1 s left and d = 0.02 the
        // fractions are 1/5, 1/4, 1/3, 1/2, each a fifth of the whole way.
        c = {c.r + (targetColor.r - c.r) * f, c.g + (targetColor.g - c.g) * f, c.b + (targetColor.b - c.b) * f,
             c.a + (targetColor.a - c.a) * f};
        image->color = c;
        left -= d;
        co_await engine::WaitForFixedUpdate{};
    }
    if (image) image->color = targetColor;
}
