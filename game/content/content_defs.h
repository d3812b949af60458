#pragma once
// The authored game data (assets/*.json) as plain records. The asset loader fills
// and checks them (asset_loader.h); the scene builders turn them into templates
// and data assets. References between files stay names here, already checked to
// resolve, so a builder can look them up with the Find helpers.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/content/audio_defs.h"
#include "game/content/presentation_defs.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/player/character_stat.h"
#include "game/player/hero_stat_data.h"

// The primitive meshes a model is built from.
enum class MeshKind { capsule, sphere, cube, cone, cylinder };
const char* MeshKindName(MeshKind kind);
bool MeshKindFromName(const std::string& name, MeshKind& out);

// One primitive of a model: body or optional piece (pieces carry a name, for the level looks).
struct ModelPartDef {
    std::string name;
    MeshKind mesh = MeshKind::cube;
    engine::Color color = engine::Color::White();
    engine::Vector3 size{1.0f};    // full extent in world units at scale 1
    engine::Vector3 offset{0.0f};  // from the unit's ground position
};

struct ModelDef {
    ModelPartDef body;
    std::vector<ModelPartDef> pieces;

    const ModelPartDef* FindPiece(const std::string& name) const;
};

// One hero (HeroStatData's authored half). characterData's parallel arrays are filled;
// abilityStatType stays empty until a buff is computed.
struct HeroDef {
    int id = 0;
    std::string heroName;     // part of stored keys: plain ASCII, never renamed
    std::string displayName;  // shown in the hero view; may be Chinese
    CharacterStat baseStat;
    CharacterBaseStat characterData;
    TypeUnlock typeUnlock = TypeUnlock::free;
    int coinUnlock = 0;
    int maxAdsUnlock = 0;
    ModelDef look;
};

const char* CrowdControllName(CrowdControll kind);
bool CrowdControllFromName(const std::string& name, CrowdControll& out);

// The look of an enemy at one level (index = level − 1).
struct EnemyLevelDetailDef {
    float scaleValue = 1;               // model scale and collider radius
    std::vector<std::string> levelObj;  // names of the template's pieces shown at that level
};

struct EnemyTemplateDef {
    std::string name;
    ModelDef look;
    float speed = 0;
    float spawnGoldChange = 0;  // 0..1: chance a death drops gold instead of gems
    float colliderRadius = 0.5f;
    float mass = 1;
    std::vector<EnemyLevelDetailDef> levelObjDetail;
    bool hasHpBar = false;
    std::string attack;  // an attack asset's name; empty for none
};

// One attack kind of an attack asset (SkillBulletWave).
struct SkillBulletWaveDef {
    std::string bulletUnitTemplate;  // an attack template's name
    int level = 1;                   // row of the asset's dmgLevel
    float offsetStartTime = 0;
    float spawnRate = 0;
    CrowdControll crowdControllType = CrowdControll::NONE;
};

// An enemy's area attacks (EnemySkillWave).
struct AttackAssetDef {
    std::string name;
    std::vector<float> dmgLevel;
    std::vector<SkillBulletWaveDef> enemySkillWaves;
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
    std::string name;
    float prepareTime = 2;
    ModelPartDef warningEff;  // the marker on the ground before the strike
    EnemyBulletDef bullet;
};

struct EnemyWaveDef {
    std::string enemyTemplate;
    int level = 1;  // 1..6; 6 is the boss
    float startTime = 0;
    float duration = 0;
    float spawnRate = 0;
};

// The wave timeline (EnemyWaveData).
struct WaveDataDef {
    int bossTime = 150;
    int totalTime = 305;
    std::vector<float> hpLevel;
    std::vector<float> dmgLevel;
    std::vector<int> expPerLevel;
    std::vector<float> speedPerLevel;  // −1 keeps the template's speed
    std::vector<EnemyWaveDef> enemyWaves;
};

struct GroundMaterialDef {
    std::string name;
    engine::Color color;
};

struct ChapterDef {
    std::vector<float> enemyStatMultiply;  // index = chapter − 1
    std::vector<GroundMaterialDef> bgs;    // index = chapter mod 5
};

struct LevelUpDef {
    float baseLevel = 6;
};

// One stat button of the main menu's upgrade panel.
struct MenuUpgradeDef {
    CharacterStatType characterStatType = CharacterStatType::DAMAGE_MULTI;
    float IncreaseAmount = 0;
    int priceBaseUpgGold = 0;
    int priceIncreaseUpgGold = 0;
};

struct GameDataDef {
    CharacterStat menuDeafaultStat;  // the MENU upgrade family's starting values
    CharacterStat shopDeafaultStat;  // the SHOP_HERO family's
    std::vector<MenuUpgradeDef> menuUpgrades;
    // Skill template names; "" in skillByChappter is a chapter that unlocks nothing.
    std::vector<std::string> firstSessionSkill;
    std::vector<std::string> activeSkills;
    std::vector<std::string> passiveSkills;
    std::vector<std::string> skillByChappter;
};

struct GameContent {
    std::vector<HeroDef> heroes;  // index = id
    std::vector<EnemyTemplateDef> enemies;
    std::vector<AttackAssetDef> attackAssets;
    std::vector<AttackTemplateDef> attackTemplates;
    WaveDataDef waves;
    ChapterDef chapters;
    LevelUpDef levelUp;
    GameDataDef gameData;
    PresentationDefs presentation;
    AudioDefs audio;

    const EnemyTemplateDef* FindEnemy(const std::string& name) const;
    const AttackAssetDef* FindAttackAsset(const std::string& name) const;
    const AttackTemplateDef* FindAttackTemplate(const std::string& name) const;
};
