/*
 * Runs the single-hero screen around one selected record: choosing an id swaps the model, points
 * heroStatData at that hero and redraws, and the action button then works on that record. An
 * unlocked hero is upgraded for gold; a locked one is bought with gold or opened by counting
 * rewarded videos. Both the redraw and the button settle the video count first, so they agree on
 * which case applies. Stored levels count from 0, while shown levels and ability unlock levels
 * count from 1.
 */
#include "game/meta/characters_manager.h"

#include <cstdio>

#include "engine/log/log.h"
#include "game/meta/characters_collection.h"
#include "game/persistence/resources_data_controller.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/presentation/notify_manager.h"
#include "game/services/ads_controller.h"

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
// The values are positions in imagePriceIcon, so that list has to keep this order.
enum PriceIcon { kGoldIcon = 0, kVideoIcon = 1, kTicketIcon = 2 };

// Takes a level counted from 1: stored levels get one added by the caller, ability unlock levels
// go in as they are.
std::string LevelText(int shownLevel) { return "等级 " + std::to_string(shownLevel); }

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

const std::array<const char*, 10>& CharactersManager::charactersName() {
    static const std::array<const char*, 10> names = {"Hwang", "Cecilia",   "Dr.Wang", "Thi-Thi", "Quick",
                                                      "A.Q",   "Mindy DC", "Christine", "Ro",    "Daniel 09"};
    return names;
}

int CharactersManager::currentIDHeroSelected() { return SDKPlayerPrefs::GetInt(kSelectedHeroKey, 0); }
void CharactersManager::SetCurrentIDHeroSelected(int id) { SDKPlayerPrefs::SetInt(kSelectedHeroKey, id); }

// Also writes: a full video count unlocks the record here, which is why callers run it before
// acting on the lock state.
bool CharactersManager::SettleAdsUnlock(HeroStatData& hero) {
    if (hero.isUnlock()) return true;
    // At least, not equal: a count stored at or past the maximum (an older build, a changed
    // table) must still open the hero.
    if (hero.typeUnlock == TypeUnlock::ads && hero.adsUnlock() >= hero.maxAdsUnlock) {
        hero.UnlockHero();
        return true;
    }
    return false;
}

std::string CharactersManager::AbilityValueText(const HeroStatData& hero, std::size_t row, int level) {
    const CharacterBaseStat& d = hero.characterData;
    // The three ability tables may differ in length; a row absent from one of them has no value to
    // show.
    if (row >= d.arrAbilityBuff.size() || row >= d.arrAbility.size() || row >= d.arrAbilityLevelUnlock.size())
        return "";
    if (level + 1 < d.arrAbilityLevelUnlock[row]) return "未解锁";
    // Row 0 grows from the first level: a percentage buff of 0.05 at stored level 3 gives 0.05 ×
    // 4, shown as 20.0%. Row 1 counts up from stored level 5: 0.1 at level 6 gives 0.1 × 2, also
    // 20.0%. Later rows keep their buff at every level.
    float v = d.arrAbilityBuff[row];
    if (row == 0) v *= static_cast<float>(level + 1);
    else if (row == 1) v *= static_cast<float>(level - 4);
    char buf[32];
    // A projectile count of 2 prints as +2 without decimals; the other buffs are fractions and
    // need the factor 100.
    if (d.arrAbility[row] == Ability::ProjectileCount)
        std::snprintf(buf, sizeof buf, "+%g", static_cast<double>(v));
    else
        std::snprintf(buf, sizeof buf, "%.1f%%", static_cast<double>(v) * 100.0);
    return buf;
}

void CharactersManager::Start() {
    ShowPopup();
    SetUICharacter(currentIDHeroSelected());
}

void CharactersManager::ShowPopup() { SetActive(popup, true); }

void CharactersManager::HidePopup() {
    SetActive(popup, false);
    if (currentIDCharacter >= 0 && currentIDCharacter < static_cast<int>(arrCharacter.size()))
        SetActive(arrCharacter[static_cast<std::size_t>(currentIDCharacter)], false);
    // Showing the grid reloads its slots, so a hero unlocked here appears unlocked there.
    if (CharactersCollection* grid = CharactersCollection::Instance()) grid->ShowPopup();
}

void CharactersManager::SetUICharacter(int id) {
    // The id may lie outside the roster or point at an empty entry; hero 0 stands in, and if that
    // is missing too the view stays as it was.
    if (id < 0 || id >= HeroCount() || !heroStatDatas[static_cast<std::size_t>(id)]) {
        engine::Debug::LogError("CharactersManager: no hero with id " + std::to_string(id) + "; showing hero 0");
        id = 0;
        if (HeroCount() == 0 || !heroStatDatas[0]) return;
    }
    SetActive(objBtnBack, id > 0);
    SetActive(objBtnNext, id < HeroCount() - 1);
    const auto models = static_cast<int>(arrCharacter.size());
    // Hide before show: when the same id is chosen again, as at start with hero 0, the opposite
    // order would leave its model hidden.
    if (previousIDCharacter >= 0 && previousIDCharacter < models)
        SetActive(arrCharacter[static_cast<std::size_t>(previousIDCharacter)], false);
    if (id < models) SetActive(arrCharacter[static_cast<std::size_t>(id)], true);
    // The redraw reads both the id and the record, so they change together before it.
    currentIDCharacter = id;
    previousIDCharacter = id;
    heroStatData = heroStatDatas[static_cast<std::size_t>(id)];
    LoadInfoCharacter();
}

void CharactersManager::BtnBack() {
    if (currentIDCharacter - 1 >= 0) SetUICharacter(currentIDCharacter - 1);
}

void CharactersManager::BtnNext() {
    if (currentIDCharacter + 1 < HeroCount()) SetUICharacter(currentIDCharacter + 1);
}

void CharactersManager::SetCurrencyIconActivate(int index) {
    for (std::size_t i = 0; i < imagePriceIcon.size(); ++i) SetActive(imagePriceIcon[i], static_cast<int>(i) == index);
}

void CharactersManager::LoadInfoCharacter() {
    if (!heroStatData) return;
    HeroStatData& hero = *heroStatData;
    const int level = hero.HeroLevel();
    SetText(txtName, hero.heroName);
    SetText(txtLevel, LevelText(level + 1));
    const CharacterBaseStat& d = hero.characterData;
    for (std::size_t i = 0; i < txtAbilityName.size(); ++i) {
        const bool has = i < d.arrAbility.size() && i < d.arrAbilityLevelUnlock.size();
        if (!has) continue;
        const auto ability = static_cast<std::size_t>(d.arrAbility[i]);
        SetText(txtAbilityName[i], AbilityName(d.arrAbility[i]));
        if (i < arrImageIconAbility.size() && arrImageIconAbility[i] && ability < arrSpriteIconAbility.size())
            arrImageIconAbility[i]->sprite = arrSpriteIconAbility[ability];
        if (i < txtAbilityLevelUnlock.size()) SetText(txtAbilityLevelUnlock[i], LevelText(d.arrAbilityLevelUnlock[i]));
        if (i < txtAbilityValue.size()) SetText(txtAbilityValue[i], AbilityValueText(hero, i, level));
    }
    // The last hero shown may have been at the top level, where the button was hidden, so both are
    // reset before the cases below.
    if (btnUpgrade) btnUpgrade->gameObject()->SetActive(true);
    SetActive(txtMaxUpgrade, false);

    int goldPrice = -1;
    if (SettleAdsUnlock(hero)) {
        SetActive(objBtnSelect, true);
        SetText(txtUpgrade, "升级");
        SetText(txtSelect, currentIDHeroSelected() == currentIDCharacter ? "已选" : "选择");
        if (level >= kTopLevel) {
            if (btnUpgrade) btnUpgrade->gameObject()->SetActive(false);
            SetActive(txtMaxUpgrade, true);
            return;
        }
        upgradePrice = UpgradePriceFor(level);
        goldPrice = upgradePrice;
    } else {
        SetActive(objBtnSelect, false);
        SetText(txtSelect, "未解锁");
        if (hero.typeUnlock == TypeUnlock::ads) {
            const bool ticket = ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET) >= 1;
            SetCurrencyIconActivate(ticket ? kTicketIcon : kVideoIcon);
            SetText(txtUpgrade, ticket ? "使用1张票" : "看广告");
            // Shows progress such as 1/3, in white because a gold price shown earlier may have
            // left the text red or green.
            SetText(txtPriceUpgrade, std::to_string(hero.adsUnlock()) + "/" + std::to_string(hero.maxAdsUnlock));
            if (txtPriceUpgrade) txtPriceUpgrade->color = engine::Color::White();
            return;
        }
        SetText(txtUpgrade, "解锁");
        goldPrice = hero.coinUnlock;
    }
    SetCurrencyIconActivate(kGoldIcon);
    SetText(txtPriceUpgrade, std::to_string(goldPrice));
    if (txtPriceUpgrade)
        txtPriceUpgrade->color =
            ResourcesDataController::GetResource(ResourcesType::GOLD) < static_cast<float>(goldPrice) ? kRed : kGreen;
}

void CharactersManager::BtnUpgrade() {
    if (!heroStatData) return;
    HeroStatData& hero = *heroStatData;
    if (SettleAdsUnlock(hero)) {
        // With maxLevel 8 a hero at stored level 6 may still reach 7, and at 7 the tap is refused
        // before any gold is taken.
        const int level = hero.HeroLevel();
        // No gold for a level that cannot be gained.
        if (level >= kTopLevel || level + 1 >= hero.characterData.maxLevel) return;
        const int price = UpgradePriceFor(level);
        if (!ResourcesDataController::SpendResources(ResourcesType::GOLD, static_cast<float>(price))) {
            NotifyManager::Show(NOT_ENOUGH_GOLD);
            return;
        }
        NotifyManager::Show(UPGRADE_DONE);
        hero.SetHeroLevel(level + 1);
    } else if (hero.typeUnlock == TypeUnlock::ads) {
        // The reward may arrive after back or next has moved heroStatData to another hero, so the
        // callback keeps the record that was asked for. That record must stay alive until then;
        // the view is redrawn only if its reference still holds.
        HeroStatData* asked = heroStatData;
        engine::Ref<CharactersManager> self(this);
        RequestReward([self, asked] {
            NotifyManager::Show(KEEP_TRYING);
            asked->SetAdsUnlock(asked->adsUnlock() + 1);
            SettleAdsUnlock(*asked);
            if (self) self->LoadInfoCharacter();
        });
        return;
    } else {
        if (!ResourcesDataController::SpendResources(ResourcesType::GOLD, static_cast<float>(hero.coinUnlock))) {
            NotifyManager::Show(NOT_ENOUGH_GOLD);
            return;
        }
        NotifyManager::Show(BOUGHT);
        UnlockCharacter();
    }
    LoadInfoCharacter();
}

void CharactersManager::UnlockCharacter() {
    if (heroStatData) heroStatData->UnlockHero();
}

void CharactersManager::BtnSelect() {
    if (!heroStatData || !heroStatData->isUnlock()) return;  // a locked hero cannot be chosen
    SetCurrentIDHeroSelected(currentIDCharacter);
    // Only this label depends on the choice, so no full redraw is needed.
    SetText(txtSelect, "已选");
}

void CharactersManager::RequestReward(std::function<void()> success) {
    if (requestReward) {
        requestReward(std::move(success), RewardedPositionType::UnlockCharacter);
        return;
    }
    AdsController::ShowRewardedVideo(std::move(success), RewardedPositionType::UnlockCharacter);
}
