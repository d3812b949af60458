/*
 * Reads and writes one family's upgrades in the stored preferences and adds the authored defaults
 * on request.
 */
#include "game/player/global_stat_data.h"

#include "game/persistence/sdk_player_prefs.h"

const char* GlobalStatSourceName(GlobalStatSource source) {
    switch (source) {
        case GlobalStatSource::MENU: return "MENU";
        case GlobalStatSource::SHOP_HERO: return "SHOP_HERO";
    }
    return "";
}

std::string GlobalStatData::Key(GlobalStatSource source, CharacterStatType type) {
    // For example "SHOP_HERO_DAMAGE_MULTI_decimal"; changing any part orphans saved values.
    return std::string(GlobalStatSourceName(source)) + "_" + CharacterStatTypeName(type) + "_decimal";
}

float GlobalStatData::GetGlobalStat(CharacterStatType statType, bool addedDefValue) const {
    float stored = SDKPlayerPrefs::GetFloat(Key(source, statType), 0.0f);
    return addedDefValue ? stored + deafaultStat.get(statType) : stored;
}

// Replaces the stored amount. Pass it without the default, which GetGlobalStat would otherwise add
// a second time.
void GlobalStatData::SetGlobalStat(CharacterStatType statType, float value) {
    SDKPlayerPrefs::SetFloat(Key(source, statType), value);
}

CharacterStat GlobalStatData::GetCharacterStatSet() const {
    CharacterStat stat;
    for (int i = 0; i < kCharacterStatTypeCount; ++i) {
        auto type = static_cast<CharacterStatType>(i);
        // A projectile count is truncated after default and stored amount are summed.
        stat.set(type, GetGlobalStat(type, true));
    }
    return stat;
}
