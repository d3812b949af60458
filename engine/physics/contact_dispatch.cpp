/*
 * Turns Box2D contacts into behaviour callbacks in two stages. During the step, Push copies what
 * the callbacks will need out of the contact, which may not outlive it. Later DeliverAll walks the
 * queue and Deliver tells the behaviours on both objects, a's side first. Events stay stored after
 * delivery until Clear, with next_ marking how far delivery has come.
 */
#include "engine/physics/contact_dispatch.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

namespace detail {

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Rigidbody2D* BodyOf(b2Fixture* f) {
    return reinterpret_cast<Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
}

// Every enabled behaviour on the object hears it, even while the object is being hidden,
// so that each begin is matched by one end on both sides.
template <class F>
void SendToBehaviours(Collider2D* self, const char* what, F&& call) {
    GameObject* go = self->gameObject();
    if (!go) return;
    const auto& comps = go->components();
    // Index 0 is the transform. Callbacks may add components, so the size is read each time.
    for (std::size_t i = 1; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (b && b->enabled()) Guarded(what, [&] { call(b); });
    }
}

}  // namespace

void ContactQueue::Push(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent e;
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    e.begin = begin;
    // Decided when the contact is reported, so changing a collider's trigger flag afterwards does
    // not alter which callback this event becomes.
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (!e.trigger) {
        e.bodyA = BodyOf(fa);
        e.bodyB = BodyOf(fb);
    }
    // The first world point is meaningful only when the manifold has points; otherwise point and
    // normal stay zero.
    if (begin && !e.trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.point = Vector2(wm.points[0].x, wm.points[0].y);
        e.normal = Vector2(wm.normal.x, wm.normal.y);
    }
    events_.push_back(std::move(e));
}

void ContactQueue::Deliver(const ContactEvent& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    // If either collider is gone by now, the event is dropped for the survivor too, since there is
    // no other side to pass on.
    if (!a || !b) return;
    if (e.trigger) {
        if (e.begin) {
            SendToBehaviours(a, "OnTriggerEnter2D", [&](Behaviour* x) { x->OnTriggerEnter2D(b); });
            SendToBehaviours(b, "OnTriggerEnter2D", [&](Behaviour* x) { x->OnTriggerEnter2D(a); });
        } else {
            SendToBehaviours(a, "OnTriggerExit2D", [&](Behaviour* x) { x->OnTriggerExit2D(b); });
            SendToBehaviours(b, "OnTriggerExit2D", [&](Behaviour* x) { x->OnTriggerExit2D(a); });
        }
        return;
    }
    // Each side sees the other as collider and itself as otherCollider, so the bodies swap too.
    // The stored normal runs from a toward b, hence the flipped sign for b.
    Collision2D forA{b, a, e.bodyB.get(), e.bodyA.get(), e.point, e.normal};
    Collision2D forB{a, b, e.bodyA.get(), e.bodyB.get(), e.point, -e.normal};
    if (e.begin) {
        SendToBehaviours(a, "OnCollisionEnter2D", [&](Behaviour* x) { x->OnCollisionEnter2D(forA); });
        SendToBehaviours(b, "OnCollisionEnter2D", [&](Behaviour* x) { x->OnCollisionEnter2D(forB); });
    } else {
        SendToBehaviours(a, "OnCollisionExit2D", [&](Behaviour* x) { x->OnCollisionExit2D(forA); });
        SendToBehaviours(b, "OnCollisionExit2D", [&](Behaviour* x) { x->OnCollisionExit2D(forB); });
    }
}

void ContactQueue::DeliverAll() {
    // By index and by copy: a callback may queue more (removing a fixture reports its ends).
    while (next_ < events_.size()) {
        // next_ moves on before the callbacks run, so an event is never picked up twice, even if
        // one of them asks for delivery again.
        ContactEvent e = events_[next_++];
        Deliver(e);
    }
}

// Drops undelivered events as well. Both members must be reset together: a next_ beyond the size
// would make empty() wrong and skip new events.
void ContactQueue::Clear() {
    events_.clear();
    next_ = 0;
}

}  // namespace detail
}  // namespace engine
