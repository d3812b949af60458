// game_data.json: the upgrade families' starting stats, the menu's upgrade buttons and the
// result popups' bonus multiple.
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

void ReadStatFamily(const Field& f, CharacterStat& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"deafaultStat"});
    if (f["deafaultStat"].present()) ReadStat(f["deafaultStat"], out);
}

void ReadMenuUpgrades(const Field& upgrades, std::vector<MenuUpgradeDef>& out) {
    if (!upgrades.present() || !upgrades.IsArray()) return;
    out.resize(upgrades.size());
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const Field u = upgrades.At(i);
        if (!u.IsObject()) continue;
        u.OnlyKeys({"characterStatType", "IncreaseAmount", "priceBaseUpgGold", "priceIncreaseUpgGold"});
        MenuUpgradeDef& def = out[i];
        ReadEnum(u["characterStatType"], CharacterStatTypeFromName, "the stat names (MAX_HP, SPEED, ...)",
                 def.characterStatType);
        ReadPositive(u["IncreaseAmount"], def.IncreaseAmount);
        ReadNonNegative(u["priceBaseUpgGold"], def.priceBaseUpgGold);
        ReadNonNegative(u["priceIncreaseUpgGold"], def.priceIncreaseUpgGold);
    }
}

}  // namespace

bool LoadGameData(const std::string& dir, GameDataDef& out) {
    FieldErrors errors(kGameDataFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"menuStatData", "shopStatData", "menuUpgrades", "goldMultiple"})) return false;
    const Field root = RootField(doc, errors);
    ReadStatFamily(root["menuStatData"], out.menuDeafaultStat);
    ReadStatFamily(root["shopStatData"], out.shopDeafaultStat);
    ReadMenuUpgrades(root["menuUpgrades"], out.menuUpgrades);
    // A multiple below 2 would offer a video for no extra gold at all.
    const Field multiple = root["goldMultiple"];
    if (multiple.Read(out.goldMultiple)) multiple.Check(out.goldMultiple >= 2, "must be at least 2");
    return errors.ok();
}
