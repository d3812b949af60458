#include "engine/physics/collider2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_system2d_internal.h"

namespace engine {

Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other), offset_(other.offset_), isTrigger_(other.isTrigger_) {}

Collider2D::~Collider2D() {
    if (system_) system_->ReleaseCollider(this);
}

void Collider2D::OnEnable() { RequestSync(false); }
void Collider2D::OnDisable() { RequestSync(false); }

void Collider2D::OnDestroy() {
    // Ends its contacts now, while both sides can still hear it.
    destroying_ = true;
    if (system_) system_->ReleaseCollider(this);
}

void Collider2D::RequestSync(bool rebuild) {
    GameObject* go = gameObject();
    if (!go || go->isTemplate()) return;
    if (!system_) {
        if (!go->activeInHierarchy()) return;
        system_ = &detail::PhysicsWorld2D::Current();
    }
    if (rebuild) rebuildPending_ = true;
    system_->RequestColliderSync(this);
}

void Collider2D::RequestResize() {
    if (!system_) return;  // taken when the fixture is made
    resizePending_ = true;
    system_->RequestColliderSync(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    RequestResize();
}

void Collider2D::SetIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    // Rebuilt, so that the old kind of contact ends as what it began as.
    if (fixture_) RequestSync(true);
}

}  // namespace engine
