#include "game/content/runtime_content.h"

#include <map>

#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "game/choice/level_up_data.h"
#include "game/content/content_defs.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_unit.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/player/hero_stat_data.h"

namespace {

engine::PrimitiveMesh MeshOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::capsule: return engine::PrimitiveMesh::Capsule;
        case MeshKind::sphere: return engine::PrimitiveMesh::Sphere;
        case MeshKind::cube: return engine::PrimitiveMesh::Cube;
        case MeshKind::cone: return engine::PrimitiveMesh::Cone;
        case MeshKind::cylinder: return engine::PrimitiveMesh::Cylinder;
    }
    return engine::PrimitiveMesh::Cube;
}

ShapeSpec ShapeOf(const ModelPartDef& part, const char* fallbackName) {
    ShapeSpec s;
    s.name = part.name.empty() ? fallbackName : part.name;
    s.mesh = MeshOf(part.mesh);
    s.color = part.color;
    s.size = part.size;
    s.offset = part.offset;
    return s;
}

std::vector<ShapeSpec> PiecesOf(const ModelDef& look) {
    std::vector<ShapeSpec> out;
    for (const ModelPartDef& p : look.pieces) out.push_back(ShapeOf(p, "Piece"));
    return out;
}

template <class T>
T* Own(RuntimeContent& rc) {
    auto made = std::make_unique<T>();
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

    for (const HeroDef& h : content.heroes) {
        auto* hero = Own<HeroStatData>(rc);
        hero->name = h.heroName;
        hero->id = h.id;
        hero->heroName = h.heroName;
        hero->baseStat = h.baseStat;
        hero->characterData = h.characterData;
        hero->typeUnlock = h.typeUnlock;
        hero->coinUnlock = h.coinUnlock;
        hero->maxAdsUnlock = h.maxAdsUnlock;
        HeroModelSpec model;
        model.name = "Hero " + h.heroName;
        model.shapes.push_back(ShapeOf(h.look.body, "Body"));
        for (const ShapeSpec& p : PiecesOf(h.look)) model.shapes.push_back(p);
        engine::GameObject* tmpl = MakeHeroModelTemplate(model);
        hero->HeroTemplate = tmpl;
        rc.heroes.push_back(hero);
        rc.heroModels.emplace_back(tmpl);
    }

    std::map<std::string, EnemyBulletUnit*> attackTemplates;
    for (const AttackTemplateDef& a : content.attackTemplates) {
        AttackTemplateSpec spec;
        spec.name = a.name;
        spec.prepareTime = a.prepareTime;
        spec.strikeDownTime = a.bullet.strikeDownTime;
        spec.aoeRange = a.bullet.aoeRange;
        spec.warningColor = a.warningEff.color;
        attackTemplates[a.name] = MakeAttackTemplate(spec);
    }
    std::map<std::string, EnemySkillWave*> attackAssets;
    for (const AttackAssetDef& a : content.attackAssets) {
        auto* asset = Own<EnemySkillWave>(rc);
        asset->name = a.name;
        asset->dmgLevel = a.dmgLevel;
        for (const SkillBulletWaveDef& w : a.enemySkillWaves) {
            SkillBulletWave wave;
            wave.bulletUnitTemplate = attackTemplates[w.bulletUnitTemplate];
            wave.level = w.level;
            wave.offsetStartTime = w.offsetStartTime;
            wave.spawnRate = w.spawnRate;
            wave.crowdControllType = w.crowdControllType;
            asset->enemySkillWaves.push_back(wave);
        }
        attackAssets[a.name] = asset;
    }

    std::map<std::string, EnemyUnit*> enemyTemplates;
    for (const EnemyTemplateDef& e : content.enemies) {
        EnemyTemplateSpec spec;
        spec.name = e.name;
        spec.body.push_back(ShapeOf(e.look.body, "Body"));
        spec.pieces = PiecesOf(e.look);
        for (const EnemyLevelDetailDef& l : e.levelObjDetail) spec.levels.push_back({l.scaleValue, l.levelObj});
        spec.speed = e.speed;
        spec.spawnGoldChange = e.spawnGoldChange;
        spec.colliderRadius = e.colliderRadius;
        spec.mass = e.mass;
        spec.hasHpBar = e.hasHpBar;
        spec.hpBar = content.presentation.enemyHpBar;
        spec.attacks = e.attack.empty() ? nullptr : attackAssets[e.attack];
        enemyTemplates[e.name] = MakeEnemyTemplate(spec, rc.effects);
    }

    auto* waves = Own<EnemyWaveData>(rc);
    waves->name = "Waves";
    const WaveDataDef& w = content.waves;
    waves->bossTime = w.bossTime;
    waves->totalTime = w.totalTime;
    waves->hpLevel = w.hpLevel;
    waves->dmgLevel = w.dmgLevel;
    waves->expPerLevel = w.expPerLevel;
    waves->speedPerLevel = w.speedPerLevel;
    for (const EnemyWaveDef& d : w.enemyWaves) {
        EnemyWave wave;
        wave.enemyTemplate = enemyTemplates[d.enemyTemplate];
        wave.level = d.level;
        wave.startTime = d.startTime;
        wave.duration = d.duration;
        wave.spawnRate = d.spawnRate;
        waves->enemyWaves.push_back(wave);
    }
    rc.waves = waves;

    rc.enemyStatMultiply = content.chapters.enemyStatMultiply;
    for (const GroundMaterialDef& g : content.chapters.bgs) {
        rc.groundMaterials.push_back(g.name);
        rc.groundColors.push_back(g.color);
    }
    rc.presentation = content.presentation;
    rc.audio = content.audio;
    auto* levelUp = Own<LevelUpData>(rc);
    levelUp->name = "LevelUpData";
    levelUp->baseLevel = content.levelUp.baseLevel;
    rc.levelUp = levelUp;
    rc.menuDefaultStat = content.gameData.menuDeafaultStat;
    rc.shopDefaultStat = content.gameData.shopDeafaultStat;
    return rc;
}
