#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine {

namespace {
// Box2D needs some size; a zero radius still touches what covers its centre.
constexpr float kMinRadius = 1e-4f;
}

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Debug::LogError(StrFormat("CircleCollider2D on '%s': radius %g is not valid; kept %g",
                                  gameObject() ? gameObject()->name.c_str() : "?", radius, radius_));
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    RequestResize();
}

Collider2D::Shape CircleCollider2D::ShapeAt(Vector2 centre) const { return {centre, std::max(radius_, kMinRadius)}; }

}  // namespace engine
