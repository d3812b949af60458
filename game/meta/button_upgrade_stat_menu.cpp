/*
 * Sells stat levels for gold or a reward and keeps the button's look in step with both balances. A
 * tap enters UpgradeGlobalStatMulti, and both ways of paying end in GainLevel, which stores the
 * level, writes the bonus and redraws through Refresh. The level is read from SDKPlayerPrefs at
 * each use, so price, top-level check and texts share one source. The stat type is part of the
 * storage key, so Configure has to run before the level is read.
 */
#include "game/meta/button_upgrade_stat_menu.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object_api.h"
#include "game/persistence/resources_data_controller.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/services/ads_controller.h"

namespace {

// "+{0}%" with the percentage taken to the nearest whole number, ties to even (nearbyint in
// the default rounding mode); adding 0 turns -0 into 0. Worked in float, as the stat is kept,
// so 2.5 % (0.025 × 100) is a true half and shows 2.
std::string BonusText(float fraction) {
    const float percent = fraction * 100.0f;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "+%.0f%%", std::nearbyint(static_cast<double>(percent)) + 0.0);
    return buffer;
}

std::string LevelText(int level) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "等级.%d", level);
    return buffer;
}

}  // namespace

void ButtonUpgradeStatMenu::Configure(const MenuUpgradeDef& def) {
    characterStatType = def.characterStatType;
    IncreaseAmount = def.IncreaseAmount;
    priceBaseUpgGold = def.priceBaseUpgGold;
    priceIncreaseUpgGold = def.priceIncreaseUpgGold;
    maxLevel = def.maxLevel;
}

// The type's name is part of the saved key, so renaming a stat would cut players off from their
// stored levels.
std::string ButtonUpgradeStatMenu::LevelKey(CharacterStatType type) {
    return std::string(LEVEL_MULTI) + CharacterStatTypeName(type);
}

int ButtonUpgradeStatMenu::LevelGoldMulti() const {
    const int level = SDKPlayerPrefs::GetInt(LevelKey(characterStatType), 0);
    // A negative stored value counts as 0, so price and bonus are not worked out from a level
    // below zero.
    return level < 0 ? 0 : level;
}

void ButtonUpgradeStatMenu::SetLevelGoldMulti(int level) { SDKPlayerPrefs::SetInt(LevelKey(characterStatType), level); }

RewardedPositionType ButtonUpgradeStatMenu::GetRewardPositionLog() const {
    switch (characterStatType) {
        case CharacterStatType::DAMAGE_MULTI: return RewardedPositionType::UpgradeMenuAttack;
        case CharacterStatType::HP_MULTI: return RewardedPositionType::UpgradeMenuHealth;
        default: return RewardedPositionType::UpgradeMenuGold;
    }
}

void ButtonUpgradeStatMenu::Awake() {
    if (button) button->onClick.AddListener(this, &ButtonUpgradeStatMenu::UpgradeGlobalStatMulti);
}

void ButtonUpgradeStatMenu::OnEnable() {
    Refresh();
    // Old tokens are dropped before new ones are taken, so enabling twice in a row still leaves
    // one listener per balance.
    StopListening();
    goldToken_ = ResourcesDataController::OnResourceChange[ResourcesType::GOLD].AddListener(
        this, &ButtonUpgradeStatMenu::CheckPurchaseStatus);
    ticketToken_ = ResourcesDataController::OnResourceChange[ResourcesType::VIDEO_TICKET].AddListener(
        this, &ButtonUpgradeStatMenu::CheckPurchaseStatus);
    listening_ = true;
}

void ButtonUpgradeStatMenu::OnDisable() { StopListening(); }

void ButtonUpgradeStatMenu::OnDestroy() { StopListening(); }

void ButtonUpgradeStatMenu::StopListening() {
    // OnDisable may be followed by OnDestroy; the flag turns the second call into a no-op.
    if (!listening_) return;
    listening_ = false;
    auto& events = ResourcesDataController::OnResourceChange;
    // Looked up with find, since operator[] would add an empty event just to remove from it.
    if (auto it = events.find(ResourcesType::GOLD); it != events.end()) it->second.RemoveListener(goldToken_);
    if (auto it = events.find(ResourcesType::VIDEO_TICKET); it != events.end()) it->second.RemoveListener(ticketToken_);
}

void ButtonUpgradeStatMenu::UpgradeGlobalStatMulti() {
    if (AtMaxLevel()) {
        CheckPurchaseStatus();
        return;
    }
    // The price is taken at the current level, before GainLevel raises it: base 100 and step 50 at
    // level 2 cost 200.
    if (ResourcesDataController::SpendResources(ResourcesType::GOLD, static_cast<float>(Price()))) {
        GainLevel();
        return;
    }
    // The reward can arrive after this call has returned, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<ButtonUpgradeStatMenu> self(this);
    AdsController::ShowRewardedVideo(
        [self] {
            if (self) self->GainLevel();
        },
        GetRewardPositionLog());
}

void ButtonUpgradeStatMenu::GainLevel() {
    // A late reward (a video that ends after the top level was reached) gains nothing.
    if (AtMaxLevel()) return;
    const int level = LevelGoldMulti() + 1;
    SetLevelGoldMulti(level);
    if (mainMenuStatData) {
        // The total is written, not the step: an IncreaseAmount of 0.05 at level 3 stores 0.15.
        mainMenuStatData->SetGlobalStat(characterStatType, IncreaseAmount * static_cast<float>(level));
    } else {
        engine::Debug::LogError("ButtonUpgradeStatMenu: no menu stat family; the level is stored but not applied");
    }
    Refresh();
    // Invoked last, so listeners find the new level stored and the button already redrawn.
    onFinishUpgrade.Invoke();
}

void ButtonUpgradeStatMenu::Refresh() {
    const int level = LevelGoldMulti();
    if (textLvMulti) textLvMulti->SetText(LevelText(level));
    if (textMultiAmout) textMultiAmout->SetText(BonusText(IncreaseAmount * static_cast<float>(level)));
    CheckPurchaseStatus();
}

void ButtonUpgradeStatMenu::CheckPurchaseStatus() {
    const bool atMax = AtMaxLevel();
    if (maxState) maxState->SetActive(atMax);
    if (atMax) {
        availablePurchase = false;
        if (coin) coin->SetActive(false);
        if (reward) reward->SetActive(false);
        if (background) background->color = maxColor;
        return;
    }
    const int price = Price();
    // From here coin and reward exclude each other: enough gold shows the price, too little shows
    // the ticket or video icon.
    availablePurchase = ResourcesDataController::CheckSpendResources(ResourcesType::GOLD, static_cast<float>(price));
    if (background) background->color = availablePurchase ? affordableColor : shortColor;
    if (coin) coin->SetActive(availablePurchase);
    if (reward) reward->SetActive(!availablePurchase);
    if (availablePurchase) {
        if (ticket) ticket->SetActive(false);
        if (video) video->SetActive(false);
        if (textPriceMulti) textPriceMulti->SetText(std::to_string(price));
        return;
    }
    const bool hasTicket = ResourcesDataController::CheckSpendResources(ResourcesType::VIDEO_TICKET, 1.0f);
    if (ticket) ticket->SetActive(hasTicket);
    if (video) video->SetActive(!hasTicket);
}

ButtonUpgradeStatMenu* CheapestAffordableUpgrade() {
    ButtonUpgradeStatMenu* best = nullptr;
    for (ButtonUpgradeStatMenu* b : engine::FindObjectsOfType<ButtonUpgradeStatMenu>()) {
        // Price() still returns a number at the top level, so finished upgrades must be skipped
        // before prices are compared.
        if (b->AtMaxLevel()) continue;
        if (!ResourcesDataController::CheckSpendResources(ResourcesType::GOLD, static_cast<float>(b->Price())))
            continue;
        if (!best || b->Price() < best->Price()) best = b;
    }
    return best;
}

bool BuyCheapestAffordableUpgrade() {
    ButtonUpgradeStatMenu* best = CheapestAffordableUpgrade();
    if (!best) return false;
    // The gold check behind `best` matters here: with gold short, this call would go on to the ad
    // gate.
    best->UpgradeGlobalStatMulti();
    return true;
}
