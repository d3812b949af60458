#pragma once
// Keeps the camera rig at a fixed offset from its target, rigidly or smoothed.
#include "engine/core/ref.h"
#include "engine/core/transform.h"

enum class FollowMode { Absolute = 0, Lerp = 1 };

class CameraSystem : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{0.0f};
    float speed = 5;
    FollowMode mode = FollowMode::Absolute;

    void LateUpdate() override;
};
