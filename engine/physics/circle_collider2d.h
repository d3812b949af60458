#pragma once
// A circle on the flat physics plane; its radius can change at run time.
#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D& other) : Collider2D(other), radius_(other.radius_) {}

    float radius() const { return radius_; }
    // Negative or non-finite values are refused with a log line.
    void SetRadius(float radius);

protected:
    Shape ShapeAt(Vector2 centre) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
