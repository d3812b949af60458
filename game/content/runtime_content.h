#pragma once
// The authored data made into the objects a run uses: hero assets and models, enemy
// and attack templates, the wave timeline, the chapter table, effects, skills. Made once per
// World from the checked assets; the scenes only point at it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "game/content/audio_defs.h"
#include "game/content/effect_templates.h"
#include "game/content/item_templates.h"
#include "game/content/presentation_defs.h"
#include "game/content/skill_templates.h"
#include "game/meta/resources_item.h"
#include "game/meta/menu_upgrade_data.h"
#include "game/player/character_stat.h"

class EnemyWaveData;
class HeroStatData;
class LevelUpData;
class UIPointerArrowItem;
struct GameContent;

// The flat plane's layers.
inline constexpr int kLayerPlayer = 8;
inline constexpr int kLayerEnemy = 9;
inline constexpr int kLayerProjectile = 10;

struct RuntimeContent {
    std::vector<HeroStatData*> heroes;                        // by hero id
    std::vector<engine::Ref<engine::GameObject>> heroModels;  // model templates, by hero id
    EnemyWaveData* waves = nullptr;
    std::vector<float> enemyStatMultiply;
    LevelUpData* levelUp = nullptr;
    CharacterStat menuDefaultStat;
    CharacterStat shopDefaultStat;
    std::vector<ResourcesItem> dailyGifts;  // days 1..7, then the day-7 bonus
    std::vector<MenuUpgradeDef> menuUpgrades;  // the menu's upgrade buttons, in order
    int goldMultiple = 3;  // the result popups' bonus multiple
    std::vector<std::string> groundMaterials;
    std::vector<engine::Color> groundColors;  // by ground material index
    PresentationDefs presentation;
    AudioDefs audio;
    EffectTemplates effects;
    SkillTemplates skills;  // the skill pool's templates, by name and as listed
    ItemTemplates items;    // gems, gold, hearts and chests
    engine::Ref<UIPointerArrowItem> pointerArrow;  // the HUD's off-screen pointer to a chest
    float heroColliderRadius = 0.6f;
    float heroMass = 4.0f;
    // The data assets above (heroes, timeline, attacks, level-up data) live here.
    std::vector<std::unique_ptr<engine::ScriptableObject>> owned;
};

// Names the layers and sets which of them collide.
void SetUpPhysicsLayers();
// Builds everything from the checked data; call once the World exists.
RuntimeContent MakeRuntimeContent(const GameContent& content);
