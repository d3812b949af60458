// Bodies: made on first show, transforms both ways, templates, run-time radius, determinism.
#include <cstring>

#include "engine/log/log.h"
#include "engine/physics/layer_mask.h"
#include "tests/engine/physics/physics_test_support.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

using namespace engine;
using namespace physics_test;

namespace {

using Strings = std::vector<std::string>;

class Bodies : public PhysicsTest {};

// A step is 0.02 s here, so a speed of 5 moves the unit by 0.1, from 1 to 1.1. The unchanged y
// shows that nothing pulls the unit down.
TEST_F(Bodies, StepWritesTheTransformAndCodeMovesArePushed) {
    Unit u = MakeUnit("u", 1, 2);
    u.rb->SetVelocity(Vector2(5, 0));
    Step();
    EXPECT_NEAR(u.go->transform()->position().x, 1.1f, 1e-5f);
    EXPECT_NEAR(u.go->transform()->position().y, 2.0f, 1e-5f);
    EXPECT_EQ(u.rb->velocity(), Vector2(5, 0));

    // Moved by code: the body starts the next step from there, keeping its velocity.
    u.go->transform()->SetPosition(Vector3(-3, 0, 0));
    // The step starts from the new place: -3 + 5 * 0.02 = -2.9. Both the Box2D body and the
    // transform must agree on it.
    Step();
    EXPECT_NEAR(u.rb->body()->GetPosition().x, -2.9f, 1e-5f);
    EXPECT_NEAR(u.go->transform()->position().x, -2.9f, 1e-5f);
}

// Ten steps at 90 degrees per second cover 0.2 s, hence 18 degrees. Freezing stops the turning but
// keeps the angle already reached.
TEST_F(Bodies, RotationFollowsUnlessFrozen) {
    Unit u = MakeUnit("u", 0, 0);
    u.rb->SetFreezeRotation(false);
    u.rb->SetAngularVelocity(90.0f);
    Step(10);
    EXPECT_NEAR(u.go->transform()->eulerAngles().z, 18.0f, 0.5f);
    u.rb->SetFreezeRotation(true);
    u.rb->SetAngularVelocity(0.0f);
    Step(5);
    EXPECT_NEAR(u.go->transform()->eulerAngles().z, 18.0f, 0.5f);
}

TEST_F(Bodies, KinematicMovePositionArrivesInOneStepAndPushesOthers) {
    Unit k = MakeUnit("k", 0, 0, 0.5f, 0, RigidbodyType2D::Kinematic);
    Unit d = MakeUnit("d", 1.2f, 0);
    k.rb->MovePosition(Vector2(0.5f, 0));
    Step();
    EXPECT_NEAR(k.go->transform()->position().x, 0.5f, 1e-5f);
    // The speed needed to cover the distance must not remain after the move, or the body would
    // carry on past its target.
    EXPECT_EQ(k.rb->velocity(), Vector2(0, 0));
    // After its move k is 0.7 from d's centre, and the following steps push d to the right.
    Step(5);
    EXPECT_GT(d.go->transform()->position().x, 1.2f);
}

// Most checks read the b2Body directly, so they show that a setter reached the simulation and not
// just the component's own field.
TEST_F(Bodies, BodyTypeMassAndDragReachBox2D) {
    Unit u = MakeUnit("u", 0, 0);
    u.rb->SetMass(4.0f);
    EXPECT_NEAR(u.rb->body()->GetMass(), 4.0f, 1e-5f);
    u.col->SetRadius(2.0f);  // a new size keeps the mass that was set
    EXPECT_NEAR(u.rb->body()->GetMass(), 4.0f, 1e-5f);
    u.rb->SetDrag(2.0f);
    EXPECT_FLOAT_EQ(u.rb->body()->GetLinearDamping(), 2.0f);
    u.rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(u.rb->body()->GetType(), b2_staticBody);
    // A static body does not move in Box2D, so x stays at zero even after a velocity is set.
    u.rb->SetVelocity(Vector2(3, 0));
    Step();
    EXPECT_FLOAT_EQ(u.go->transform()->position().x, 0.0f);
    LogCapture logs;
    u.rb->SetMass(-1.0f);
    EXPECT_EQ(logs.Count(LogLevel::Error, "mass"), 1u);
}

// The units start 3 apart without touching. Growing a's radius to 2.6 must bring them into contact
// without either one moving.
TEST_F(Bodies, RadiusChangedAtRunTimeMovesContactsAndQueries) {
    Unit a = MakeUnit("a", 0, 0);
    MakeUnit("b", 3, 0);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    a.col->SetRadius(2.6f);
    // Queried before the next step, so the new radius has to count at once: the probe reaches x =
    // 2.51 at most, inside 2.6.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(2.5f, 0), 0.01f), a.col);
    Step();
    // Each side gets its own Enter, and the order is part of the check.
    EXPECT_EQ(TakeLog(), (Strings{"a>Enter:b", "b>Enter:a"}));
    LogCapture logs;
    a.col->SetRadius(-1.0f);
    // A rejected radius leaves the previous one in force.
    EXPECT_FLOAT_EQ(a.col->radius(), 2.6f);
    EXPECT_EQ(logs.Count(LogLevel::Error, "radius"), 1u);
}

TEST_F(Bodies, TemplatesHaveNoBodyAndCopiesMakeTheirOwn) {
    GameObject* tpl = CreateTemplate("enemy");
    tpl->layer = 8;
    tpl->transform()->SetPosition(Vector3(4, 0, 0));
    auto* proxy = CreateGameObject("proxy");  // made outside, moved under the template
    proxy->transform()->SetParent(tpl->transform(), false);
    (void)proxy;
    auto* rb = tpl->AddComponent<Rigidbody2D>();
    rb->SetVelocity(Vector2(1, 0));
    auto* col = tpl->AddComponent<CircleCollider2D>();
    col->SetRadius(0.75f);
    col->SetIsTrigger(true);
    // Even a simulated step must not give the template a body or a fixture.
    Step();
    EXPECT_FALSE(rb->hasBody());
    EXPECT_FALSE(col->hasFixture());
    // Searches right where the template stands, so a fixture made by mistake would be found.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(4, 0), 1.0f), nullptr);

    // The first copy keeps the template's position (4, 0, 0), while the second is given its own.
    GameObject* c1 = Instantiate(*tpl);
    GameObject* c2 = Instantiate(*tpl, Vector3(-4, 0, 0), math::Identity());
    auto* rb1 = c1->GetComponent<Rigidbody2D>();
    auto* col2 = c2->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(rb1->hasBody());
    EXPECT_NE(rb1->body(), c2->GetComponent<Rigidbody2D>()->body());
    EXPECT_TRUE(col2->hasFixture());
    EXPECT_FLOAT_EQ(col2->radius(), 0.75f);
    EXPECT_TRUE(col2->isTrigger());
    EXPECT_EQ(col2->attachedRigidbody(), c2->GetComponent<Rigidbody2D>());
    // The mask 1 << 8 admits layer 8 alone, so finding the collider also shows that the layer was
    // copied.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(-4, 0), 0.1f, 1 << 8), col2);
    Step();
    // The velocity set on the bodiless template carries over to the copy: 4 + 1 * 0.02 = 4.02.
    EXPECT_NEAR(c1->transform()->position().x, 4.02f, 1e-5f);
    EXPECT_FALSE(rb->hasBody());
}

// Hiding disables the body but keeps it and its velocity. The unit stays at 0.02 through five
// hidden steps, then moves on to 0.04 in the first step after it is shown.
TEST_F(Bodies, HiddenBodiesLeaveAndComeBack) {
    Unit u = MakeUnit("u", 0, 0);
    u.rb->SetVelocity(Vector2(1, 0));
    Step();
    u.go->SetActive(false);
    EXPECT_FALSE(u.rb->body()->IsEnabled());
    Step(5);
    EXPECT_NEAR(u.go->transform()->position().x, 0.02f, 1e-6f);
    u.go->SetActive(true);
    EXPECT_TRUE(u.rb->body()->IsEnabled());
    EXPECT_TRUE(u.col->hasFixture());
    Step();
    EXPECT_NEAR(u.go->transform()->position().x, 0.04f, 1e-6f);
}

TEST_F(Bodies, CollidersJoinTheNearestBodyAboveOrAStaticOne) {
    GameObject* root = CreateGameObject("root");
    root->transform()->SetPosition(Vector3(10, 0, 0));
    auto* rb = root->AddComponent<Rigidbody2D>();
    GameObject* child = CreateGameObject("child");
    child->transform()->SetParent(root->transform());
    child->transform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* childCol = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(childCol->attachedRigidbody(), rb);
    // The child has no rigidbody of its own, so its fixture sits on the root's body. Its world
    // position is 10 + 1 = 11, which is where the query looks.
    EXPECT_EQ(childCol->fixture()->GetBody(), rb->body());
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(11, 0), 0.1f), childCol);

    // A collider added before its body moves onto it when the body is made.
    GameObject* late = CreateGameObject("late");
    auto* lateCol = late->AddComponent<CircleCollider2D>();
    EXPECT_EQ(lateCol->attachedRigidbody(), nullptr);
    auto* lateRb = late->AddComponent<Rigidbody2D>();
    EXPECT_EQ(lateCol->attachedRigidbody(), lateRb);
    EXPECT_EQ(lateCol->fixture()->GetBody(), lateRb->body());

    // Without its body the collider stays where it is, static.
    Destroy(rb);
    Step();
    EXPECT_EQ(childCol->attachedRigidbody(), nullptr);
    // Must stop the test on failure, because the next line dereferences the fixture.
    ASSERT_TRUE(childCol->hasFixture());
    EXPECT_EQ(childCol->fixture()->GetBody()->GetType(), b2_staticBody);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(11, 0), 0.1f), childCol);
}

// A small crowd steered toward a moving hero: two separate runs give the same bits.
std::vector<float> RunCrowd() {
    // Each call has its own World, destroyed on return, so the second run starts without objects
    // from the first.
    World world;
    SceneManager::RegisterScene("Boot", [](Scene&) {});
    world.LoadFirstScene("Boot");
    std::vector<Rigidbody2D*> crowd;
    GameObject* hero = CreateGameObject("hero");
    auto* heroRb = hero->AddComponent<Rigidbody2D>();
    heroRb->SetFreezeRotation(true);
    hero->AddComponent<CircleCollider2D>();
    for (int i = 0; i < 60; ++i) {
        GameObject* e = CreateGameObject("e");
        // 60 * 0.1047 is about 6.28, so the crowd is spread evenly round a full circle of radius
        // 8.
        const float a = static_cast<float>(i) * 0.1047f;
        e->transform()->SetPosition(Vector3(8 * std::cos(a), 8 * std::sin(a), 0));
        auto* rb = e->AddComponent<Rigidbody2D>();
        // Even members cannot turn and odd ones can, so the rotations compared later cover both
        // kinds.
        rb->SetFreezeRotation(i % 2 == 0);
        e->AddComponent<CircleCollider2D>();
        crowd.push_back(rb);
    }
    for (int step = 0; step < 150; ++step) {
        heroRb->SetVelocity(Vector2(std::cos(step * 0.05f), std::sin(step * 0.05f)) * 2.0f);
        const Vector2 h = heroRb->position();
        // At speed 3 over 150 steps of 0.02 s a member can travel 9 units, enough to reach the
        // hero from 8 away. The bodies then press together, and contact solving becomes part of
        // what is compared.
        for (Rigidbody2D* rb : crowd) rb->SetVelocity(math::Normalize(h - rb->position()) * 3.0f);
        world.Frame(0.02);
    }
    // Three floats for each of 60 members give 180 values, in creation order.
    std::vector<float> out;
    for (Rigidbody2D* rb : crowd) {
        const Vector3 p = rb->transform()->position();
        out.push_back(p.x);
        out.push_back(p.y);
        out.push_back(rb->rotation());
    }
    return out;
}

TEST(PhysicsDeterminism, TwoRunsGiveTheSameBits) {
    const std::vector<float> first = RunCrowd();
    const std::vector<float> second = RunCrowd();
    // Equal sizes are required first, because memcmp reads the same number of bytes from both
    // arrays.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits and not values, so even 0.0 against -0.0 would count as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(LayerNames, NamesMasksAndUnknownNames) {
    LayerMask::SetLayerName(8, "Enemy");
    LayerMask::SetLayerName(9, "Player");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Player");
    // "Default" and "Water" resolve without having been registered here.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Player"), (1 << 8) | (1 << 9));
    {
        LogCapture logs;
        EXPECT_EQ(LayerMask::NameToLayer("Ghost"), -1);
        // An unknown name is left out of the mask and the known one still counts, giving 256.
        // Together with the lookup above, that makes two warnings.
        EXPECT_EQ(LayerMask::GetMask("Ghost", "Enemy"), 1 << 8);
        EXPECT_EQ(logs.Count(LogLevel::Warning, "Ghost"), 2u);
        // Layers are bits of a mask, and 32 is one past the last bit of 0 to 31, so the name is
        // refused with an error.
        LayerMask::SetLayerName(32, "Nope");
        EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // The names are shared through static functions, so they are cleared for the tests that
    // follow.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::LayerToName(8), "");
}

}  // namespace
