#pragma once
// A perspective camera. The world is seen as the game assumes it: x right, y up, and the
// camera looks along its transform's forward (local +z). Screen points are pixels of the
// current Screen, origin bottom-left, y up.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Camera final : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.08f, 0.09f, 0.12f, 1.0f};

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera
    // (in the order they were shown); null when none is shown.
    static Camera* main();

    // Screen width over height.
    static float aspect();
    // World to view: x right, y up, z the distance in front of the camera.
    Matrix4x4 worldToCameraMatrix() const;
    // View to OpenGL clip space (w = distance in front).
    Matrix4x4 projectionMatrix() const;
    // x, y in screen pixels; z the distance in front of the camera (negative: behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
