/*
 * Holds a body's settings and forwards them to Box2D, working with or without a body. Velocity,
 * spin and damping go straight to an existing body, while type, mass, rotation freezing and
 * simulation go through RequestSync, which the physics world may defer. Before a body exists, the
 * setters only store their values, to be taken when it is made. Angles are in degrees here and in
 * radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system2d_internal.h"

namespace engine {

// Velocities are read through the getters because the stored fields hold only the last value set,
// while a live body's velocity changes as it is simulated. The body, system, slot and pending
// flags keep their defaults, so the copy starts unattached.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      type_(other.type_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_),
      simulated_(other.simulated_) {}

Rigidbody2D::~Rigidbody2D() {
    if (body_ && system_) system_->ReleaseBody(this);
}

void Rigidbody2D::Awake() {
    detail::PhysicsWorld2D::Current().EnsureBody(this);
}

void Rigidbody2D::OnEnable() { RequestSync(); }
void Rigidbody2D::OnDisable() { RequestSync(); }

void Rigidbody2D::OnDestroy() {
    if (system_) system_->ReleaseBody(this);
    // From here on RequestSync returns at once, so a late setter or OnDisable cannot cause a new
    // body to be made.
    destroying_ = true;
}

void Rigidbody2D::RequestSync() {
    if (destroying_) return;
    if (!system_) {
        GameObject* go = gameObject();
        // Settings made before the object is first shown are taken when the body is made.
        if (!go || go->isTemplate() || !go->activeInHierarchy()) return;
        detail::PhysicsWorld2D::Current().EnsureBody(this);
        // EnsureBody can leave the component without a system, and then there is nothing to sync.
        if (!system_) return;
    }
    system_->RequestBodySync(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    RequestSync();
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return Vector2(v.x, v.y);
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // A NaN or infinite velocity would reach the body's position at the next step and could spread
    // to others through contacts.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        Debug::LogError(StrFormat("Rigidbody2D on '%s': velocity is not a number; ignored",
                                  gameObject() ? gameObject()->name.c_str() : "?"));
        return;
    }
    // Stored even when a body exists, though velocity() then reads the body, so this field can lag
    // behind.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * math::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives. The
    // old mass stays.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Debug::LogError(StrFormat("Rigidbody2D on '%s': mass %g must be above 0; kept %g",
                                  gameObject() ? gameObject()->name.c_str() : "?", mass, mass_));
        return;
    }
    mass_ = mass;
    RequestSync();
}

void Rigidbody2D::SetDrag(float drag) {
    // Unlike a bad mass, a negative, NaN or infinite drag is not refused but becomes 0, without a
    // log line.
    drag_ = std::isfinite(drag) && drag > 0 ? drag : 0.0f;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0.0f;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    RequestSync();
}

void Rigidbody2D::SetSimulated(bool value) {
    if (simulated_ == value) return;
    simulated_ = value;
    RequestSync();
}

Vector2 Rigidbody2D::position() const {
    Transform* t = transform();
    if (!t) return Vector2(0.0f);
    // A transform moved by code since the last sync is newer than the body.
    if (body_ && system_ && system_->InSync(slot_)) {
        const b2Vec2& p = body_->GetPosition();
        return Vector2(p.x, p.y);
    }
    const Vector3 p = t->position();
    return Vector2(p.x, p.y);
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = transform();
    if (!t || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    t->SetPosition(Vector3(p.x, p.y, 0.0f));
    // A teleport overrides a move still waiting for the step; ApplyMoves and EndMoves pass over
    // entries whose flag is false.
    movePending_ = false;
    // Pushed at once, so the body is already in place before the next step. A slot of SIZE_MAX is
    // ignored.
    if (system_) system_->PushSlot(slot_);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // With no body there is no step to carry the move, so the transform jumps there directly.
    if (!body_ || !system_) {
        SetPosition(p);
        return;
    }
    moveTarget_ = p;
    if (!movePending_) {
        movePending_ = true;
        system_->QueueMove(this);
    }
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * math::Rad2Deg;
    Transform* t = transform();
    return t ? t->eulerAngles().z : 0.0f;
}

}  // namespace engine
