/*
 * Lets gold buy or raise a hero without any screen, through the shared hero data, the gold balance
 * and the stored selection. Both calls check first, then spend, and record the unlock or the new
 * level only after the payment went through, so a refused payment buys nothing.
 */
#include "game/meta/characters_shopping.h"

#include "game/meta/characters_manager.h"
#include "game/persistence/resources_data_controller.h"
#include "game/player/hero_stat_data.h"

namespace characters_shopping {

int BuyAndSelectNextCoinHero(const std::vector<HeroStatData*>& heroes) {
    // List order decides which hero counts as next, so the list must already run in id order.
    for (HeroStatData* hero : heroes) {
        if (!hero || hero->typeUnlock != TypeUnlock::coin || hero->isUnlock()) continue;
        if (!ResourcesDataController::SpendResources(ResourcesType::GOLD, static_cast<float>(hero->coinUnlock)))
            return -1;  // the cheapest next one first: no skipping ahead
        hero->UnlockHero();
        CharactersManager::SetCurrentIDHeroSelected(hero->id);
        return hero->id;
    }
    return -1;
}

bool UpgradeSelectedHero(const std::vector<HeroStatData*>& heroes) {
    const int id = CharactersManager::currentIDHeroSelected();
    // The selected id doubles as an index into the list, hence the range and null checks.
    if (id < 0 || id >= static_cast<int>(heroes.size()) || !heroes[static_cast<std::size_t>(id)]) return false;
    HeroStatData& hero = *heroes[static_cast<std::size_t>(id)];
    if (!CharactersManager::SettleAdsUnlock(hero)) return false;
    const int level = hero.HeroLevel();
    // The level stays below maxLevel: with maxLevel 10, level 8 may rise to 9, but 9 is refused.
    if (level >= CharactersManager::kTopLevel || level + 1 >= hero.characterData.maxLevel) return false;
    if (!ResourcesDataController::SpendResources(ResourcesType::GOLD,
                                                 static_cast<float>(CharactersManager::UpgradePriceFor(level))))
        return false;
    hero.SetHeroLevel(level + 1);
    return true;
}

}  // namespace characters_shopping
