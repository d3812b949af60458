/*
 * Makes the four pick-up templates out of primitive meshes and the authored ItemsDef values, and
 * later fills their pools. Each maker follows the same path: a template root on the collect layer,
 * the item component, a Model child with the mesh pieces, then the pointers and values the
 * component needs. Gems and gold get a sphere collider, hearts and chests do not.
 * MakeItemTemplates returns the templates with their pool sizes, and WarmItemPools takes that same
 * struct when the gameplay scene is built.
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

// Shared by the coin and by the chest's band and lock.
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kHeart{0.95f, 0.2f, 0.3f, 1.0f};
constexpr Color kChestWood{0.55f, 0.33f, 0.15f, 1.0f};
constexpr Color kParachute{0.95f, 0.95f, 0.9f, 1.0f};
constexpr Color kSmoke{0.8f, 0.8f, 0.75f, 0.8f};

// The layer is set in both cases; the flag decides only whether there is a collider. Without one
// the radius is ignored, which is why hearts and chests pass 0.
GameObject* MakeRoot(const char* name, bool onCollectLayer, float radius) {
    GameObject* root = engine::CreateTemplate(name);
    root->layer = kLayerCollect;
    if (onCollectLayer) root->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return root;
}

ItemExp* MakeGem(const GemDef& def) {
    GameObject* root = MakeRoot("ItemExp", true, def.colliderRadius);
    auto* gem = root->AddComponent<ItemExp>();
    GameObject* model = ChildObject("Model", root);
    // A cube stood on its corner reads as a gem from the camera's angle.
    gem->meshExp = AddMeshPiece(model, "Gem",
                                {.mesh = engine::PrimitiveMesh::Cube,
                                 .color = def.colors[0],
                                 .offset = Vector3(0, 0.5f, 0),
                                 .size = Vector3(0.45f, 0.45f, 0.45f),
                                 .euler = Vector3(45, 0, 45),
                                 .castShadows = false});
    gem->model = model;
    gem->itemCollider = root->GetComponent<engine::SphereCollider>();
    gem->distanceCollect = def.distanceCollect;
    // The mesh piece above takes colors[0], so the list must not be empty. The whole list goes
    // along because the gem's colour depends on its amount.
    gem->matLevel = def.colors;
    return gem;
}

ItemGold* MakeGold(const GoldDef& def) {
    GameObject* root = MakeRoot("ItemGold", true, def.colliderRadius);
    auto* gold = root->AddComponent<ItemGold>();
    GameObject* model = ChildObject("Model", root);
    model->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    // The spin sits on the model, so the root and its collider do not turn with it.
    model->AddComponent<RotateItem>()->rotateAmount = def.rotateAmount;
    // A thin cylinder lies flat like a plate; the turn of 90 degrees about x stands the coin on
    // its rim.
    AddMeshPiece(model, "Coin",
                 {.mesh = engine::PrimitiveMesh::Cylinder,
                  .color = kGold,
                  .size = Vector3(0.7f, 0.12f, 0.7f),
                  .euler = Vector3(90, 0, 0)});
    gold->model = model;
    gold->itemCollider = root->GetComponent<engine::SphereCollider>();
    // Copies just the GoldValues part of def. GoldDef's own fields, such as poolSize, are left
    // out, and the pointers set above on the component are not touched.
    static_cast<GoldValues&>(*gold) = def;
    return gold;
}

ItemHeart* MakeHeart(const HeartDef& def) {
    GameObject* root = MakeRoot("ItemHeart", false, 0);
    auto* heart = root->AddComponent<ItemHeart>();
    GameObject* model = ChildObject("Model", root);
    model->transform()->SetLocalPosition(Vector3(0, 0.8f, 0));
    model->AddComponent<RotateItem>()->rotateAmount = 3;
    AddMeshPiece(model, "Left",
                 {.mesh = engine::PrimitiveMesh::Sphere,
                  .color = kHeart,
                  .offset = Vector3(-0.25f, 0.15f, 0),
                  .size = Vector3(0.6f)});
    AddMeshPiece(model, "Right",
                 {.mesh = engine::PrimitiveMesh::Sphere,
                  .color = kHeart,
                  .offset = Vector3(0.25f, 0.15f, 0),
                  .size = Vector3(0.6f)});
    // The cone is turned over so that it points down under the two spheres, which completes the
    // heart.
    AddMeshPiece(model, "Tip",
                 {.mesh = engine::PrimitiveMesh::Cone,
                  .color = kHeart,
                  .offset = Vector3(0, -0.25f, 0),
                  .size = Vector3(0.95f, 0.6f, 0.5f),
                  .euler = Vector3(0, 0, 180)});
    heart->model = model;
    static_cast<HeartValues&>(*heart) = def;
    // Copied on its own because HeartDef declares it outside HeartValues, so the assignment above
    // does not carry it.
    heart->distanceCollect = def.distanceCollect;
    return heart;
}

ItemChest* MakeChest(const ChestDef& def) {
    GameObject* root = MakeRoot("ItemChest", false, 0);
    auto* chest = root->AddComponent<ItemChest>();
    GameObject* model = ChildObject("Model", root);
    model->AddComponent<RotateItem>()->rotateAmount = def.rotateAmount;
    AddMeshPiece(model, "Box",
                 {.mesh = engine::PrimitiveMesh::Cube,
                  .color = kChestWood,
                  .offset = Vector3(0, 0.5f, 0),
                  .size = Vector3(1.4f, 1.0f, 1.0f)});
    // Slightly larger than the box, 1.45 against 1.4 and 1.05 against 1.0, so it stands 0.025
    // proud on each side. Equal sizes would put faces in the same plane and make them flicker.
    AddMeshPiece(model, "Band",
                 {.mesh = engine::PrimitiveMesh::Cube,
                  .color = kGold,
                  .offset = Vector3(0, 0.55f, 0),
                  .size = Vector3(1.45f, 0.15f, 1.05f)});
    // Centred on the box's front face at z 0.5 and 0.1 thick, so it reaches 0.55, just past the
    // band's 0.525.
    AddMeshPiece(model, "Lock",
                 {.mesh = engine::PrimitiveMesh::Cube,
                  .color = kGold,
                  .offset = Vector3(0, 0.6f, 0.5f),
                  .size = Vector3(0.25f, 0.3f, 0.1f)});
    // Hung on the root and not on the model, so it does not turn with the chest and can be moved
    // or hidden separately.
    GameObject* parachute = ChildObject("Parachute", root);
    parachute->transform()->SetLocalPosition(Vector3(0, 3.2f, 0));
    AddMeshPiece(parachute, "Canopy",
                 {.mesh = engine::PrimitiveMesh::Sphere, .color = kParachute, .size = Vector3(3.0f, 1.2f, 3.0f)});
    // Turned over, so the tip points down at the box and the wide end meets the canopy.
    AddMeshPiece(parachute, "Cords",
                 {.mesh = engine::PrimitiveMesh::Cone,
                  .color = kParachute,
                  .offset = Vector3(0, -1.3f, 0),
                  .size = Vector3(2.2f, 2.2f, 2.2f),
                  .euler = Vector3(0, 0, 180)})
        ->castShadows = false;
    GameObject* smoke = ChildObject("Smoke", root);
    auto* ps = smoke->AddComponent<engine::ParticleSystem>();
    SetUpBurst(ps, kSmoke, 24, 0.8f, 3.0f, 0.9f);
    chest->model = model;
    chest->parachute = parachute->transform();
    chest->smokeEff = ps;
    static_cast<ChestValues&>(*chest) = def;
    chest->distanceCollect = def.distanceCollect;
    return chest;
}

}  // namespace

// The pool sizes travel with the templates because the pools are filled later, by WarmItemPools,
// which does not see the ItemsDef.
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

// A null template is skipped, so content without items can still build the scene. With the default
// sizes this asks for 600 gems, 40 gold, 4 hearts and 3 chests.
void WarmItemPools(const ItemTemplates& items) {
    if (items.gem) items.gem->InitPool<ItemExp>(items.gemPool);
    if (items.gold) items.gold->InitPool<ItemGold>(items.goldPool);
    if (items.heart) items.heart->InitPool<ItemHeart>(items.heartPool);
    if (items.chest) items.chest->InitPool<ItemChest>(items.chestPool);
}
