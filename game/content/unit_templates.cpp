/*
 * Assembles the object trees for enemies, area attacks and hero models out of authored records,
 * adding components and linking them to one another by pointer. The enemy and hero builders share
 * AddModel, so a body and its pieces become mesh children the same way in both, while the attack
 * builder composes its look from particle bursts and a flat cylinder. Enemy and attack trees each
 * pair a visible model child with a separate flat child through a Fake2dPhysUnit. CopyHeroModel
 * works at the other end: it instantiates a finished hero model held in the RuntimeContent.
 */
#include "game/content/unit_templates.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/content/effect_templates.h"
#include "game/content/item_templates.h"
#include "game/content/object_builder.h"
#include "game/content/presentation_setup.h"
#include "game/content/runtime_content.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_unit.h"
#include "game/presentation/ui_hp_progress.h"
#include "game/skills/bullet_skill5_lightning_strike.h"
#include "game/presentation/hit_flash.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The strike's flash; the warning's colour is authored, this one is not.
constexpr engine::Color kStrikeColor{0.7f, 0.85f, 1.0f, 1.0f};

// The circle shape is set after SetUpBurst, so the radius passed here is the one that stands.
engine::ParticleSystem* AddFlash(GameObject* go, engine::Color color, int count, float lifetime, float radius) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    SetUpBurst(ps, color, count, lifetime, 1.0f, 0.6f);
    ps->shape.shapeType = engine::ParticleShapeType::Circle;
    ps->shape.radius = radius;
    return ps;
}

GameObject* AddPart(GameObject* parent, const ModelPartDef& part) {
    return AddMeshPiece(parent, part.name,
                        {.mesh = part.mesh, .color = part.color, .offset = part.offset, .size = part.size})
        ->gameObject();
}

// The body, then the pieces in their authored order.
void AddModel(GameObject* parent, const ModelDef& look, std::vector<GameObject*>* pieces = nullptr) {
    AddPart(parent, look.body);
    for (const ModelPartDef& p : look.pieces) {
        GameObject* piece = AddPart(parent, p);
        // Only the pieces are collected, not the body, so level looks and the equipment list built
        // from this vector can't refer to the body.
        if (pieces) pieces->push_back(piece);
    }
}

}  // namespace

EnemyUnit* MakeEnemyTemplate(const EnemyTemplateDef& def, const EffectTemplates& fx, EnemySkillWave* attacks,
                             const HpBarDefs& hpBar, const ItemTemplates* items) {
    GameObject* root = engine::CreateTemplate(def.name);
    GameObject* model = ChildObject("Model", root);
    std::vector<GameObject*> pieces;
    AddModel(model, def.look, &pieces);

    GameObject* proxy = ChildObject("Phys", root);
    proxy->layer = kLayerEnemy;
    proxy->tag = "Enemy";
    auto* rb = proxy->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(def.mass);
    // Contacts would otherwise put spin on the proxy's body.
    rb->SetFreezeRotation(true);
    auto* collider = proxy->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(def.colliderRadius);
    collider->SetEnabled(false);  // switched on one physics step after spawning

    auto* phys = root->AddComponent<Fake2dPhysUnit>();
    phys->mainObj = model->transform();
    phys->obj2d = proxy->transform();
    phys->rb2Dprojector = rb;

    auto* enemy = root->AddComponent<EnemyUnit>();
    enemy->physUnit = phys;
    enemy->speed = def.speed;
    enemy->spawnGoldChange = def.spawnGoldChange;
    enemy->destroyFx = fx.enemyDeath;
    enemy->hitFx = fx.enemyHit;
    enemy->stunFx = fx.enemyStun;
    enemy->enemyCollider = collider;
    enemy->hitFlash = root->AddComponent<HitFlash>();
    enemy->enemySkills = attacks;
    // Without item templates both drop fields keep their defaults.
    if (items) {
        enemy->expItem = items->gem;
        enemy->goldItem = items->gold;
    }
    // Keeps the authored order of the pieces.
    for (GameObject* p : pieces) enemy->allObjectEquip.emplace_back(p);
    if (def.hasHpBar) enemy->enemyHPBar = MakeHpBar("HpBar", root, model->transform(), hpBar);
    // Level looks name their pieces, and each name is resolved here to the objects just built. The
    // search doesn't stop at the first match: with two pieces called "Horn", a look listing "Horn"
    // gets both. A name that matches no piece adds nothing and reports nothing, and the level
    // detail is still appended, so its index matches the record's.
    for (const EnemyLevelDetailDef& look : def.levelObjDetail) {
        EnemyLevelDetail detail;
        detail.scaleValue = look.scaleValue;
        for (const std::string& name : look.levelObj) {
            for (GameObject* p : pieces)
                if (p->name == name) detail.levelObj.emplace_back(p);
        }
        enemy->levelObjDetail.push_back(std::move(detail));
    }
    return enemy;
}

EnemyBulletUnit* MakeAttackTemplate(const AttackTemplateDef& def) {
    GameObject* root = engine::CreateTemplate(def.name);
    auto* attack = root->AddComponent<EnemyBulletUnit>();
    attack->prepareTime = def.prepareTime;

    GameObject* strike = ChildObject("Strike", root);
    GameObject* model = ChildObject("Model", strike);
    GameObject* flat = ChildObject("Flat", strike);
    auto* phys = strike->AddComponent<Fake2dPhysUnit>();
    phys->mainObj = model->transform();
    phys->obj2d = flat->transform();

    const float range = def.bullet.aoeRange;
    const engine::Color warning = def.warningEff.color;
    GameObject* marker = ChildObject("Warning", model);
    // The particles live for prepareTime, the same value the attack itself gets as its preparation
    // time, so a longer preparation also gives a longer-lasting warning.
    attack->warningEff = AddFlash(marker, warning, 24, def.prepareTime, range);
    // The range is a radius, so the ring is twice as wide: a range of 1.5 gives a size of 3 by
    // 0.02 by 3. It takes the warning's red, green and blue but its own alpha of 0.45, so the
    // authored alpha has no effect on it.
    AddMeshPiece(marker, "Ring",
                 {.mesh = engine::PrimitiveMesh::Cylinder,
                  .color = engine::Color{warning.r, warning.g, warning.b, 0.45f},
                  .size = Vector3(range * 2.0f, 0.02f, range * 2.0f),
                  .castShadows = false});

    auto* bolt = strike->AddComponent<BulletSkill5LightningStrike>();
    bolt->physUnit = phys;
    bolt->strikeDownTime = def.bullet.strikeDownTime;
    bolt->aoeRange = range;
    // A layer is a number but the mask wants one bit per layer: layer 3, for instance, would
    // become 8.
    bolt->targetLayerMask = 1 << kLayerPlayer;
    GameObject* flash = ChildObject("Bolt", model);
    // The flash spreads over half the strike's range, so a range of 3 flashes within 1.5.
    bolt->explodingEff = AddFlash(flash, kStrikeColor, 40, 0.4f, range * 0.5f);
    attack->bullet = bolt;
    return attack;
}

GameObject* MakeHeroModelTemplate(const std::string& name, const ModelDef& look) {
    GameObject* root = engine::CreateTemplate(name);
    root->AddComponent<engine::Animator>()->AddParameter("Walk", engine::AnimatorControllerParameterType::Float);
    AddModel(root, look);
    return root;
}

GameObject* CopyHeroModel(const RuntimeContent& content, std::size_t heroId, engine::Transform* parent) {
    // The hero id is an index into heroModels; an id past the end and an empty slot both give
    // null, and callers must check for it.
    if (heroId >= content.heroModels.size() || !content.heroModels[heroId]) return nullptr;
    GameObject* model = engine::Instantiate(*content.heroModels[heroId]);
    if (!model) return nullptr;
    model->transform()->SetParent(parent, false);
    model->transform()->SetLocalPosition(Vector3(0.0f));
    // Activated last, once parented and placed, so whatever runs on activation finds the model
    // where it belongs. Rotation and scale aren't reset here.
    model->SetActive(true);
    return model;
}
