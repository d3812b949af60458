/*
 * Builds the template objects for the gem, gold, heart and chest pick-ups from primitive meshes,
 * and copies the values of ItemsDef onto their components. Each root carries the pick-up
 * component, with its visible parts on children below it, so these can turn without turning the
 * root. MakeItemTemplates must run first; it returns the templates together with their pool sizes.
 * WarmItemPools then fills the pools from that result, and the gameplay scene calls it while
 * building the hero.
 */
#include "game/content/item_templates.h"

#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/effect_templates.h"
#include "game/content/object_builder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kHeart{0.95f, 0.2f, 0.3f, 1.0f};
constexpr Color kChestWood{0.55f, 0.33f, 0.15f, 1.0f};
constexpr Color kParachute{0.95f, 0.95f, 0.9f, 1.0f};
constexpr Color kSmoke{0.8f, 0.8f, 0.75f, 0.8f};

// Position, size and angles are local to the parent, so a moved or turning parent carries the part
// with it. The renderer is returned for callers that keep it or turn its shadows off.
engine::MeshRenderer* AddMesh(GameObject* parent, const char* name, engine::PrimitiveMesh mesh, Color color,
                              Vector3 at, Vector3 size, Vector3 euler = Vector3(0.0f)) {
    GameObject* go = ChildObject(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    go->transform()->SetLocalEulerAngles(euler);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
}

// The root gets the collect layer in both cases; onCollectLayer decides only whether it also gets
// a sphere collider. Without one the radius is ignored and a physics query on that layer cannot
// find the item.
GameObject* MakeRoot(const char* name, bool onCollectLayer, float radius) {
    GameObject* root = engine::CreateTemplate(name);
    root->layer = kLayerCollect;
    if (onCollectLayer) root->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return root;
}

// Uses the first colour at once, so def.colors must not be empty. The full list goes to matLevel,
// where the order of the entries matters.
ItemExp* MakeGem(const GemDef& def) {
    GameObject* root = MakeRoot("ItemExp", true, def.colliderRadius);
    auto* gem = root->AddComponent<ItemExp>();
    GameObject* model = ChildObject("Model", root);
    // A cube stood on its corner reads as a gem from the camera's angle.
    gem->meshExp = AddMesh(model, "Gem", engine::PrimitiveMesh::Cube, def.colors[0], Vector3(0, 0.5f, 0),
                           Vector3(0.45f, 0.45f, 0.45f), Vector3(45, 0, 45));
    gem->meshExp->castShadows = false;
    gem->model = model;
    // Finds the collider that MakeRoot added, which is there only because true was passed to it.
    gem->itemCollider = root->GetComponent<engine::SphereCollider>();
    gem->distanceCollect = def.distanceCollect;
    gem->matLevel = def.colors;
    return gem;
}

ItemGold* MakeGold(const GoldDef& def) {
    GameObject* root = MakeRoot("ItemGold", true, def.colliderRadius);
    auto* gold = root->AddComponent<ItemGold>();
    GameObject* model = ChildObject("Model", root);
    model->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    model->AddComponent<RotateItem>()->rotateAmount = def.rotateAmount;
    // The cylinder is flattened to 0.12 along its own axis and then tipped 90 degrees about x, so
    // the coin stands on its rim instead of lying flat.
    AddMesh(model, "Coin", engine::PrimitiveMesh::Cylinder, kGold, Vector3(0.0f), Vector3(0.7f, 0.12f, 0.7f),
            Vector3(90, 0, 0));
    gold->model = model;
    gold->itemCollider = root->GetComponent<engine::SphereCollider>();
    gold->goldAmout = def.goldAmout;
    return gold;
}

// Has no collider, unlike the gem and the gold, and carries distanceCollect instead. The spin is
// fixed here, since HeartDef has no value for it.
ItemHeart* MakeHeart(const HeartDef& def) {
    GameObject* root = MakeRoot("ItemHeart", false, 0);
    auto* heart = root->AddComponent<ItemHeart>();
    GameObject* model = ChildObject("Model", root);
    model->transform()->SetLocalPosition(Vector3(0, 0.8f, 0));
    model->AddComponent<RotateItem>()->rotateAmount = 3;
    AddMesh(model, "Left", engine::PrimitiveMesh::Sphere, kHeart, Vector3(-0.25f, 0.15f, 0), Vector3(0.6f));
    AddMesh(model, "Right", engine::PrimitiveMesh::Sphere, kHeart, Vector3(0.25f, 0.15f, 0), Vector3(0.6f));
    // Turned 180 degrees about z so that the cone's point faces down, below the two spheres that
    // form the lobes.
    AddMesh(model, "Tip", engine::PrimitiveMesh::Cone, kHeart, Vector3(0, -0.25f, 0), Vector3(0.95f, 0.6f, 0.5f),
            Vector3(0, 0, 180));
    heart->model = model;
    heart->amountHP = def.amountHP;
    heart->spawnChange = def.spawnChange;
    heart->delayCheckSpawn = def.delayCheckSpawn;
    heart->distanceCollect = def.distanceCollect;
    return heart;
}

ItemChest* MakeChest(const ChestDef& def) {
    GameObject* root = MakeRoot("ItemChest", false, 0);
    auto* chest = root->AddComponent<ItemChest>();
    GameObject* model = ChildObject("Model", root);
    model->AddComponent<RotateItem>()->rotateAmount = def.rotateAmount;
    AddMesh(model, "Box", engine::PrimitiveMesh::Cube, kChestWood, Vector3(0, 0.5f, 0), Vector3(1.4f, 1.0f, 1.0f));
    // Slightly larger than the box, 1.45 against 1.4 and 1.05 against 1.0, so it stands out by
    // 0.025 on each side. At equal sizes the faces would coincide and flicker.
    AddMesh(model, "Band", engine::PrimitiveMesh::Cube, kGold, Vector3(0, 0.55f, 0), Vector3(1.45f, 0.15f, 1.05f));
    // The box is 1.0 deep, so its front face is at z 0.5. Centred there with a depth of 0.1, the
    // lock sticks out by 0.05.
    AddMesh(model, "Lock", engine::PrimitiveMesh::Cube, kGold, Vector3(0, 0.6f, 0.5f), Vector3(0.25f, 0.3f, 0.1f));
    // A sibling of the model and not its child, so it does not turn with the chest and can be
    // moved or hidden separately.
    GameObject* parachute = ChildObject("Parachute", root);
    parachute->transform()->SetLocalPosition(Vector3(0, 3.2f, 0));
    AddMesh(parachute, "Canopy", engine::PrimitiveMesh::Sphere, kParachute, Vector3(0.0f), Vector3(3.0f, 1.2f, 3.0f));
    // Flipped so the point is at the bottom. For a cone one unit tall, the centre lies at 3.2 -
    // 1.3 = 1.9 and the point 1.1 lower at 0.8, just inside the chest, whose top is at 1.0.
    AddMesh(parachute, "Cords", engine::PrimitiveMesh::Cone, kParachute, Vector3(0, -1.3f, 0),
            Vector3(2.2f, 2.2f, 2.2f), Vector3(0, 0, 180))
        ->castShadows = false;
    GameObject* smoke = ChildObject("Smoke", root);
    auto* ps = smoke->AddComponent<engine::ParticleSystem>();
    SetUpBurst(ps, kSmoke, 24, 0.8f, 3.0f, 0.9f);
    chest->model = model;
    chest->parachute = parachute->transform();
    chest->smokeEff = ps;
    chest->delayCheckSpawn = def.delayCheckSpawn;
    chest->lifeTime = def.lifeTime;
    chest->dropTime = def.dropTime;
    chest->distanceCollect = def.distanceCollect;
    return chest;
}

}  // namespace

// Creates the templates but no pools. The sizes travel with the templates, so that WarmItemPools
// needs nothing but this result.
ItemTemplates MakeItemTemplates(const ItemsDef& def) {
    engine::LayerMask::SetLayerName(kLayerCollect, "Collect");
    ItemTemplates t;
    t.gem = MakeGem(def.gem);
    t.gold = MakeGold(def.gold);
    t.heart = MakeHeart(def.heart);
    t.chest = MakeChest(def.chest);
    t.gemPool = def.gem.poolSize;
    t.goldPool = def.gold.poolSize;
    t.heartPool = def.heart.poolSize;
    t.chestPool = def.chest.poolSize;
    return t;
}

// Fills each pool up to its authored size before a run needs the items. A null template is
// skipped, so a partly filled ItemTemplates is accepted.
void WarmItemPools(const ItemTemplates& items) {
    if (items.gem) items.gem->InitPool<ItemExp>(items.gemPool);
    if (items.gold) items.gold->InitPool<ItemGold>(items.goldPool);
    if (items.heart) items.heart->InitPool<ItemHeart>(items.heartPool);
    if (items.chest) items.chest->InitPool<ItemChest>(items.chestPool);
}
