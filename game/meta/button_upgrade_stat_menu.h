#pragma once
// ButtonUpgradeStatMenu: one permanent stat upgrade on the main menu. A level is bought with
// gold at a price that grows by a fixed step per level; when the gold is short the same tap
// asks the ad gate, where one held ticket or a watched video pays for the level. The level
// is stored under "MainMenu_LevelMulti_{STAT}" and its bonus (IncreaseAmount × level) is
// written whole into the menu's stat family, which the next run adds in. At a top level
// (maxLevel > 0) the button shows its max state and a tap takes nothing.
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/meta/menu_upgrade_data.h"
#include "game/persistence/resources_data_controller.h"
#include "game/player/global_stat_data.h"
#include "game/services/rewarded_position_type.h"

class ButtonUpgradeStatMenu : public engine::Behaviour {
public:
    static constexpr const char* LEVEL_MULTI = "MainMenu_LevelMulti_";
    static constexpr const char* MAX_TEXT = "MAX";

    CharacterStatType characterStatType = CharacterStatType::DAMAGE_MULTI;
    float IncreaseAmount = 0;
    int priceBaseUpgGold = 0;
    int priceIncreaseUpgGold = 0;
    int maxLevel = 0;  // 0: no top level

    engine::Ref<engine::Text> textLvMulti;
    engine::Ref<engine::Text> textMultiAmout;
    engine::Ref<engine::Text> textPriceMulti;
    engine::Ref<engine::GameObject> coin;    // the gold price
    engine::Ref<engine::GameObject> reward;  // holds the ticket and video icons
    engine::Ref<engine::GameObject> ticket;
    engine::Ref<engine::GameObject> video;
    engine::Ref<engine::GameObject> maxState;  // shown instead of any price at the top level
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;  // tinted by affordability
    engine::Color affordableColor{0.16f, 0.62f, 0.56f, 1.0f};
    engine::Color shortColor{0.24f, 0.27f, 0.35f, 1.0f};
    engine::Color maxColor{0.55f, 0.45f, 0.15f, 1.0f};
    engine::UiEvent<> onFinishUpgrade;
    bool availablePurchase = false;
    engine::Ref<GlobalStatData> mainMenuStatData;  // the game-data service's menu family, set by the builder

    void Configure(const MenuUpgradeDef& def);

    static std::string LevelKey(CharacterStatType type);
    int LevelGoldMulti() const;
    void SetLevelGoldMulti(int level);
    int Price() const { return MenuUpgradePrice(priceBaseUpgGold, priceIncreaseUpgGold, LevelGoldMulti()); }
    // Also at the largest level an int stores, which one more would wrap.
    bool AtMaxLevel() const {
        const int level = LevelGoldMulti();
        return (maxLevel > 0 && level >= maxLevel) || level == std::numeric_limits<int>::max();
    }

    // The tap: gold first, else the ad gate; nothing at the top level.
    void UpgradeGlobalStatMulti();
    void CheckPurchaseStatus();
    RewardedPositionType GetRewardPositionLog() const;
    // Level and bonus texts for the stored level, then the purchase status.
    void Refresh();

    void Awake() override;
    // Shown, the button also follows both balances, so a gift or a reward elsewhere updates it.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GainLevel();
    void StopListening();
    ResourcesDataController::ChangeEvent::Token goldToken_ = 0;
    ResourcesDataController::ChangeEvent::Token ticketToken_ = 0;
    bool listening_ = false;
};

// The autoplayer's rule between runs: of the shown upgrade buttons whose next level the
// gold pays for, the cheapest (the first listed on a tie); null when none is affordable.
// Pressing its `button` buys the level.
ButtonUpgradeStatMenu* CheapestAffordableUpgrade();
// Buys that level at once; false when none is affordable.
bool BuyCheapestAffordableUpgrade();
