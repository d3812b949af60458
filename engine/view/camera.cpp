/*
 * Tracks the enabled cameras of the current World, picks the main one, and projects world points
 * to screen pixels. OnEnable and OnDisable maintain the list that main() scans in order.
 * WorldToScreenPoint chains the view matrix, the projection and the screen size, rebuilding both
 * matrices on each call.
 */
#include "engine/view/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/view/screen.h"

namespace engine {
namespace {

// The shown cameras of a World, in the order they were shown.
struct ShownCameras final : System {
    std::vector<Ref<Camera>> list;
};

ShownCameras* FindShown() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<ShownCameras>() : nullptr;
}

// Drops destroyed entries on the way.
void Forget(std::vector<Ref<Camera>>& list, const Camera* camera) {
    std::erase_if(list, [&](const Ref<Camera>& r) { return !r || r.get() == camera; });
}

}  // namespace

Camera* Camera::main() {
    ShownCameras* shown = FindShown();
    if (!shown) return nullptr;
    Camera* first = nullptr;
    for (const Ref<Camera>& c : shown->list) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c.get();
        // Only remembered, not returned, because a tagged camera may come later in the list.
        if (!first) first = c.get();
    }
    return first;
}

float Camera::aspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Vector3 eye = t->position();
    const Vector3 r = t->right(), u = t->up(), f = t->forward();
    // The last column holds minus the eye's projection on each axis, so the eye itself maps to the
    // origin.
    Matrix4x4 m(1.0f);
    // Rows are the camera's axes: glm is column-major, m[column][row].
    m[0][0] = r.x; m[1][0] = r.y; m[2][0] = r.z; m[3][0] = -glm::dot(r, eye);
    m[0][1] = u.x; m[1][1] = u.y; m[2][1] = u.z; m[3][1] = -glm::dot(u, eye);
    m[0][2] = f.x; m[1][2] = f.y; m[2][2] = f.z; m[3][2] = -glm::dot(f, eye);
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    // These limits keep far beyond near and the tangent finite and above zero, so the divisions
    // below hold for odd field values.
    const float n = std::max(1e-4f, nearClipPlane);
    const float fa = std::max(n + 1e-3f, farClipPlane);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * math::Deg2Rad;
    const float ty = 1.0f / std::tan(fov * 0.5f);
    Matrix4x4 p(0.0f);
    p[0][0] = ty / aspect();
    p[1][1] = ty;
    // After the divide by w, depth runs from -1 at the near plane to 1 at the far plane.
    p[2][2] = (fa + n) / (fa - n);
    p[3][2] = -2.0f * fa * n / (fa - n);
    p[2][3] = 1.0f;
    return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // Avoids dividing by zero in the camera's plane. A negative w is kept, so points behind come
    // out mirrored and callers must check the returned z.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    const Vector2 screen = Screen::size();
    // Maps -1..1 to pixels: ndc.x of 0.5 on a 1920-wide screen gives 1440.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

void Camera::OnEnable() {
    auto& list = World::Current().GetOrAddSystem<ShownCameras>().list;
    // Removing first prevents a double entry and moves a re-enabled camera to the end.
    Forget(list, this);
    list.emplace_back(this);
}

void Camera::OnDisable() {
    // Looks the list up without creating it, so disabling with no current World does nothing.
    if (ShownCameras* shown = FindShown()) Forget(shown->list, this);
}

}  // namespace engine
