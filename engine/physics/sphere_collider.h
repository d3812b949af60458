#pragma once
// A sphere for 3D overlap queries (pick-ups). No simulation: it only answers Physics::OverlapSphere
// at its object's world position (centre offset local, radius scaled by the largest world scale).
#include <cstddef>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class PhysicsSystem3D;

class SphereCollider final : public Behaviour {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other)
        : Behaviour(other), center_(other.center_), radius_(other.radius_) {}
    ~SphereCollider() override;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem3D;
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    PhysicsSystem3D* system_ = nullptr;
    std::size_t slot_ = SIZE_MAX;
};

}  // namespace engine
