#pragma once
// CharactersManager: the single-hero view of "Collection". It shows one hero (name, level,
// ability rows, model) with one action button that unlocks or upgrades it, and a select
// button; back and next step through the roster and stop at its ends. Levels, unlocks and
// video progress live in the heroes' records; the choice for the next run is stored under
// "CurrentIDHeroSelected".
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/singleton.h"
#include "game/player/hero_stat_data.h"
#include "game/services/rewarded_position_type.h"

class CharactersManager : public Singleton<CharactersManager> {
public:
    static constexpr const char* kSelectedHeroKey = "CurrentIDHeroSelected";
    static constexpr const char* NOT_ENOUGH_GOLD = "没有足够金币!";
    static constexpr const char* UPGRADE_DONE = "Upgrade Succes";
    static constexpr const char* BOUGHT = "购买!";
    static constexpr const char* KEEP_TRYING = "继续尝试!";
    static constexpr const char* MAX_UPGRADE = "Max Upgrade";
    static constexpr int kTopLevel = 9;  // stored levels run 0..9 (shown 1..10)

    std::vector<HeroStatData*> heroStatDatas;  // by id
    HeroStatData* heroStatData = nullptr;      // the hero shown
    int currentIDCharacter = 0;
    int previousIDCharacter = 0;
    std::vector<engine::Ref<engine::GameObject>> arrCharacter;  // one model per id
    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> objBtnBack;
    engine::Ref<engine::GameObject> objBtnNext;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtLevel;
    std::vector<engine::Ref<engine::Text>> txtAbilityName;
    std::vector<engine::Ref<engine::Text>> txtAbilityValue;
    std::vector<engine::Ref<engine::Text>> txtAbilityLevelUnlock;
    std::vector<engine::Ref<engine::Image>> arrImageIconAbility;
    std::vector<std::string> arrSpriteIconAbility;  // icon ids, by Ability value
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Text> txtUpgrade;
    engine::Ref<engine::Text> txtPriceUpgrade;
    std::vector<engine::Ref<engine::GameObject>> imagePriceIcon;  // 0 gold, 1 video, 2 ticket
    engine::Ref<engine::GameObject> txtMaxUpgrade;
    engine::Ref<engine::GameObject> objBtnSelect;
    engine::Ref<engine::Text> txtSelect;
    int upgradePrice = 0;

    // How a rewarded unlock is paid: the ad gate (a held ticket, else a video) unless replaced.
    std::function<void(std::function<void()> success, RewardedPositionType position)> requestReward;

    static const std::array<const char*, 10>& charactersName();
    static int currentIDHeroSelected();
    static void SetCurrentIDHeroSelected(int id);
    // The gold price of the next level from stored level `level` (0-based).
    static int UpgradePriceFor(int level) { return 1000 + 100 * level; }
    // A video hero whose watched count reached its maximum is unlocked (also one stored
    // before an unlock was recorded); returns whether the hero is unlocked now.
    static bool SettleAdsUnlock(HeroStatData& hero);
    // The shown value of ability row `row` at stored level `level`.
    static std::string AbilityValueText(const HeroStatData& hero, std::size_t row, int level);

    void Start() override;

    void ShowPopup();
    void HidePopup();
    void SetUICharacter(int id);
    void LoadInfoCharacter();
    void BtnBack();
    void BtnNext();
    void BtnSelect();
    void BtnUpgrade();
    void UnlockCharacter();
    void SetCurrencyIconActivate(int index);

private:
    int HeroCount() const { return static_cast<int>(heroStatDatas.size()); }
    void RequestReward(std::function<void()> success);
};
