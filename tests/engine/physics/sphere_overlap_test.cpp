// The 3D sphere overlap used for pick-ups.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/sphere_collider.h"

using namespace engine;

namespace {

// Checks which sphere colliders Physics::OverlapSphere returns as they are masked, switched off,
// moved, scaled, offset and destroyed. Each test starts from an empty boot scene, fills it through
// Make and compares the returned pointers with those Make gave back. Nothing steps a simulation
// between a change and its query, so a change must show at once; only destruction is given a
// frame.
class SphereOverlap : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene has to be registered under its name before LoadFirstScene asks for it, and its
        // builder adds nothing, so the tests' own spheres are the only ones.
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world_.LoadFirstScene("Boot");
    }
    SphereCollider* Make(const char* name, Vector3 at, float radius, int layer) {
        GameObject* go = CreateGameObject(name);
        go->layer = layer;
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    World world_;
};

TEST_F(SphereOverlap, FindsShownEnabledSpheresOnTheMask) {
    SphereCollider* gem = Make("gem", Vector3(3, 0, 0), 0.5f, 10);
    SphereCollider* gold = Make("gold", Vector3(0, 0, -3.4f), 0.5f, 10);
    SphereCollider* enemy = Make("enemy", Vector3(1, 0, 0), 0.5f, 8);
    Make("far", Vector3(10, 0, 0), 0.5f, 10);
    const int pickups = 1 << 10;
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 3.0f, pickups), (std::vector<SphereCollider*>{gem, gold}));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 2.8f, pickups), (std::vector<SphereCollider*>{gem}));
    // Without a mask the enemy on layer 8 counts too, which makes three.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 3.0f).size(), 3u);

    // The two ways of hiding a sphere are covered together: a disabled component and an inactive
    // object.
    gem->SetEnabled(false);
    gold->gameObject()->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 0), 3.0f, pickups).empty());
    gem->SetEnabled(true);
    // Moving, scaling and a centre offset are all seen.
    gem->transform()->SetPosition(Vector3(0, 5, 0));
    // At (0, 5, 0) the unscaled gem's surface is 4.5 away, beyond the radius of 3.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 0), 3.0f, pickups).empty());
    // Scaling by 5 turns the radius of 0.5 into 2.5, so the surface comes within 5 - 2.5 = 2.5.
    gem->transform()->SetLocalScale(Vector3(5, 5, 5));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 3.0f, pickups), (std::vector<SphereCollider*>{gem}));
    // The offset is added to the object's position (1, 0, 0), which puts the sphere at (1, 0, 20)
    // while the object itself stays put.
    enemy->SetCenter(Vector3(0, 0, 20));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(1, 0, 0), 1.0f, 1 << 8).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vector3(1, 0, 20), 0.1f, 1 << 8), (std::vector<SphereCollider*>{enemy}));
    Destroy(enemy->gameObject());
    // The frame runs before the next query, so the test only asks that a destroyed sphere is gone
    // by the end of a frame.
    world_.Frame(0.02);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(1, 0, 20), 0.1f).empty());
}

}  // namespace
