/*
 * Turns the checked authored data into the live objects a run uses, and sets up the projectile
 * layer's collisions. Data assets are copied into the result, and names in those copies are
 * swapped for pointers to templates built just before. That fixes the order: attack templates,
 * then the attack assets that use them, then enemies, which also need effects and items, then the
 * waves that name the enemies. Effects come first because the skills need them as well.
 */
#include "game/content/runtime_content.h"

#include <map>

#include "engine/log/log.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "game/choice/level_up_data.h"
#include "game/content/content_defs.h"
#include "game/content/pointer_canvas.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_unit.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/pickups/ui_pointer_arrow_item.h"
#include "game/player/hero_stat_data.h"

namespace {

// The run's copy of a loaded data asset, kept alive by the content.
template <class T>
T* Own(RuntimeContent& rc, const T& loaded) {
    // Links are written into this copy, so the const source stays as loaded. The raw pointer stays
    // valid when the vector grows, since only the unique_ptr moves, not the asset.
    auto made = std::make_unique<T>(loaded);
    T* raw = made.get();
    rc.owned.push_back(std::move(made));
    return raw;
}

}  // namespace

void SetUpPhysicsLayers() {
    engine::LayerMask::SetLayerName(kLayerPlayer, "Player");
    engine::LayerMask::SetLayerName(kLayerEnemy, "Enemy");
    engine::LayerMask::SetLayerName(kLayerProjectile, "Projectile");
    // Projectiles only query; they never push anything.
    for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer)
        engine::Physics2D::IgnoreLayerCollision(kLayerProjectile, layer, true);
}

RuntimeContent MakeRuntimeContent(const GameContent& content) {
    RuntimeContent rc;
    rc.effects = MakeEffectTemplates();

    // Both hero lists are filled in the same pass, so one index reaches a hero's data and its
    // model.
    for (const HeroDef& h : content.heroes) {
        auto* hero = Own(rc, h.data);
        engine::GameObject* tmpl = MakeHeroModelTemplate("Hero " + h.data.heroName, h.look);
        hero->HeroTemplate = tmpl;
        rc.heroes.push_back(hero);
        rc.heroModels.emplace_back(tmpl);
    }

    // Names are resolved through maps filled beforehand. Indexing with an unknown name gives a
    // null pointer, so every name used must be defined in the content.
    std::map<std::string, EnemyBulletUnit*> attackTemplates;
    for (const AttackTemplateDef& a : content.attackTemplates) attackTemplates[a.name] = MakeAttackTemplate(a);
    std::map<std::string, EnemySkillWave*> attackAssets;
    for (const EnemySkillWave& a : content.attackAssets) {
        auto* asset = Own(rc, a);
        for (SkillBulletWave& w : asset->enemySkillWaves) {
            w.bulletUnitTemplate = attackTemplates[w.bulletUnitTemplateName];
        }
        attackAssets[a.name] = asset;
    }

    rc.items = MakeItemTemplates(content.items);
    rc.pointerArrow = MakePointerArrowTemplate();
    std::map<std::string, EnemyUnit*> enemyTemplates;
    for (const EnemyTemplateDef& e : content.enemies) {
        // An empty attack name means an enemy without an attack asset.
        EnemySkillWave* attacks = e.attack.empty() ? nullptr : attackAssets[e.attack];
        enemyTemplates[e.name] =
            MakeEnemyTemplate(e, rc.effects, attacks, content.presentation.enemyHpBar, &rc.items);
    }

    auto* waves = Own(rc, content.waves);
    waves->name = "Waves";
    for (EnemyWave& w : waves->enemyWaves) w.enemyTemplate = enemyTemplates[w.enemyTemplateName];
    rc.waves = waves;

    rc.enemyStatMultiply = content.chapters.enemyStatMultiply;
    for (const GroundMaterialDef& g : content.chapters.bgs) {
        // Names and colours are pushed in pairs so that one index fits both lists.
        rc.groundMaterials.push_back(g.name);
        rc.groundColors.push_back(g.color);
    }
    rc.presentation = content.presentation;
    rc.audio = content.audio;
    auto* levelUp = Own(rc, content.levelUp);
    levelUp->name = "LevelUpData";
    rc.levelUp = levelUp;
    rc.skills = MakeSkillTemplates(content.skills, AllSkillKinds(), rc.effects);
    rc.menuDefaultStat = content.gameData.menuDeafaultStat;
    rc.shopDefaultStat = content.gameData.shopDeafaultStat;
    rc.goldMultiple = content.gameData.goldMultiple;
    rc.dailyGifts = content.dailyGifts;
    rc.menuUpgrades = content.menuUpgrades;
    RegisterIcons(content.icons);
    return rc;
}
