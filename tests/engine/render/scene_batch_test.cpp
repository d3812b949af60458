// Gathering the shown meshes into per-primitive instance lists.
#include "engine/render/scene_batch.h"

#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace engine;

// Holds a world with an empty first scene, so that the lists contain nothing but what a test
// creates.
class SceneBatchTest : public ::testing::Test {
protected:
    SceneBatchTest() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world_.LoadFirstScene("Boot");
    }
    // Makes one object with a mesh renderer. The defaults give an opaque white mesh at the origin,
    // which goes to the opaque lists.
    static GameObject* Mesh(PrimitiveMesh kind, Color color = Color::White(), Vector3 at = Vector3(0.0f)) {
        GameObject* go = CreateGameObject("M");
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = kind;
        r->color = color;
        return go;
    }
    // The lists are indexed by the enum's numeric value, one for each primitive.
    const std::vector<MeshInstance>& Opaque(PrimitiveMesh k) { return batch_.opaque[static_cast<std::size_t>(k)]; }

    World world_;
    SceneBatch batch_;
};

TEST_F(SceneBatchTest, MeshesOfOneKindShareAList) {
    Mesh(PrimitiveMesh::Cube, Color::White(), {1, 0, 0});
    Mesh(PrimitiveMesh::Cube, Color::White(), {2, 0, 0});
    Mesh(PrimitiveMesh::Sphere);
    // An alpha of 0.5 moves this cube to the transparent list, so it must not appear among the
    // opaque cubes.
    Mesh(PrimitiveMesh::Cube, {1, 0, 0, 0.5f});
    batch_.Collect(world_);
    EXPECT_EQ(Opaque(PrimitiveMesh::Cube).size(), 2u);
    EXPECT_EQ(Opaque(PrimitiveMesh::Sphere).size(), 1u);
    EXPECT_EQ(batch_.transparent[static_cast<std::size_t>(PrimitiveMesh::Cube)].size(), 1u);
    // The total covers both kinds of list: two opaque cubes, one sphere and one transparent cube.
    EXPECT_EQ(batch_.meshInstanceCount(), 4);
    // The fourth column of a glm matrix holds the translation. Adding the two x values, 1 + 2,
    // checks both without fixing the order within the list.
    EXPECT_FLOAT_EQ(Opaque(PrimitiveMesh::Cube)[0].model[3].x + Opaque(PrimitiveMesh::Cube)[1].model[3].x, 3.0f);
}

TEST_F(SceneBatchTest, HiddenDestroyedAndCopiedMeshesAreCountedRight) {
    GameObject* a = Mesh(PrimitiveMesh::Cube);
    GameObject* b = Mesh(PrimitiveMesh::Cube);
    GameObject* c = Mesh(PrimitiveMesh::Cube, {0, 0, 1, 1});
    a->SetActive(false);  // leaves from the front of the list
    batch_.Collect(world_);
    ASSERT_EQ(Opaque(PrimitiveMesh::Cube).size(), 2u);
    Destroy(b);
    // Carries out the pending destruction before the next Collect. Of the three cubes only c is
    // left to draw, and its blue colour shows that the right entry survived.
    world_.FlushDestroys();
    batch_.Collect(world_);
    ASSERT_EQ(Opaque(PrimitiveMesh::Cube).size(), 1u);
    EXPECT_EQ(Opaque(PrimitiveMesh::Cube)[0].color, (Color{0, 0, 1, 1}));
    // The copy is made while c is still enabled, so disabling c afterwards does not touch it. The
    // two cubes expected are the reactivated a and the copy.
    Instantiate(*c);
    a->SetActive(true);
    c->GetComponent<MeshRenderer>()->SetEnabled(false);
    batch_.Collect(world_);
    EXPECT_EQ(Opaque(PrimitiveMesh::Cube).size(), 2u);
    GameObject* tmpl = CreateTemplate("T");
    tmpl->AddComponent<MeshRenderer>();
    batch_.Collect(world_);
    EXPECT_EQ(Opaque(PrimitiveMesh::Cube).size(), 2u);  // templates never draw
}

}  // namespace

namespace {

// Particles come from the shown systems only, and a system shown again is gathered once.
TEST_F(SceneBatchTest, ParticlesComeFromShownSystemsOnly) {
    // Returns the component so that a test can hide, disable or destroy its system later. Each one
    // starts by emitting 5 particles.
    auto makeSystem = [](const char* name) {
        GameObject* go = CreateGameObject(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Emit(5);
        return ps;
    };
    ParticleSystem* shown = makeSystem("Shown");
    ParticleSystem* hidden = makeSystem("Hidden");
    ParticleSystem* disabled = makeSystem("Disabled");
    ParticleSystem* destroyed = makeSystem("Destroyed");
    hidden->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    Destroy(destroyed->gameObject());
    // After this the pointer in destroyed must not be used again.
    world_.FlushDestroys();
    batch_.Collect(world_);
    EXPECT_EQ(batch_.particles.size(), static_cast<std::size_t>(shown->particleCount()));

    hidden->gameObject()->SetActive(true);
    hidden->Emit(3);
    // Switching the system off and on takes it out of the gathering and puts it back. If it were
    // entered twice, its particles would be counted twice.
    shown->gameObject()->SetActive(false);
    shown->gameObject()->SetActive(true);
    shown->Emit(2);
    batch_.Collect(world_);
    EXPECT_EQ(batch_.particles.size(), static_cast<std::size_t>(shown->particleCount() + hidden->particleCount()));
    // The 5 is made up of 2 + 3, the particles emitted after each system was shown again. The
    // first 5 of each are expected to be gone once its object has been deactivated.
    EXPECT_EQ(batch_.particles.size(), 5u);
}

}  // namespace
