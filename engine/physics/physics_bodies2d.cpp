// Bodies and colliders on the Box2D world: made, kept in step with their components,
// and released; each body's slot ties it to the transform it moves.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system2d_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace detail {

namespace {

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

}  // namespace

// ---------------------------------------------------------------- shapes

b2CircleShape PhysicsWorld2D::CircleOf(const Collider2D::Shape& s) {
    b2CircleShape circle;
    circle.m_radius = s.radius;
    circle.m_p.Set(s.centre.x, s.centre.y);
    return circle;
}

// Edits the circle in place so the fixture survives. False tells SyncCollider to build a new
// fixture instead.
bool PhysicsWorld2D::Reshape(b2Shape& shape, const Collider2D::Shape& s) {
    if (shape.GetType() != b2Shape::e_circle) return false;
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_radius = s.radius;
    circle.m_p.Set(s.centre.x, s.centre.y);
    return true;
}

// ---------------------------------------------------------------- slots

std::size_t PhysicsWorld2D::AddSlot(b2Body* body, Transform* t, std::size_t* owner, bool follows, bool rotates) {
    const b2Vec2 p = body->GetPosition();
    // The slot records the transform's current version and the body's own pose, so a fresh body
    // counts as already in step. The owner's address is kept because RemoveSlot writes through it
    // when the slot moves; it must stay valid as long as the slot does.
    slots_.push_back({body, t, owner, t->version(), p.x, p.y, body->GetAngle(), follows, rotates});
    *owner = slots_.size() - 1;
    return *owner;
}

void PhysicsWorld2D::RemoveSlot(std::size_t& index) {
    if (index >= slots_.size()) {
        index = SIZE_MAX;
        return;
    }
    // The index is copied first because the reference is usually the owner's own field, which is
    // about to be reset. With five slots, removing slot 1 moves slot 4 there and writes 1 through
    // the moved slot's owner.
    const std::size_t i = index;
    index = SIZE_MAX;
    if (i != slots_.size() - 1) {
        slots_[i] = slots_.back();
        *slots_[i].owner = i;
    }
    slots_.pop_back();
}

// Brings the body to its transform now (before enabling, after a pause in a pool).
void PhysicsWorld2D::ResyncSlot(std::size_t index) {
    if (index >= slots_.size()) return;
    BodySlot& s = slots_[index];
    // NaN compares unequal to everything, so PushSlot cannot take its unchanged-pose exit and sets
    // the body's transform again.
    s.x = s.y = NAN;
    PushSlot(index);
}

// ---------------------------------------------------------------- bodies

b2Body* PhysicsWorld2D::EnsureBody(Rigidbody2D* rb) {
    if (rb->body_) return rb->body_;
    // Box2D cannot create bodies while it is stepping, so callers must be ready for null;
    // SyncCollider gives up in that case.
    if (world_.IsLocked()) return nullptr;
    Transform* t = rb->transform();
    const Vector3 p = t->position();
    b2BodyDef def;
    def.type = ToBox2D(rb->type_);
    def.position.Set(p.x, p.y);
    def.angle = ZAngle(t);
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->angularVelocity_ * math::Deg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    def.gravityScale = 0.0f;
    // The body starts disabled; SyncBody enables it after checking the component and its object.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_.CreateBody(&def);
    rb->system_ = this;
    // The rotation flag passed here is provisional; RefreshSlotFlags sets it from freezeRotation_
    // on the next line.
    AddSlot(rb->body_, t, &rb->slot_, rb->type_ != RigidbodyType2D::Static, false);
    RefreshSlotFlags(rb);
    ApplyMass(rb);
    // Colliders below that settled on another body (made before this one) move over.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        // The body pointer is already set, so if this request runs SyncCollider at once, its call
        // to EnsureBody returns straight away instead of creating a second body.
        if (c->fixture_ && c->fixture_->GetBody() != rb->body_ && NearestRigidbody(c) == rb) {
            c->rebuildPending_ = true;
            RequestColliderSync(c);
        }
    }
    return rb->body_;
}

// Must follow any change of type or frozen rotation: `follows` decides whether WriteTransforms
// moves the transform, and `rotates` whether the angle is exchanged for a non-static body.
void PhysicsWorld2D::RefreshSlotFlags(Rigidbody2D* rb) {
    if (rb->slot_ >= slots_.size()) return;
    BodySlot& s = slots_[rb->slot_];
    s.follows = rb->type_ != RigidbodyType2D::Static;
    s.rotates = !rb->freezeRotation_;
}

// Gives the body the component's mass while keeping the inertia in proportion. Box2D first derives
// both from the fixtures; if that yields mass 2 and inertia 1, a component mass of 6 scales the
// inertia to 3. A mass of zero or less counts as 1. Box2D recomputes mass whenever fixtures, type
// or fixed rotation change, so this has to run again after each of those.
void PhysicsWorld2D::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = rb->mass_ > 0 ? rb->mass_ : 1.0f;
    md.I = md.mass > 0 ? md.I * mass / md.mass : 0.0f;
    md.mass = mass;
    b->SetMassData(&md);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    const b2BodyType type = ToBox2D(rb->type_);
    if (b->GetType() != type) b->SetType(type);
    b->SetLinearDamping(rb->drag_);
    b->SetAngularDamping(rb->angularDrag_);
    if (b->IsFixedRotation() != rb->freezeRotation_) b->SetFixedRotation(rb->freezeRotation_);
    // Comes after the type and rotation setters because both make Box2D reset the mass from the
    // fixtures.
    ApplyMass(rb);
    RefreshSlotFlags(rb);
    GameObject* go = rb->gameObject();
    const bool want = !rb->destroying_ && rb->simulated_ && rb->enabled() && go && go->activeInHierarchy();
    if (want != b->IsEnabled()) {
        // The pose is brought up to date before enabling, since enabling puts the fixtures into
        // the broad phase at the body's current position.
        if (want) ResyncSlot(rb->slot_);
        b->SetEnabled(want);
    }
}

void PhysicsWorld2D::ReleaseBody(Rigidbody2D* rb) {
    // Set before anything else so that NearestRigidbody passes over this component when the
    // orphaned colliders look for a new body.
    rb->destroying_ = true;
    b2Body* b = rb->body_;
    if (!b) return;
    // Colliders on it lose their fixtures with it and look for another body.
    std::vector<Collider2D*> orphans;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // The fixtures are freed together with the body, so the pointers are cleared now;
        // otherwise the later sync would try to destroy them again.
        c->fixture_ = nullptr;
        c->attached_ = nullptr;
        orphans.push_back(c);
    }
    // The slot goes first, so no slot is left pointing at a freed body.
    RemoveSlot(rb->slot_);
    world_.DestroyBody(b);  // reports the end of its contacts
    rb->body_ = nullptr;
    // Each orphan joins a rigidbody further up or gets a static body of its own, at once or, when
    // the world is busy, from the deferred queue.
    for (Collider2D* c : orphans) RequestColliderSync(c);
    DispatchIfIdle();
}

// ---------------------------------------------------------------- colliders

Rigidbody2D* PhysicsWorld2D::NearestRigidbody(const Collider2D* c) {
    // The search starts at the collider's own object, so a rigidbody there wins over one on a
    // parent. A disabled rigidbody still counts: its colliders stay on its disabled body rather
    // than turning static.
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && !rb->destroying_) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld2D::DestroyFixture(Collider2D* c) {
    if (!c->fixture_) return;
    b2Body* body = c->fixture_->GetBody();
    body->DestroyFixture(c->fixture_);  // reports the end of its contacts
    c->fixture_ = nullptr;
    // Box2D has just reset the mass from the remaining fixtures, so the component's mass is
    // applied again.
    if (Rigidbody2D* rb = c->attached_) ApplyMass(rb);
    c->attached_ = nullptr;
}

// Call DestroyFixture first: destroying the body frees its fixtures too and would leave fixture_
// dangling.
void PhysicsWorld2D::DestroyStaticBody(Collider2D* c) {
    if (!c->staticBody_) return;
    RemoveSlot(c->staticSlot_);
    world_.DestroyBody(c->staticBody_);
    c->staticBody_ = nullptr;
}

// Brings one collider to the state its component asks for, and can be called repeatedly. It drops
// everything if the collider should not be present, otherwise picks the body (the nearest
// rigidbody's, or a static one of its own), works out the shape's centre, and then updates the
// existing fixture or builds a new one.
void PhysicsWorld2D::SyncCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    const bool want = !c->destroying_ && c->IsAlive() && go && !go->isTemplate() && c->isActiveAndEnabled();
    if (!want) {
        DestroyFixture(c);
        DestroyStaticBody(c);
        c->rebuildPending_ = c->resizePending_ = false;
        return;
    }
    Rigidbody2D* rb = NearestRigidbody(c);
    b2Body* body = nullptr;
    if (rb) {
        body = EnsureBody(rb);
        // A collider that has gained a rigidbody leaves its private static body, fixture first.
        if (c->staticBody_) {
            DestroyFixture(c);
            DestroyStaticBody(c);
        }
    } else {
        if (!c->staticBody_) {
            Transform* t = c->transform();
            const Vector3 p = t->position();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = ZAngle(t);
            c->staticBody_ = world_.CreateBody(&def);
            AddSlot(c->staticBody_, t, &c->staticSlot_, false, false);
        }
        body = c->staticBody_;
    }
    if (!body) return;
    if (rb && rb->body_ && rb->slot_ < slots_.size() && slots_[rb->slot_].version != rb->transform()->version())
        PushTransforms();  // the centre below is measured against the body's current pose

    // The shape centre in body space: the offset, plus where the collider's object sits on the body.
    Vector2 centre = c->offset_;
    // On the rigidbody's own object the offset is enough. For a child at (12, 1) under an
    // unrotated body at (10, 0), an offset of (0.5, 0) gives a centre of (2.5, 1).
    if (rb && rb->gameObject() != go) {
        const Vector3 wp = c->transform()->position();
        const b2Vec2 local = body->GetLocalPoint(b2Vec2(wp.x, wp.y));
        centre += Vector2(local.x, local.y);
    }
    // A fixture cannot change body, so a move to another one means destroying it and falling
    // through to the creation code below.
    if (c->fixture_ && (c->fixture_->GetBody() != body || c->rebuildPending_)) DestroyFixture(c);
    c->rebuildPending_ = false;
    const int layer = std::clamp(go->layer, 0, 31);
    if (c->fixture_) {
        if (c->resizePending_ || centre != c->centre_) {
            c->resizePending_ = false;
            c->centre_ = centre;
            // Resizing in place keeps the fixture and its contacts, where a rebuild would end
            // them.
            if (Reshape(*c->fixture_->GetShape(), c->ShapeAt(centre))) {
                body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase box
                if (rb) ApplyMass(rb);
            } else {
                DestroyFixture(c);
            }
        }
        if (c->fixture_ && LayerOf(c->fixture_) != layer) {
            b2Filter f = c->fixture_->GetFilterData();
            // The layer's number is stored, not a bit for it: layer 20 is stored as 20, because 16
            // bits have no room for one bit per layer.
            f.categoryBits = static_cast<uint16>(layer);
            c->fixture_->SetFilterData(f);
        }
        if (c->fixture_) return;
    }
    c->resizePending_ = false;
    c->centre_ = centre;
    // A local shape is enough, as CreateFixture makes its own copy.
    const b2CircleShape shape = CircleOf(c->ShapeAt(centre));
    b2FixtureDef def;
    def.shape = &shape;
    // A non-zero density gives Box2D a mass and inertia from the shape, which ApplyMass then
    // scales to the component's mass.
    def.density = 1.0f;
    def.friction = 0.4f;
    def.restitution = 0.0f;
    def.isSensor = c->isTrigger_;
    def.filter.categoryBits = static_cast<uint16>(layer);
    def.filter.maskBits = 0xFFFF;
    // ReleaseBody and RefreshFilters get from a fixture back to its collider through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&def);
    c->attached_ = rb;
    c->system_ = this;
    if (rb) ApplyMass(rb);
}

void PhysicsWorld2D::ReleaseCollider(Collider2D* c) {
    DestroyFixture(c);
    DestroyStaticBody(c);
    // Destroying the fixture may have recorded ended contacts; they are delivered now unless the
    // world is busy.
    DispatchIfIdle();
}

void PhysicsWorld2D::RefreshFilters() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = static_cast<uint16>(std::clamp(c->gameObject()->layer, 0, 31));
            // The call is needed even when the layer is unchanged, because Box2D has no other way
            // to learn that the layer matrix changed.
            f->SetFilterData(filter);  // re-filters its contacts on the next step
        }
    }
}

}  // namespace detail
}  // namespace engine
