#pragma once
// Builders of the unit templates: the object trees that pools copy, made from the
// authored records (content_defs.h). The content builder passes the loaded records;
// tests fill them by hand.
#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "game/content/content_defs.h"
#include "game/content/presentation_defs.h"

struct EffectTemplates;
struct ItemTemplates;
struct RuntimeContent;

// An enemy with its model, its physics proxy and its level looks. `attacks` is the
// asset the record's attack names (none: the enemy never attacks); hpBar is the bar's
// look when the record has one; `items` gives the gems and gold it drops (none: it drops nothing).
EnemyUnit* MakeEnemyTemplate(const EnemyTemplateDef& def, const EffectTemplates& fx, EnemySkillWave* attacks = nullptr,
                             const HpBarDefs& hpBar = {}, const ItemTemplates* items = nullptr);
// An enemy's area attack: a warning on the ground, then a lightning strike aimed at the hero.
EnemyBulletUnit* MakeAttackTemplate(const AttackTemplateDef& def);
// A hero's model, with the animator its walk drives.
engine::GameObject* MakeHeroModelTemplate(const std::string& name, const ModelDef& look);
// A copy of hero heroId's model under parent, at its origin and active: the one look
// a hero has, in the collection and in a run. Null when the content has no such hero.
engine::GameObject* CopyHeroModel(const RuntimeContent& content, std::size_t heroId, engine::Transform* parent);
