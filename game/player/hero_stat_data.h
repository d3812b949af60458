#pragma once
// A hero's definition (authored) and its stored progress: level, unlock and the
// rewarded videos watched toward an unlock. heroName and id are part of the keys:
//   "{heroName}{id}_level" int, "{heroName}{id}_isUnlock" bool, "{heroName}{id}_adsprogress" int
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "game/player/character_stat.h"

enum class TypeUnlock { free = 0, coin = 1, ads = 2 };

class HeroStatData : public engine::ScriptableObject {
public:
    int id = 0;
    std::string heroName;
    engine::Ref<engine::GameObject> HeroTemplate;  // the hero model
    CharacterStat baseStat;
    CharacterBaseStat characterData;
    TypeUnlock typeUnlock = TypeUnlock::free;
    int coinUnlock = 0;
    int maxAdsUnlock = 0;

    int HeroLevel() const;
    // Stores min(value, maxLevel − 1), a negative value as 0; reaching the top from below grants the
    // max-level reward. A maxLevel below 1 counts as 1.
    void SetHeroLevel(int value);
    void UnlockHero();
    // Stored flag for coin and ads heroes; every other hero is always available.
    bool isUnlock() const;
    int adsUnlock() const;
    void SetAdsUnlock(int value);
    CharacterStat GetAbilityBuff();

    std::string KeyPrefix() const { return heroName + std::to_string(id); }

private:
    bool badMaxLevelReported_ = false;  // a maxLevel below 1 is logged once per hero
};
