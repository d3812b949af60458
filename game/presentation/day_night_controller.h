#pragma once
// Day and night: each SwitchDayNight flips the phase and fades the look into it — the
// main light's intensity, a full-screen overlay's colour, the ground tint, a glow under
// the hero and the night's fireflies. Only the look changes; nothing in play depends on it.
// Every object may be left empty and is then skipped.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/ui/image.h"

class BackgroundLoopController;

class DayNightController : public engine::Behaviour {
public:
    float switchNightDuration = 0;
    float switchDayDuration = 0;
    engine::Ref<engine::Light> mainLight;
    float lightIntensity = 1;
    float nightIntensity = 1;
    engine::Ref<engine::Image> outerShadow;
    engine::Color dayOuterColor = engine::Color::Clear();
    engine::Color nightOuterColor = engine::Color::Clear();
    engine::Ref<engine::Transform> glowShadow;
    float dayGlowScale = 1;
    float nightGlowScale = 1;
    engine::Ref<engine::ParticleSystem> nightLightEff;
    engine::Ref<BackgroundLoopController> bgLoopController;
    engine::Color dayColor = engine::Color::White();
    engine::Color nightColor = engine::Color::White();
    bool isNight = false;

    void SwitchDayNight();
    void SwitchNight();
    void SwitchDay();
    // Light fade, stepped per frame on game time; nSeconds <= 0 fades over 1 s.
    engine::Routine FadeIntensity(engine::Ref<engine::Light> light, float target, float nSeconds);
    // Colour fade, stepped per physics step in equal steps from firstColr.
    engine::Routine ColorLerp(engine::Ref<engine::Image> image, engine::Color firstColr, engine::Color targetColor,
                              float timeDuration);

private:
    void SwitchInto(bool night);
};
