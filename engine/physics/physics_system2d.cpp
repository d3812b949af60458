#include "engine/physics/physics_system2d.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

// The fixture's layer rides in its category bits (Box2D's own 16-bit masks cannot hold 32 layers).
int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

float ZAngle(const Transform* t) {
    Quaternion q = t->rotation();
    return math::EulerAngles(q).z * math::Deg2Rad;
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

}  // namespace

class PhysicsSystem2D::Filter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return (Physics2D::GetLayerCollisionMask(LayerOf(a)) >> LayerOf(b)) & 1;
    }
};

struct PhysicsSystem2D::Impl {
    detail::ContactQueue contacts;
    Filter filter;
};

PhysicsSystem2D::PhysicsSystem2D() : impl_(std::make_unique<Impl>()), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetContactListener(&impl_->contacts);
    world_->SetContactFilter(&impl_->filter);
}

PhysicsSystem2D::~PhysicsSystem2D() {
    // Scene objects are gone by now; whatever is left reports nothing.
    world_->SetContactListener(nullptr);
    for (BodySlot& s : slots_) *s.owner = SIZE_MAX;
}

PhysicsSystem2D* PhysicsSystem2D::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<PhysicsSystem2D>() : nullptr;
}

PhysicsSystem2D& PhysicsSystem2D::Get() { return World::Current().GetOrAddSystem<PhysicsSystem2D>(); }

// ---------------------------------------------------------------- stepping

void PhysicsSystem2D::OnFixedStep(float fixedDeltaTime) { Step(fixedDeltaTime); }

void PhysicsSystem2D::Step(float dt) {
    if (busy() || !(dt > 0)) return;
    ApplyDeferred();
    PushTransforms();
    ApplyMoves(dt);
    stepping_ = true;
    const auto t0 = std::chrono::steady_clock::now();
    world_->Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    box2dSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    stepping_ = false;
    EndMoves();
    WriteTransforms();
    Dispatch();
}

void PhysicsSystem2D::PushTransforms() {
    if (world_->IsLocked()) return;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].transform->version() != slots_[i].version) PushSlot(i);
}

void PhysicsSystem2D::PushSlot(std::size_t index) {
    if (index >= slots_.size() || world_->IsLocked()) return;
    BodySlot& s = slots_[index];
    s.version = s.transform->version();
    const Vector3 p = s.transform->position();
    b2Body* b = s.body;
    const float angle = s.rotates || b->GetType() == b2_staticBody ? ZAngle(s.transform) : b->GetAngle();
    if (p.x == s.x && p.y == s.y && angle == s.angle) return;
    s.x = p.x;
    s.y = p.y;
    s.angle = angle;
    b->SetTransform(b2Vec2(p.x, p.y), angle);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

bool PhysicsSystem2D::InSync(std::size_t index) const {
    return index < slots_.size() && slots_[index].transform->version() == slots_[index].version;
}

void PhysicsSystem2D::WriteTransforms() {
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
        s.version = t->version();
    }
}

void PhysicsSystem2D::ApplyMoves(float dt) {
    for (auto& r : moves_) {
        Rigidbody2D* rb = r.get();
        if (!rb || !rb->movePending_ || !rb->body_) continue;
        const b2Vec2 p = rb->body_->GetPosition();
        const b2Vec2 v = rb->body_->GetLinearVelocity();
        rb->savedVelocity_ = Vector2(v.x, v.y);
        rb->body_->SetLinearVelocity(b2Vec2((rb->moveTarget_.x - p.x) / dt, (rb->moveTarget_.y - p.y) / dt));
        rb->body_->SetAwake(true);
    }
}

void PhysicsSystem2D::EndMoves() {
    for (auto& r : moves_) {
        Rigidbody2D* rb = r.get();
        if (!rb || !rb->movePending_) continue;
        rb->movePending_ = false;
        if (rb->body_) rb->body_->SetLinearVelocity(b2Vec2(rb->savedVelocity_.x, rb->savedVelocity_.y));
    }
    moves_.clear();
}

// ---------------------------------------------------------------- contacts and deferral

void PhysicsSystem2D::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    for (int round = 0;; ++round) {
        impl_->contacts.DeliverAll();
        if (deferredBodies_.empty() && deferredColliders_.empty()) break;
        if (round == 64) {
            Debug::LogError("Physics2D: contact callbacks kept changing colliders; the rest waits for the next step");
            break;
        }
        ApplyDeferred();
    }
    impl_->contacts.Clear();
    dispatching_ = false;
}

void PhysicsSystem2D::DispatchIfIdle() {
    if (!busy() && !impl_->contacts.empty()) Dispatch();
}

void PhysicsSystem2D::ApplyDeferred() {
    // Bodies first, so that colliders rebuilt next find them in their final state.
    while (!deferredBodies_.empty() || !deferredColliders_.empty()) {
        auto bodies = std::move(deferredBodies_);
        deferredBodies_.clear();
        for (auto& r : bodies)
            if (Rigidbody2D* rb = r.get()) {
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

void PhysicsSystem2D::RequestBodySync(Rigidbody2D* rb) {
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

void PhysicsSystem2D::RequestColliderSync(Collider2D* c) {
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

// ---------------------------------------------------------------- slots

std::size_t PhysicsSystem2D::AddSlot(b2Body* body, Transform* t, std::size_t* owner, bool follows, bool rotates) {
    const b2Vec2 p = body->GetPosition();
    slots_.push_back({body, t, owner, t->version(), p.x, p.y, body->GetAngle(), follows, rotates});
    *owner = slots_.size() - 1;
    return *owner;
}

void PhysicsSystem2D::RemoveSlot(std::size_t& index) {
    if (index >= slots_.size()) {
        index = SIZE_MAX;
        return;
    }
    const std::size_t i = index;
    index = SIZE_MAX;
    if (i != slots_.size() - 1) {
        slots_[i] = slots_.back();
        *slots_[i].owner = i;
    }
    slots_.pop_back();
}

// Brings the body to its transform now (before enabling, after a pause in a pool).
void PhysicsSystem2D::ResyncSlot(std::size_t index) {
    if (index >= slots_.size()) return;
    BodySlot& s = slots_[index];
    s.x = s.y = NAN;
    PushSlot(index);
}

// ---------------------------------------------------------------- bodies

b2Body* PhysicsSystem2D::EnsureBody(Rigidbody2D* rb) {
    if (rb->body_) return rb->body_;
    if (world_->IsLocked()) return nullptr;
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
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->system_ = this;
    AddSlot(rb->body_, t, &rb->slot_, rb->type_ != RigidbodyType2D::Static, false);
    RefreshSlotFlags(rb);
    ApplyMass(rb);
    // Colliders below that settled on another body (made before this one) move over.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        if (c->fixture_ && c->fixture_->GetBody() != rb->body_ && NearestRigidbody(c) == rb) {
            c->rebuildPending_ = true;
            RequestColliderSync(c);
        }
    }
    return rb->body_;
}

void PhysicsSystem2D::RefreshSlotFlags(Rigidbody2D* rb) {
    if (rb->slot_ >= slots_.size()) return;
    BodySlot& s = slots_[rb->slot_];
    s.follows = rb->type_ != RigidbodyType2D::Static;
    s.rotates = !rb->freezeRotation_;
}

void PhysicsSystem2D::ApplyMass(Rigidbody2D* rb) {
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

void PhysicsSystem2D::SyncBody(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    const b2BodyType type = ToBox2D(rb->type_);
    if (b->GetType() != type) b->SetType(type);
    b->SetLinearDamping(rb->drag_);
    b->SetAngularDamping(rb->angularDrag_);
    if (b->IsFixedRotation() != rb->freezeRotation_) b->SetFixedRotation(rb->freezeRotation_);
    ApplyMass(rb);
    RefreshSlotFlags(rb);
    GameObject* go = rb->gameObject();
    const bool want = !rb->destroying_ && rb->simulated_ && rb->enabled() && go && go->activeInHierarchy();
    if (want != b->IsEnabled()) {
        if (want) ResyncSlot(rb->slot_);
        b->SetEnabled(want);
    }
}

void PhysicsSystem2D::ReleaseBody(Rigidbody2D* rb) {
    rb->destroying_ = true;
    b2Body* b = rb->body_;
    if (!b) return;
    // Colliders on it lose their fixtures with it and look for another body.
    std::vector<Collider2D*> orphans;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        c->fixture_ = nullptr;
        c->attached_ = nullptr;
        orphans.push_back(c);
    }
    RemoveSlot(rb->slot_);
    world_->DestroyBody(b);  // reports the end of its contacts
    rb->body_ = nullptr;
    for (Collider2D* c : orphans) RequestColliderSync(c);
    DispatchIfIdle();
}

// ---------------------------------------------------------------- colliders

Rigidbody2D* PhysicsSystem2D::NearestRigidbody(const Collider2D* c) {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && !rb->destroying_) return rb;
        }
    }
    return nullptr;
}

void PhysicsSystem2D::DestroyFixture(Collider2D* c) {
    if (!c->fixture_) return;
    b2Body* body = c->fixture_->GetBody();
    body->DestroyFixture(c->fixture_);  // reports the end of its contacts
    c->fixture_ = nullptr;
    if (Rigidbody2D* rb = c->attached_) ApplyMass(rb);
    c->attached_ = nullptr;
}

void PhysicsSystem2D::SyncCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    const bool want = !c->destroying_ && c->IsAlive() && go && !go->isTemplate() && c->isActiveAndEnabled();
    if (!want) {
        DestroyFixture(c);
        if (c->staticBody_) {
            RemoveSlot(c->staticSlot_);
            world_->DestroyBody(c->staticBody_);
            c->staticBody_ = nullptr;
        }
        c->rebuildPending_ = c->resizePending_ = false;
        return;
    }
    Rigidbody2D* rb = NearestRigidbody(c);
    b2Body* body = nullptr;
    if (rb) {
        body = EnsureBody(rb);
        if (c->staticBody_) {
            DestroyFixture(c);
            RemoveSlot(c->staticSlot_);
            world_->DestroyBody(c->staticBody_);
            c->staticBody_ = nullptr;
        }
    } else {
        if (!c->staticBody_) {
            Transform* t = c->transform();
            const Vector3 p = t->position();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = ZAngle(t);
            c->staticBody_ = world_->CreateBody(&def);
            AddSlot(c->staticBody_, t, &c->staticSlot_, false, false);
        }
        body = c->staticBody_;
    }
    if (!body) return;
    if (rb && rb->body_ && rb->slot_ < slots_.size() && slots_[rb->slot_].version != rb->transform()->version())
        PushTransforms();  // the centre below is measured against the body's current pose

    // The shape centre in body space: the offset, plus where the collider's object sits on the body.
    Vector2 centre = c->offset_;
    if (rb && rb->gameObject() != go) {
        const Vector3 wp = c->transform()->position();
        const b2Vec2 local = body->GetLocalPoint(b2Vec2(wp.x, wp.y));
        centre += Vector2(local.x, local.y);
    }
    if (c->fixture_ && (c->fixture_->GetBody() != body || c->rebuildPending_)) DestroyFixture(c);
    c->rebuildPending_ = false;
    const int layer = std::clamp(go->layer, 0, 31);
    if (c->fixture_) {
        if (c->resizePending_ || centre != c->centre_) {
            c->resizePending_ = false;
            c->centre_ = centre;
            if (c->ResizeShape(*c->fixture_->GetShape(), centre)) {
                body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase box
                if (rb) ApplyMass(rb);
            } else {
                DestroyFixture(c);
            }
        }
        if (c->fixture_ && LayerOf(c->fixture_) != layer) {
            b2Filter f = c->fixture_->GetFilterData();
            f.categoryBits = static_cast<uint16>(layer);
            c->fixture_->SetFilterData(f);
        }
        if (c->fixture_) return;
    }
    c->resizePending_ = false;
    c->centre_ = centre;
    b2FixtureDef def;
    def.shape = &c->BuildShape(centre);
    def.density = 1.0f;
    def.friction = 0.4f;
    def.restitution = 0.0f;
    def.isSensor = c->isTrigger_;
    def.filter.categoryBits = static_cast<uint16>(layer);
    def.filter.maskBits = 0xFFFF;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&def);
    c->attached_ = rb;
    c->system_ = this;
    if (rb) ApplyMass(rb);
}

void PhysicsSystem2D::ReleaseCollider(Collider2D* c) {
    DestroyFixture(c);
    if (c->staticBody_) {
        RemoveSlot(c->staticSlot_);
        world_->DestroyBody(c->staticBody_);
        c->staticBody_ = nullptr;
    }
    DispatchIfIdle();
}

void PhysicsSystem2D::RefreshFilters() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = static_cast<uint16>(std::clamp(c->gameObject()->layer, 0, 31));
            f->SetFilterData(filter);  // re-filters its contacts on the next step
        }
    }
}

}  // namespace engine
