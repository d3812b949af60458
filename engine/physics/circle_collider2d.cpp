#include "engine/physics/circle_collider2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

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

const b2Shape& CircleCollider2D::BuildShape(Vector2 centre) {
    shape_.m_radius = std::max(radius_, kMinRadius);
    shape_.m_p.Set(centre.x, centre.y);
    return shape_;
}

bool CircleCollider2D::ResizeShape(b2Shape& shape, Vector2 centre) {
    if (shape.GetType() != b2Shape::e_circle) return false;
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_radius = std::max(radius_, kMinRadius);
    circle.m_p.Set(centre.x, centre.y);
    return true;
}

}  // namespace engine
