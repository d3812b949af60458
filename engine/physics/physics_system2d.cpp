/*
 * Runs the Box2D world behind each World's physics system and keeps bodies and transforms in step
 * with each other. A step applies waiting changes, pushes transforms moved by code into bodies,
 * simulates, writes body poses back and then delivers contacts. Each slot remembers the transform
 * version and pose last exchanged, which tells a move by code from one the simulation wrote.
 * Changes requested while stepping or dispatching are queued, because Box2D must not be altered
 * while it is locked.
 */
#include "engine/physics/physics_system2d.h"

#include <algorithm>
#include <chrono>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system2d_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

// ---------------------------------------------------------------- the system

PhysicsSystem2D::PhysicsSystem2D() : impl_(std::make_unique<detail::PhysicsWorld2D>()) {}

// Defined here, where PhysicsWorld2D is a complete type, because the unique_ptr has to delete it.
PhysicsSystem2D::~PhysicsSystem2D() = default;

PhysicsSystem2D* PhysicsSystem2D::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<PhysicsSystem2D>() : nullptr;
}

PhysicsSystem2D& PhysicsSystem2D::Get() { return World::Current().GetOrAddSystem<PhysicsSystem2D>(); }

void PhysicsSystem2D::OnFixedStep(float fixedDeltaTime) { Step(fixedDeltaTime); }
void PhysicsSystem2D::Step(float dt) { impl_->Step(dt, velocityIterations, positionIterations); }
void PhysicsSystem2D::PushTransforms() { impl_->PushTransforms(); }
void PhysicsSystem2D::RefreshFilters() { impl_->RefreshFilters(); }
bool PhysicsSystem2D::busy() const { return impl_->busy(); }
std::size_t PhysicsSystem2D::bodyCount() const { return impl_->bodyCount(); }
std::size_t PhysicsSystem2D::contactCount() const {
    return static_cast<std::size_t>(impl_->box2d().GetContactCount());
}
double PhysicsSystem2D::box2dStepSeconds() const { return impl_->box2dSeconds(); }

namespace detail {

PhysicsWorld2D::PhysicsWorld2D() : world_(b2Vec2(0, 0)) {
    world_.SetContactListener(&contacts_);
    world_.SetContactFilter(&filter_);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Scene objects are gone by now; whatever is left reports nothing.
    world_.SetContactListener(nullptr);
    for (BodySlot& s : slots_) *s.owner = SIZE_MAX;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld2D::Step(float dt, int velocityIterations, int positionIterations) {
    // The negated test also rejects a NaN dt, and ApplyMoves divides by dt, so zero must not pass.
    // The busy test keeps a contact callback from starting a step inside a step.
    if (busy() || !(dt > 0)) return;
    ApplyDeferred();
    PushTransforms();
    // Comes after PushTransforms, because the velocity is worked out from the body's position,
    // which a teleport may just have changed.
    ApplyMoves(dt);
    stepping_ = true;
    const auto t0 = std::chrono::steady_clock::now();
    world_.Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    box2dSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    stepping_ = false;
    // Must come before Dispatch: callbacks should read the body's own velocity, not the one used
    // for the move, and a MovePosition they make would be lost when EndMoves clears the list.
    // Transforms are also written first, so callbacks see the new poses.
    EndMoves();
    WriteTransforms();
    Dispatch();
}

void PhysicsWorld2D::PushTransforms() {
    if (world_.IsLocked()) return;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].transform->version() != slots_[i].version) PushSlot(i);
}

void PhysicsWorld2D::PushSlot(std::size_t index) {
    if (index >= slots_.size() || world_.IsLocked()) return;
    BodySlot& s = slots_[index];
    // Recorded before the early return below, so a change that leaves the flat pose alone, such as
    // a move in z, is not looked at again.
    s.version = s.transform->version();
    const Vector3 p = s.transform->position();
    b2Body* b = s.body;
    // A moving body that does not rotate keeps its own angle, so turning its transform has no
    // effect on the body.
    const float angle = s.rotates || b->GetType() == b2_staticBody ? ZAngle(s.transform) : b->GetAngle();
    if (p.x == s.x && p.y == s.y && angle == s.angle) return;
    s.x = p.x;
    s.y = p.y;
    s.angle = angle;
    b->SetTransform(b2Vec2(p.x, p.y), angle);
    // A sleeping body would otherwise stay asleep at its new place and not react to what is there.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

// An index of SIZE_MAX, meaning no slot, fails the range test and counts as out of sync.
bool PhysicsWorld2D::InSync(std::size_t index) const {
    return index < slots_.size() && slots_[index].transform->version() == slots_[index].version;
}

void PhysicsWorld2D::WriteTransforms() {
    for (BodySlot& s : slots_) {
        if (!s.follows) continue;
        const b2Body* b = s.body;
        if (!b->IsAwake() || !b->IsEnabled()) continue;
        const b2Vec2& p = b->GetPosition();
        const float angle = b->GetAngle();
        if (p.x == s.x && p.y == s.y && (!s.rotates || angle == s.angle)) continue;
        s.x = p.x;
        s.y = p.y;
        Transform* t = s.transform;
        if (s.rotates) {
            s.angle = angle;
            t->SetPositionAndRotation(Vector3(p.x, p.y, 0.0f), glm::angleAxis(angle, Vector3(0, 0, 1)));
        } else {
            t->SetPosition(Vector3(p.x, p.y, 0.0f));
        }
        // Writing the pose changes the transform's version too. Without storing the new one, the
        // next PushTransforms would take this write for a move by code.
        s.version = t->version();
    }
}

void PhysicsWorld2D::ApplyMoves(float dt) {
    for (auto& r : moves_) {
        Rigidbody2D* rb = r.get();
        if (!rb || !rb->movePending_ || !rb->body_) continue;
        const b2Vec2 p = rb->body_->GetPosition();
        const b2Vec2 v = rb->body_->GetLinearVelocity();
        rb->savedVelocity_ = Vector2(v.x, v.y);
        // The remaining distance divided by the step time: going from x = 1 to x = 1.5 with dt =
        // 0.02 needs 25 units per second. Moving by velocity lets the solver push what is in the
        // way, which SetTransform would not.
        rb->body_->SetLinearVelocity(b2Vec2((rb->moveTarget_.x - p.x) / dt, (rb->moveTarget_.y - p.y) / dt));
        rb->body_->SetAwake(true);
    }
}

void PhysicsWorld2D::EndMoves() {
    for (auto& r : moves_) {
        Rigidbody2D* rb = r.get();
        if (!rb || !rb->movePending_) continue;
        rb->movePending_ = false;
        if (rb->body_) rb->body_->SetLinearVelocity(b2Vec2(rb->savedVelocity_.x, rb->savedVelocity_.y));
    }
    moves_.clear();
}

// ---------------------------------------------------------------- contacts and deferral

void PhysicsWorld2D::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Applying deferred changes can itself start or end contacts, so delivery and application
    // alternate until nothing is waiting. Rounds 0 to 63 each apply changes; if more are queued
    // after the delivery of round 64, they stay queued for the ApplyDeferred at the start of the
    // next step.
    for (int round = 0;; ++round) {
        contacts_.DeliverAll();
        if (deferredBodies_.empty() && deferredColliders_.empty()) break;
        if (round == 64) {
            Debug::LogError("Physics2D: contact callbacks kept changing colliders; the rest waits for the next step");
            break;
        }
        ApplyDeferred();
    }
    contacts_.Clear();
    dispatching_ = false;
}

// Destroying a fixture or body ends its contacts even outside a step, so those events are
// delivered right after the sync instead of waiting for the next step.
void PhysicsWorld2D::DispatchIfIdle() {
    if (!busy() && !contacts_.empty()) Dispatch();
}

void PhysicsWorld2D::ApplyDeferred() {
    // Bodies first, so that colliders rebuilt next find them in their final state.
    while (!deferredBodies_.empty() || !deferredColliders_.empty()) {
        // The queue is emptied into a local first, so a request added during the loop cannot
        // invalidate the iteration; the outer loop picks it up.
        auto bodies = std::move(deferredBodies_);
        deferredBodies_.clear();
        for (auto& r : bodies)
            if (Rigidbody2D* rb = r.get()) {
                // Cleared before the sync, so that a new request made during it can be queued
                // again.
                rb->syncPending_ = false;
                SyncBody(rb);
            }
        auto colliders = std::move(deferredColliders_);
        deferredColliders_.clear();
        for (auto& r : colliders)
            if (Collider2D* c = r.get()) {
                c->syncPending_ = false;
                SyncCollider(c);
            }
    }
}

// While busy, the flag keeps a body to one queue entry. A callback that changes the mass and then
// the body type causes one later sync, which reads both final settings.
void PhysicsWorld2D::RequestBodySync(Rigidbody2D* rb) {
    if (busy()) {
        if (!rb->syncPending_) {
            rb->syncPending_ = true;
            deferredBodies_.emplace_back(rb);
        }
        return;
    }
    SyncBody(rb);
    DispatchIfIdle();
}

void PhysicsWorld2D::RequestColliderSync(Collider2D* c) {
    if (busy()) {
        if (!c->syncPending_) {
            c->syncPending_ = true;
            deferredColliders_.emplace_back(c);
        }
        return;
    }
    SyncCollider(c);
    DispatchIfIdle();
}

}  // namespace detail
}  // namespace engine
