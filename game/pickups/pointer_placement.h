#pragma once
// Where an off-screen pointer goes: the target projected to the screen (flipped back to its
// own side when it lies behind the camera), and the pointer's place on the screen's margin.
#include "engine/math/math.h"

namespace engine {
class Camera;
}

// Where a target's screen point puts its pointer. Screen pixels, origin bottom-left, y up.
struct PointerPlacement {
    bool offScreen = false;
    engine::Vector2 position{0.0f};  // off screen: on the margin's edge
    float angle = 0.0f;              // degrees in [0, 360), counter-clockwise from the right
};

// The target's point on the screen in pixels, z its depth before the camera. A target
// behind the camera (or on its plane) gets a depth of 0 or less and is flipped to the side
// it lies on, since a projection mirrors it through the screen's middle; only its direction
// from the middle means anything then.
engine::Vector3 ProjectForPointer(const engine::Camera& camera, engine::Vector3 world);

// A point in front of the camera strictly inside the margin (border < x < maxScreenX,
// border < y < maxScreenY) is in view. Otherwise the pointer goes to the point clamped into
// the margin, turned from the screen's middle toward the point. A point behind the camera
// is first carried out from the middle to the margin's edge along its direction, since a
// flipped point may well land inside the screen. A point that is not a number is in view
// (no arrow).
PointerPlacement PlacePointer(engine::Vector3 point, engine::Vector2 screenSize, float border, float maxScreenX,
                              float maxScreenY);
