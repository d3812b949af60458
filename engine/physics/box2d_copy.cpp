/*
 * Clones a body with its fixtures into another Box2D world, and decides by layer which fixtures
 * may collide. User data is not carried over, so nothing on the copy leads back to the game's
 * components.
 */
#include "engine/physics/box2d_copy.h"

#include <box2d/box2d.h>

#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system2d_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Shifts the mask of a's layer down to the bit for b's layer: with b on layer 4, bit 4
    // decides.
    return (Physics2D::GetLayerCollisionMask(detail::LayerOf(a)) >> detail::LayerOf(b)) & 1;
}

b2Body* CopyBody(const Rigidbody2D& rb, b2World& into) {
    const b2Body* from = rb.body();
    if (!from) return nullptr;
    b2BodyDef def;
    def.type = from->GetType();
    def.position = from->GetPosition();
    def.angle = from->GetAngle();
    def.linearVelocity = from->GetLinearVelocity();
    def.angularVelocity = from->GetAngularVelocity();
    def.linearDamping = from->GetLinearDamping();
    def.angularDamping = from->GetAngularDamping();
    def.allowSleep = from->IsSleepingAllowed();
    def.awake = from->IsAwake();
    def.fixedRotation = from->IsFixedRotation();
    def.bullet = from->IsBullet();
    def.enabled = from->IsEnabled();
    def.gravityScale = from->GetGravityScale();
    b2Body* to = into.CreateBody(&def);
    // Box2D puts new fixtures at the head of the list, so the copy holds them in reverse order.
    for (const b2Fixture* f = from->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.restitutionThreshold = f->GetRestitutionThreshold();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        to->CreateFixture(&fd);
    }
    b2MassData mass;
    from->GetMassData(&mass);
    // Must come after the fixtures: creating one with density recomputes the body's mass and would
    // overwrite this.
    to->SetMassData(&mass);
    return to;
}

}  // namespace engine
