#pragma once
// What every kind's builder shares: the skill template carrying the authored values,
// its projectile template, and a projectile value read from the record with its kind's default.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "game/content/object_builder.h"
#include "game/content/runtime_content.h"
#include "game/content/skill_kinds.h"
#include "game/player/fake2d_phys_unit.h"
#include "game/skills/active_skill.h"

// Copies the record's id, texts and eight tables onto the skill.
void ApplyActiveSkillDef(ActiveSkill& skill, const ActiveSkillDef& def);

// A template object named after the record, carrying a skill of class S with its values.
template <class S>
S* MakeSkillTemplate(const ActiveSkillDef& def) {
    engine::GameObject* root = engine::CreateTemplate(def.name);
    S* skill = root->AddComponent<S>();
    ApplyActiveSkillDef(*skill, def);
    return skill;
}

template <class B>
struct BulletParts {
    B* bullet;
    engine::GameObject* root;
    engine::GameObject* model;  // what the player sees; the builder adds the look under it
};

// A projectile template named "<record's name> <part>": the model and the flat proxy its
// hit tests start from, aimed at the enemies' layer. Projectiles only query the plane, so
// the proxy has no body.
template <class B>
BulletParts<B> MakeBullet(const ActiveSkillDef& def, const std::string& part) {
    engine::GameObject* root = engine::CreateTemplate(def.name + " " + part);
    engine::GameObject* model = ChildObject("Model", root);
    engine::GameObject* flat = ChildObject("Flat", root);
    flat->layer = kLayerProjectile;
    auto* phys = root->AddComponent<Fake2dPhysUnit>();
    phys->mainObj = model->transform();
    phys->obj2d = flat->transform();
    B* bullet = root->AddComponent<B>();
    bullet->physUnit = phys;
    bullet->targetLayerMask = 1 << kLayerEnemy;
    return {bullet, root, model};
}

float BulletValue(const ActiveSkillDef& def, const char* name, float fallback);
