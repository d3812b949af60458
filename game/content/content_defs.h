#pragma once
// The authored game data (assets/*.json), one record per concept. Where the game has
// a data asset for a concept (the wave timeline, an attack asset, a hero, the level-up
// data), that asset is the record and the loader fills it. The Defs below are the
// rest: what the template builders (unit_templates.h) make object trees from, and the
// tables the scenes take over. References between files stay names here, already
// checked to resolve; MakeRuntimeContent (runtime_content.h) turns them into handles.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "game/choice/level_up_data.h"
#include "game/content/audio_defs.h"
#include "game/content/icon_defs.h"
#include "game/content/item_defs.h"
#include "game/content/presentation_defs.h"
#include "game/content/skill_kinds.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/meta/resources_item.h"
#include "game/meta/menu_upgrade_data.h"
#include "game/player/character_stat.h"
#include "game/player/hero_stat_data.h"

// One primitive of a model: the body or an optional piece (pieces carry their own
// names, for the level looks). The defaults are a hand-made model's; the loader
// requires every field but the offset.
struct ModelPartDef {
    std::string name = "Body";
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Capsule;
    engine::Color color = engine::Color::White();
    engine::Vector3 size{1.0f};    // full extent in world units at scale 1
    engine::Vector3 offset{0.0f};  // from the unit's ground position
};

struct ModelDef {
    ModelPartDef body;
    std::vector<ModelPartDef> pieces;

    const ModelPartDef* FindPiece(const std::string& name) const;
};

// One hero: its data asset (HeroTemplate is left empty until the model is built), the
// name the hero view shows and the model.
struct HeroDef {
    HeroStatData data;        // heroName is part of stored keys: plain ASCII, never renamed
    std::string displayName;  // may be Chinese
    ModelDef look;
};

// The look of an enemy at one level (index = level − 1).
struct EnemyLevelDetailDef {
    float scaleValue = 1;               // model scale and collider radius
    std::vector<std::string> levelObj;  // names of the template's pieces shown at that level
};

// An enemy template (EnemyUnit). The defaults are a hand-made template's; the loader
// requires every field but hasHpBar and attack.
struct EnemyTemplateDef {
    std::string name = "Enemy";
    ModelDef look;
    float speed = 3;
    float spawnGoldChange = 0;  // 0..1: chance a death drops gold instead of gems
    float colliderRadius = 0.5f;
    float mass = 1;
    std::vector<EnemyLevelDetailDef> levelObjDetail;
    bool hasHpBar = false;
    std::string attack;  // an attack asset's name; empty for none
};

// The projectile an area attack fires.
struct EnemyBulletDef {
    std::string kind = "lightning_strike";
    float strikeDownTime = 0.2f;  // the bolt's fall before it hits
    float aoeRange = 1;
    float dmg = 0;  // replaced by the attack asset's damage when launched
};

// An enemy area attack template (EnemyBulletUnit).
struct AttackTemplateDef {
    std::string name = "Attack";
    float prepareTime = 2;
    // The marker on the ground before the strike: its colour tints a ring of the strike's size.
    ModelPartDef warningEff{.name = "Warning",
                            .mesh = engine::PrimitiveMesh::Cylinder,
                            .color = {1.0f, 0.3f, 0.2f, 1.0f}};
    EnemyBulletDef bullet;
};

struct GroundMaterialDef {
    std::string name;
    engine::Color color;
};

struct ChapterDef {
    std::vector<float> enemyStatMultiply;  // index = chapter − 1
    std::vector<GroundMaterialDef> bgs;    // index = chapter mod 5
};

struct GameDataDef {
    CharacterStat menuDeafaultStat;  // the MENU upgrade family's starting values
    CharacterStat shopDeafaultStat;  // the SHOP_HERO family's
    int goldMultiple = 3;  // the result popups' bonus: the run's gold times this for a video
};

// assets/skills.json: the skill templates and the lists of the skill pool, which name them.
struct SkillsDef {
    std::vector<ActiveSkillDef> actives;
    std::vector<PassiveSkillDef> passives;
    // Template names; "" in skillByChappter is a chapter that unlocks nothing. A skill
    // whose kind is not built into the game is left out of the templates and the lists.
    std::vector<std::string> firstSessionSkill;
    std::vector<std::string> activeSkills;
    std::vector<std::string> passiveSkills;
    std::vector<std::string> skillByChappter;  // entry k unlocks at chapter k + 2

    const ActiveSkillDef* FindActive(const std::string& name) const;
    const PassiveSkillDef* FindPassive(const std::string& name) const;
};

struct GameContent {
    std::vector<HeroDef> heroes;  // index = id
    std::vector<EnemyTemplateDef> enemies;
    std::vector<EnemySkillWave> attackAssets;
    std::vector<AttackTemplateDef> attackTemplates;
    EnemyWaveData waves;
    ChapterDef chapters;
    LevelUpData levelUp;
    GameDataDef gameData;
    std::vector<MenuUpgradeDef> menuUpgrades;  // upgrades.json
    SkillsDef skills;
    PresentationDefs presentation;
    AudioDefs audio;
    IconSetDef icons;
    std::vector<ResourcesItem> dailyGifts;  // days 1..7, then the day-7 bonus
    ItemsDef items;                         // items.json

    const EnemyTemplateDef* FindEnemy(const std::string& name) const;
    const EnemySkillWave* FindAttackAsset(const std::string& name) const;
    const AttackTemplateDef* FindAttackTemplate(const std::string& name) const;
};
