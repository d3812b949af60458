#pragma once
// The pieces of the gameplay scene that the presentation, audio and settings set-ups
// hang their objects on. Filled by the scene builder before it calls them.
#include "engine/core/game_object.h"

class BackgroundLoopController;
class CameraMoveAnim;
class CameraSystem;
class PlayerController;
class UIGameplayController;
class UIHPprogress;
struct RuntimeContent;

namespace engine {
class Joystick;
}

struct GameplayParts {
    const RuntimeContent* content = nullptr;
    engine::GameObject* hudCanvas = nullptr;  // the screen canvas of the menu and the in-run screen
    engine::GameObject* menu = nullptr;       // shown in the menu
    engine::GameObject* inRun = nullptr;      // shown during a run
    engine::GameObject* camera = nullptr;     // "Main Camera"
    CameraMoveAnim* cameraAnim = nullptr;
    engine::GameObject* cameraRig = nullptr;
    CameraSystem* cameraFollow = nullptr;
    engine::GameObject* ground = nullptr;
    BackgroundLoopController* background = nullptr;
    PlayerController* player = nullptr;
    engine::Transform* heroModel = nullptr;  // what the camera and the hero's bar follow
    UIHPprogress* heroHpBar = nullptr;
    UIGameplayController* ui = nullptr;
    engine::Joystick* joystick = nullptr;
};
