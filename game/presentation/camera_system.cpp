/*
 * Each late update puts the rig at the target's position plus offset, or part of the way there.
 */
#include "game/presentation/camera_system.h"

#include <algorithm>

#include "engine/core/time.h"

void CameraSystem::LateUpdate() {
    if (!target) return;
    engine::Vector3 goal = target->position() + offset;
    switch (mode) {
        case FollowMode::Absolute: transform()->SetPosition(goal); break;
        case FollowMode::Lerp: {
            // At speed 5 a 0.02 s frame closes 0.1 of the gap; the clamp keeps a long frame from
            // overshooting.
            float f = std::clamp(engine::Time::deltaTime * speed, 0.0f, 1.0f);
            engine::Vector3 cur = transform()->position();
            transform()->SetPosition(cur + (goal - cur) * f);
            break;
        }
    }
}
