// Overlap, circle-cast and ray queries on the flat plane.
#include "tests/engine/physics/physics_test_support.h"

using namespace engine;
using namespace physics_test;

namespace {

using Strings = std::vector<std::string>;

// Runs Physics2D's static queries against a small flat scene and checks what they find, in what
// order and at what distance. SetUp rebuilds the scene for each test: wall spans x from 4 to 6,
// enemyNear from 1.5 to 2.5 and enemyFar from 7.5 to 8.5 along the x axis, while pickup is a
// trigger above the origin. The distances expected in the tests follow from those spans, so moving
// or resizing a circle here changes them too. The enemies sit on layer 8, which the masks written
// as 1 << 8 select.
class Queries : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        MakeStaticCircle("wall", 5, 0, 1.0f, 0);
        MakeStaticCircle("enemyNear", 2, 0, 0.5f, 8);
        MakeStaticCircle("enemyFar", 8, 0, 0.5f, 8);
        trigger_ = MakeStaticCircle("pickup", 0, 2, 0.5f, 9);
        trigger_->SetIsTrigger(true);
    }
    CircleCollider2D* trigger_ = nullptr;
};

// Each row sets the static trigger flag before it queries, so no row depends on the one before it.
// The expected names follow the order in which SetUp made the circles, not their distance.
TEST_F(Queries, OverlapCircleHonoursMasksAndTriggers) {
    const int enemies = 1 << 8;
    struct Case {
        Vector2 point;
        float radius;
        int mask;
        bool triggers;
        Strings expected;
    };
    // Touching counts as overlap: enemyNear's edge is 2 - 0.5 = 1.5 from the origin, so radius 1.5
    // finds it and 1.49 does not. From (1.55, 0.55) the centre of enemyNear is about 0.71 away,
    // more than the radii's sum of 0.6, although the bounding boxes cross. A radius of 0 asks
    // about a single point, and a mask of 0 matches no layer.
    const Case cases[] = {
        {{0, 0}, 10.0f, LayerMask::kAllLayers, true, {"wall", "enemyNear", "enemyFar", "pickup"}},
        {{0, 0}, 10.0f, enemies, true, {"enemyNear", "enemyFar"}},
        {{0, 0}, 10.0f, LayerMask::kAllLayers, false, {"wall", "enemyNear", "enemyFar"}},
        {{0, 0}, 1.5f, enemies, true, {"enemyNear"}},
        {{0, 0}, 1.49f, enemies, true, {}},  // exact circle test, not the box
        {{1.55f, 0.55f}, 0.1f, LayerMask::kAllLayers, true, {}},  // boxes overlap, circles do not
        {{5, 0}, 0.0f, LayerMask::kAllLayers, true, {"wall"}},
        {{0, 0}, 10.0f, 0, true, {}},
    };
    for (const Case& c : cases) {
        Physics2D::queriesHitTriggers = c.triggers;
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.point, c.radius, c.mask)), c.expected)
            << "at (" << c.point.x << ", " << c.point.y << ") r " << c.radius << " mask " << c.mask;
    }
}

// No step runs between a switch and the query after it, so both switches must take effect at once.
TEST_F(Queries, DisabledAndHiddenCollidersAreSkipped) {
    trigger_->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, 2), 0.1f), nullptr);
    trigger_->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, 2), 0.1f), trigger_);
    // The collider itself is enabled again by now, so only its inactive object can keep it out of
    // the result.
    trigger_->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, 2), 0.1f), nullptr);
}

TEST_F(Queries, FirstHitIsTheNearestSurfaceThenTheEarliestMade) {
    // From (3.5, 0): wall's surface is 0.5 away, enemyNear's 1.0.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(3.5f, 0), 2.0f)->gameObject()->name, "wall");
    // Two circles at the same distance: the one made first wins, however often it is asked.
    CircleCollider2D* first = MakeStaticCircle("twinA", 0, -5, 0.5f);
    // The query at (0, -6) is midway between the twins: each centre is 1 away and each edge 0.5,
    // so a radius of 0.6 reaches both and only the order of making can decide.
    MakeStaticCircle("twinB", 0, -7, 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, -6), 0.6f), first);
}

// The cast circle has radius 0.5, so it touches a collider when the centres are the sum of the
// radii apart: enemyNear at 2 - 1 = 1, wall at 5 - 1.5 = 3.5 and enemyFar at 8 - 1 = 7. The pickup
// stays out because its lowest point is y 1.5 and the sweep reaches only y 0.5.
TEST_F(Queries, CircleCastListsHitsInOrderOfDistance) {
    auto hits = Physics2D::CircleCastAll(Vector2(0, 0), 0.5f, Vector2(2, 0), 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "enemyNear");
    // The direction passed in is (2, 0), yet the distance is 1.0 and not 0.5, so it is measured in
    // world units whatever the length of the direction.
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-5f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
    // The fraction is the distance over the full cast length: 1 / 20 = 0.05.
    EXPECT_NEAR(hits[0].fraction, 0.05f, 1e-6f);
    EXPECT_EQ(hits[1].collider->gameObject()->name, "wall");
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-5f);
    EXPECT_EQ(hits[2].collider->gameObject()->name, "enemyFar");

    // Short of the far one; masked to enemies.
    hits = Physics2D::CircleCastAll(Vector2(0, 0), 0.5f, Vector2(1, 0), 5.0f, 1 << 8);
    // Within 5 units the cast also touches wall at 3.5, but the mask drops it, and enemyFar would
    // need 7.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "enemyNear");
    // A miss to the side.
    EXPECT_TRUE(Physics2D::CircleCastAll(Vector2(0, -3), 0.5f, Vector2(1, 0), 20.0f).empty());
}

// A cast can have no length in two ways, a zero direction or a zero distance, and both must give
// the same hits. From (4, 0) with radius 2, the origin lies on wall's edge and enemyNear's edge is
// 1.5 away, while enemyFar's is 3.5 away and out of reach.
TEST_F(Queries, ZeroDirectionCastIsAnOverlapAtTheOrigin) {
    for (Vector2 dir : {Vector2(0, 0), Vector2(1, 0)}) {
        const float distance = dir == Vector2(0, 0) ? 3.0f : 0.0f;
        auto hits = Physics2D::CircleCastAll(Vector2(4, 0), 2.0f, dir, distance);
        ASSERT_EQ(hits.size(), 2u);
        // Both overlap at distance 0; the nearer surface comes first.
        EXPECT_EQ(hits[0].collider->gameObject()->name, "wall");
        EXPECT_EQ(hits[1].collider->gameObject()->name, "enemyNear");
        EXPECT_EQ(hits[0].distance, 0.0f);
        // The single-hit form has to agree with the first entry of the list form.
        EXPECT_EQ(Physics2D::CircleCast(Vector2(4, 0), 2.0f, dir, distance).collider, hits[0].collider);
    }
}

TEST_F(Queries, RaysHitTheFirstColliderAndZeroLengthRaysNothing) {
    RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 20.0f);
    // The assertion stops the test on a miss, before the collider is dereferenced below.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "enemyNear");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    // Names takes a list of colliders, so the single hit is wrapped in braces. The mask for layer
    // 0 makes the ray pass enemyNear and report wall behind it.
    EXPECT_EQ(Names({Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 20.0f, 1 << 0).collider}), (Strings{"wall"}));
    EXPECT_EQ(Physics2D::RaycastAll(Vector2(0, 0), Vector2(1, 0), 20.0f).size(), 3u);
    // enemyNear's edge is 1.5 away, just beyond a ray of 1.4.
    EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 1.4f));
    // Starting inside counts at distance 0.
    hit = Physics2D::Raycast(Vector2(5, 0), Vector2(0, 1), 0.5f);
    // The ray starts at wall's centre and ends 0.5 up, short of the edge at 1.0, so only starting
    // inside can explain a hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0.0f);
    // Zero-length rays, starting inside a collider or not.
    EXPECT_FALSE(Physics2D::Raycast(Vector2(5, 0), Vector2(0, 0), 3.0f));
    EXPECT_FALSE(Physics2D::Raycast(Vector2(5, 0), Vector2(1, 0), 0.0f));
    // A direction this short counts as zero. Scaled up to unit length, the ray would have hit
    // enemyNear at 1.5, well within 3.
    EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 0), Vector2(1e-7f, 0), 3.0f));
    EXPECT_TRUE(Physics2D::RaycastAll(Vector2(5, 0), Vector2(0, 0), 3.0f).empty());
}

// The step comes first so that the simulation has already run with the body at (20, 20). The
// transform then moves without another step, and the queries must find the collider at the new
// place and no longer at the old one.
TEST_F(Queries, QueriesSeeTransformsMovedSinceTheStep) {
    Unit u = MakeUnit("mover", 20, 20);
    Step();
    u.go->transform()->SetPosition(Vector3(-20, 0, 0));
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(-20, 0), 0.1f), u.col);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(20, 20), 0.1f), nullptr);
    // The rigidbody's own position has followed the transform as well, not just the collider the
    // queries see.
    EXPECT_NEAR(u.rb->position().x, -20.0f, 1e-5f);
}

// The fixture's world is dropped and replaced by one in which nothing was created, so the queries
// meet a world without a physics system.
TEST_F(Queries, NoPhysicsInTheWorldFindsNothing) {
    world_.reset();
    World fresh;
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, 0), 5.0f), nullptr);
    EXPECT_TRUE(Physics2D::CircleCastAll(Vector2(0, 0), 1.0f, Vector2(1, 0), 5.0f).empty());
    // This is asked after the queries on purpose: it shows that querying did not add a physics
    // system to the world.
    EXPECT_EQ(fresh.FindSystem<PhysicsSystem2D>(), nullptr);
}

}  // namespace
