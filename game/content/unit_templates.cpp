#include "game/content/unit_templates.h"

#include "engine/animation/animator.h"
#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/content/effect_templates.h"
#include "game/content/object_builder.h"
#include "game/content/presentation_setup.h"
#include "game/presentation/ui_hp_progress.h"
#include "game/content/runtime_content.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_unit.h"
#include "game/skills/bullet_skill5_lightning_strike.h"

using engine::GameObject;
using engine::Vector3;

namespace {

engine::ParticleSystem* AddFlash(GameObject* go, engine::Color color, int count, float lifetime, float radius) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    SetUpBurst(ps, color, count, lifetime, 1.0f, 0.6f);
    ps->shape.shapeType = engine::ParticleShapeType::Circle;
    ps->shape.radius = radius;
    return ps;
}

}  // namespace

void AddShapes(GameObject* parent, const std::vector<ShapeSpec>& shapes, std::vector<GameObject*>* made) {
    for (const ShapeSpec& s : shapes) {
        GameObject* go = ChildObject(s.name, parent);
        go->transform()->SetLocalPosition(s.offset);
        go->transform()->SetLocalScale(s.size);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = s.mesh;
        r->color = s.color;
        if (made) made->push_back(go);
    }
}

EnemyUnit* MakeEnemyTemplate(const EnemyTemplateSpec& spec, const EffectTemplates& fx) {
    GameObject* root = engine::CreateTemplate(spec.name);
    GameObject* model = ChildObject("Model", root);
    AddShapes(model, spec.body);
    std::vector<GameObject*> pieces;
    AddShapes(model, spec.pieces, &pieces);

    GameObject* proxy = ChildObject("Phys", root);
    proxy->layer = kLayerEnemy;
    proxy->tag = "Enemy";
    auto* rb = proxy->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(spec.mass);
    rb->SetFreezeRotation(true);
    auto* collider = proxy->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(spec.colliderRadius);
    collider->SetEnabled(false);  // switched on one physics step after spawning

    auto* phys = root->AddComponent<Fake2dPhysUnit>();
    phys->mainObj = model->transform();
    phys->obj2d = proxy->transform();
    phys->rb2Dprojector = rb;

    auto* enemy = root->AddComponent<EnemyUnit>();
    enemy->physUnit = phys;
    enemy->speed = spec.speed;
    enemy->spawnGoldChange = spec.spawnGoldChange;
    enemy->destroyFx = fx.enemyDeath;
    enemy->hitFx = fx.enemyHit;
    enemy->stunFx = fx.enemyStun;
    enemy->enemyCollider = collider;
    enemy->enemySkills = spec.attacks;
    for (GameObject* p : pieces) enemy->allObjectEquip.emplace_back(p);
    if (spec.hasHpBar) enemy->enemyHPBar = MakeHpBar("HpBar", root, model->transform(), spec.hpBar);
    for (const EnemyLevelLookSpec& look : spec.levels) {
        EnemyLevelDetail detail;
        detail.scaleValue = look.scaleValue;
        for (const std::string& name : look.pieces) {
            for (GameObject* p : pieces)
                if (p->name == name) detail.levelObj.emplace_back(p);
        }
        enemy->levelObjDetail.push_back(std::move(detail));
    }
    return enemy;
}

EnemyBulletUnit* MakeAttackTemplate(const AttackTemplateSpec& spec) {
    GameObject* root = engine::CreateTemplate(spec.name);
    auto* attack = root->AddComponent<EnemyBulletUnit>();
    attack->prepareTime = spec.prepareTime;

    GameObject* strike = ChildObject("Strike", root);
    GameObject* model = ChildObject("Model", strike);
    GameObject* flat = ChildObject("Flat", strike);
    auto* phys = strike->AddComponent<Fake2dPhysUnit>();
    phys->mainObj = model->transform();
    phys->obj2d = flat->transform();

    GameObject* marker = ChildObject("Warning", model);
    attack->warningEff = AddFlash(marker, spec.warningColor, 24, spec.prepareTime, spec.aoeRange);
    GameObject* ring = ChildObject("Ring", marker);
    ring->transform()->SetLocalScale(Vector3(spec.aoeRange * 2.0f, 0.02f, spec.aoeRange * 2.0f));
    auto* r = ring->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::PrimitiveMesh::Cylinder;
    r->color = engine::Color{spec.warningColor.r, spec.warningColor.g, spec.warningColor.b, 0.45f};
    r->castShadows = false;

    auto* bolt = strike->AddComponent<BulletSkill5LightningStrike>();
    bolt->physUnit = phys;
    bolt->strikeDownTime = spec.strikeDownTime;
    bolt->aoeRange = spec.aoeRange;
    bolt->targetLayerMask = 1 << kLayerPlayer;
    GameObject* flash = ChildObject("Bolt", model);
    bolt->explodingEff = AddFlash(flash, spec.strikeColor, 40, 0.4f, spec.aoeRange * 0.5f);
    attack->bullet = bolt;
    return attack;
}

GameObject* MakeHeroModelTemplate(const HeroModelSpec& spec) {
    GameObject* root = engine::CreateTemplate(spec.name);
    root->AddComponent<engine::Animator>()->AddParameter("Walk", engine::AnimatorControllerParameterType::Float);
    AddShapes(root, spec.shapes);
    return root;
}
