#pragma once
// The authored look of the gameplay scene (assets/presentation.json): camera and its
// poses, the sun, day and night, the ground tiles' pattern, the health bars.
#include <string>

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/ease.h"
#include "game/presentation/camera_system.h"

// A camera pose relative to the camera rig; rotation as Euler angles in degrees.
struct CameraPoseDef {
    engine::Vector3 position{0.0f};
    engine::Vector3 rotation{0.0f};
};

struct CameraDefs {
    float fieldOfView = 50.0f;
    float nearClip = 0.3f;
    float farClip = 400.0f;
    engine::Color background{0.1f, 0.12f, 0.16f, 1.0f};
    FollowMode followMode = FollowMode::Lerp;
    float followSpeed = 6.0f;
    engine::Vector3 followOffset{0.0f};
    CameraPoseDef menuPose{{0, 16, -10}, {55, 0, 0}};
    CameraPoseDef runPose{{0, 26, -16}, {58, 0, 0}};
    engine::Ease ease = engine::Ease::InOutQuad;
    float duration = 0.8f;
};

struct LightDefs {
    engine::Color color = engine::Color::White();
    engine::Vector3 rotation{50, -30, 0};
    float dayIntensity = 1.0f;
    float nightIntensity = 0.35f;
};

// The fireflies around the hero at night.
struct NightMotesDefs {
    float rate = 14;  // particles a second
    int maxParticles = 120;
    float lifetimeMin = 2, lifetimeMax = 4;
    float speedMin = 0.2f, speedMax = 0.8f;
    float sizeMin = 0.12f, sizeMax = 0.3f;
    float radius = 9;
    float rise = 0.03f;  // upward drift, in gravities
    engine::Color color{1.0f, 0.95f, 0.6f, 1.0f};
};

struct DayNightDefs {
    float period = 60;  // game seconds of each phase while a run is on; 0: always day
    float switchNightDuration = 3;
    float switchDayDuration = 3;
    engine::Color dayOuterColor{0, 0, 0, 0};
    engine::Color nightOuterColor{0.04f, 0.08f, 0.3f, 0.4f};
    engine::Color dayColor = engine::Color::White();  // ground tint
    engine::Color nightColor{0.45f, 0.5f, 0.7f, 1.0f};
    engine::Color glowColor{1.0f, 0.9f, 0.6f, 0.4f};
    float dayGlowScale = 0.01f;
    float nightGlowScale = 9;
    NightMotesDefs motes;
};

struct GroundDefs {
    engine::MeshPattern pattern = engine::MeshPattern::Checker;
    float patternShade = 0.9f;  // the pattern's second colour is the ground colour times this
    float patternScale = 0.1f;  // pattern cells per world unit
};

struct HpBarDefs {
    engine::Vector2 size{120, 14};          // canvas units
    engine::Vector2 screenOffset{0, 100};   // from the unit's foot point, canvas units, y up
    engine::Color fill{0.9f, 0.22f, 0.27f, 1.0f};
    engine::Color back{0.08f, 0.08f, 0.12f, 0.85f};
};

struct PresentationDefs {
    CameraDefs camera;
    LightDefs light;
    DayNightDefs dayNight;
    GroundDefs ground;
    HpBarDefs heroHpBar;
    HpBarDefs enemyHpBar;
};

inline constexpr const char* kPresentationFile = "presentation.json";

// False, with one error line per problem, when the file is missing or malformed.
bool LoadPresentationDefs(const std::string& assetsDir, PresentationDefs& out);
