// Bare Box2D copies of our bodies: the very body and shapes our layer made, so that a bare
// reference runs the same scene; and the layer filter our world uses.
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/physics/box2d_copy.h"
#include "tests/engine/physics/physics_test_support.h"

using namespace engine;
using namespace physics_test;

namespace {

class Box2DCopy : public PhysicsTest {};

// The cast is unchecked. It holds because the bodies in these tests carry circles and no other
// shape.
const b2CircleShape& CircleOf(const b2Fixture* f) { return *static_cast<const b2CircleShape*>(f->GetShape()); }

// Sorts by radius so that two bodies can be compared index by index. Box2D puts a new fixture at
// the head of its list, so copying fixtures while walking that list can reverse their order. The
// radii have to differ, or the pairing is not defined.
std::vector<const b2Fixture*> Fixtures(const b2Body* b) {
    std::vector<const b2Fixture*> out;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
    std::sort(out.begin(), out.end(), [](const b2Fixture* x, const b2Fixture* y) {
        return CircleOf(x).m_radius < CircleOf(y).m_radius;
    });
    return out;
}

TEST_F(Box2DCopy, ACopyHasTheBodyAndShapesOurLayerMadeAndMovesTheSame) {
    Unit u = MakeUnit("u", 1.5f, -2.0f, 0.7f, 9);
    u.rb->SetMass(4.0f);
    u.rb->SetDrag(2.0f);
    u.rb->SetAngularDrag(0.3f);
    u.col->SetOffset(Vector2(0.1f, 0.0f));
    // A child without a body of its own, so its circle becomes a second fixture on u's body. That
    // gives the copy two shapes with different radii, layers and sensor flags.
    GameObject* sensor = CreateGameObject("sensor");
    sensor->layer = 10;
    sensor->transform()->SetParent(u.go->transform(), false);
    sensor->transform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* trigger = sensor->AddComponent<CircleCollider2D>();
    trigger->SetRadius(0.2f);
    trigger->SetIsTrigger(true);
    u.rb->SetVelocity(Vector2(3, 1));
    // The copy is taken from a body already in motion, so it has to match the current state and
    // not just the starting values.
    Step();

    // No gravity here, or the two bodies would drift apart in the run at the end.
    b2World bare(b2Vec2(0, 0));
    b2Body* copy = CopyBody(*u.rb, bare);
    ASSERT_NE(copy, nullptr);
    const b2Body* ours = u.rb->body();
    EXPECT_EQ(copy->GetType(), ours->GetType());
    EXPECT_EQ(copy->GetPosition(), ours->GetPosition());
    EXPECT_EQ(copy->GetLinearVelocity(), ours->GetLinearVelocity());
    EXPECT_FLOAT_EQ(copy->GetLinearDamping(), 2.0f);
    EXPECT_FLOAT_EQ(copy->GetAngularDamping(), 0.3f);
    EXPECT_TRUE(copy->IsFixedRotation());
    EXPECT_FLOAT_EQ(copy->GetMass(), 4.0f);
    EXPECT_FLOAT_EQ(copy->GetInertia(), ours->GetInertia());

    const std::vector<const b2Fixture*> mine = Fixtures(ours);
    const std::vector<const b2Fixture*> theirs = Fixtures(copy);
    ASSERT_EQ(mine.size(), 2u);
    ASSERT_EQ(theirs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(CircleOf(theirs[i]).m_radius, CircleOf(mine[i]).m_radius);
        EXPECT_EQ(CircleOf(theirs[i]).m_p, CircleOf(mine[i]).m_p);
        EXPECT_FLOAT_EQ(theirs[i]->GetDensity(), mine[i]->GetDensity());
        EXPECT_FLOAT_EQ(theirs[i]->GetFriction(), mine[i]->GetFriction());
        EXPECT_FLOAT_EQ(theirs[i]->GetRestitution(), mine[i]->GetRestitution());
        EXPECT_EQ(theirs[i]->IsSensor(), mine[i]->IsSensor());
        EXPECT_EQ(theirs[i]->GetFilterData().categoryBits, mine[i]->GetFilterData().categoryBits);
    }
    EXPECT_TRUE(theirs[0]->IsSensor()) << "the small shape is the trigger";
    // The category field holds the layer number itself, 10, and not a bit such as 1 << 10. Box2D's
    // default filter would read it as a mask, so a bare world needs LayerContactFilter to get the
    // same pairs.
    EXPECT_EQ(theirs[0]->GetFilterData().categoryBits, 10);
    EXPECT_EQ(theirs[1]->GetFilterData().categoryBits, 9);

    // Left alone, both slow down under the same damping and stay together.
    for (int i = 0; i < 25; ++i) {
        Step();
        // Exact equality below requires the same time step and the same iteration counts as our
        // own world.
        bare.Step(0.02f, PhysicsSystem2D::Get().velocityIterations, PhysicsSystem2D::Get().positionIterations);
    }
    EXPECT_EQ(copy->GetPosition(), ours->GetPosition());
    EXPECT_EQ(copy->GetLinearVelocity(), ours->GetLinearVelocity());
}

TEST_F(Box2DCopy, ABodyOurLayerHasNotMadeHasNoCopy) {
    GameObject* tpl = CreateTemplate("enemy");
    auto* rb = tpl->AddComponent<Rigidbody2D>();
    tpl->AddComponent<CircleCollider2D>();
    b2World bare(b2Vec2(0, 0));
    // A template has no body, so the result is null and the bare world gains nothing.
    EXPECT_EQ(CopyBody(*rb, bare), nullptr);
    EXPECT_EQ(bare.GetBodyCount(), 0);
}

TEST_F(Box2DCopy, TheLayerFilterFollowsTheLayerMatrix) {
    Unit a = MakeUnit("a", 0, 0, 0.5f, 8);
    Unit b = MakeUnit("b", 0.6f, 0, 0.5f, 9);
    Step();
    // The filter is made once and still follows later changes, so it looks up the shared layer
    // matrix on each call instead of keeping a copy. Both argument orders must agree.
    LayerContactFilter filter;
    // Each unit has one collider, so the head of the list is its circle.
    b2Fixture* fa = a.rb->body()->GetFixtureList();
    b2Fixture* fb = b.rb->body()->GetFixtureList();
    EXPECT_TRUE(filter.ShouldCollide(fa, fb));
    Physics2D::IgnoreLayerCollision(8, 9, true);
    EXPECT_FALSE(filter.ShouldCollide(fa, fb));
    EXPECT_FALSE(filter.ShouldCollide(fb, fa));
    Physics2D::IgnoreLayerCollision(8, 9, false);
    EXPECT_TRUE(filter.ShouldCollide(fb, fa));
}

}  // namespace
