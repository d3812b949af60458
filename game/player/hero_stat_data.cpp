/*
 * Keeps a hero's level, unlock flag and ad count in the preferences store. Nothing is cached: each
 * call goes to the store under a key starting with KeyPrefix(), so changing heroName or id leaves
 * stored progress behind.
 */
#include "game/player/hero_stat_data.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/persistence/sdk_player_prefs.h"

int HeroStatData::HeroLevel() const { return SDKPlayerPrefs::GetInt(KeyPrefix() + "_level", 0); }

void HeroStatData::SetHeroLevel(int value) {
    int maxLevel = characterData.maxLevel;
    if (maxLevel < 1) {
        if (!badMaxLevelReported_) {
            engine::Debug::LogError("HeroStatData '" + KeyPrefix() + "': maxLevel " + std::to_string(maxLevel) +
                                    " is below 1; using 1");
            badMaxLevelReported_ = true;
        }
        maxLevel = 1;
    }
    int top = maxLevel - 1;
    value = std::max(value, 0);
    // The old level is read before it is overwritten, so the permanent reward comes only with the
    // step up to top: with maxLevel 10, storing 9 over 8 grants it, storing 9 over 9 does not.
    if (value >= top && HeroLevel() != top) characterData.UpgradeToMaxLevel();
    SDKPlayerPrefs::SetInt(KeyPrefix() + "_level", std::min(value, top));
}

void HeroStatData::UnlockHero() { SDKPlayerPrefs::SetBoolean(KeyPrefix() + "_isUnlock", true); }

bool HeroStatData::isUnlock() const {
    if (typeUnlock != TypeUnlock::coin && typeUnlock != TypeUnlock::ads) return true;
    return SDKPlayerPrefs::GetBoolean(KeyPrefix() + "_isUnlock", false);
}

int HeroStatData::adsUnlock() const { return SDKPlayerPrefs::GetInt(KeyPrefix() + "_adsprogress", 0); }

void HeroStatData::SetAdsUnlock(int value) { SDKPlayerPrefs::SetInt(KeyPrefix() + "_adsprogress", value); }

CharacterStat HeroStatData::GetAbilityBuff() { return characterData.getAbilityBuff(HeroLevel()); }
