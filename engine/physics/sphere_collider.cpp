/*
 * Registers an enabled sphere with the world's PhysicsSystem3D and removes it when disabled or
 * destroyed. While registered, a new centre or radius marks the cached world sphere as stale;
 * otherwise the setters only store the value.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics3d.h"

namespace engine {

SphereCollider::~SphereCollider() {
    if (system_) system_->Remove(this);
}

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    if (system_) system_->MarkDirty(this);
}

void SphereCollider::SetRadius(float r) {
    // Zero is accepted; a negative, NaN or infinite radius leaves the old one.
    if (!std::isfinite(r) || r < 0) {
        Debug::LogError(StrFormat("SphereCollider on '%s': radius %g is not valid; kept %g",
                                  gameObject() ? gameObject()->name.c_str() : "?", r, radius_));
        return;
    }
    radius_ = r;
    if (system_) system_->MarkDirty(this);
}

void SphereCollider::OnEnable() { World::Current().GetOrAddSystem<PhysicsSystem3D>().Add(this); }

void SphereCollider::OnDisable() {
    if (system_) system_->Remove(this);
}

}  // namespace engine
