#include "game/pickups/pointer_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/view/camera.h"
#include "engine/view/screen.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Depths at or below this count as on the camera's plane or behind it.
constexpr float kMinDepth = 1e-6f;

float AngleOf(Vector2 d) {
    float deg = std::atan2(d.y, d.x) * engine::math::Rad2Deg;
    if (deg < 0.0f) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;  // -0.00001 + 360 rounds to 360
    return deg;
}

}  // namespace

Vector3 ProjectForPointer(const engine::Camera& camera, Vector3 world) {
    const engine::Vector4 clip =
        camera.projectionMatrix() * (camera.worldToCameraMatrix() * engine::Vector4(world, 1.0f));
    const Vector2 half = engine::Screen::size() * 0.5f;
    const bool inFront = clip.w > kMinDepth;
    // Behind, dividing by the depth would mirror the point; dividing by its size keeps its side.
    const float w = inFront ? clip.w : std::max(-clip.w, kMinDepth);
    const Vector2 ndc = Vector2(clip.x, clip.y) / w;
    const Vector2 at = half + ndc * half;
    return {at.x, at.y, inFront ? clip.w : std::min(clip.w, 0.0f)};
}

PointerPlacement PlacePointer(Vector3 point, Vector2 screenSize, float border, float maxScreenX, float maxScreenY) {
    PointerPlacement out;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return out;
    const bool behind = !(point.z > 0.0f);
    Vector2 p(point.x, point.y);
    const Vector2 middle = screenSize * 0.5f;
    Vector2 d = p - middle;
    // Straight behind (or a margin too wide for the window): point down, toward the camera.
    if (!(std::fabs(d.x) + std::fabs(d.y) > 1e-4f)) d = Vector2(0.0f, -1.0f);
    out.angle = AngleOf(d);
    if (!behind && p.x > border && p.y > border && p.x < maxScreenX && p.y < maxScreenY) {
        out.position = p;
        return out;
    }
    out.offScreen = true;
    // A window smaller than two margins leaves an empty margin: its edge is its low corner.
    const float hiX = std::max(border, maxScreenX);
    const float hiY = std::max(border, maxScreenY);
    if (behind) {
        constexpr float kFar = std::numeric_limits<float>::max();
        const float reachX = std::max(0.0f, std::min(hiX - middle.x, middle.x - border));
        const float reachY = std::max(0.0f, std::min(hiY - middle.y, middle.y - border));
        const float sx = d.x != 0.0f ? reachX / std::fabs(d.x) : kFar;
        const float sy = d.y != 0.0f ? reachY / std::fabs(d.y) : kFar;
        p = middle + d * std::min(sx, sy);
    }
    out.position = Vector2(std::min(std::max(p.x, border), hiX), std::min(std::max(p.y, border), hiY));
    return out;
}
