// game_data.json: the upgrade families' starting stats and the result popups' bonus multiple
// (the menu's upgrade buttons are in upgrades.json).
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

void ReadStatFamily(const Field& f, CharacterStat& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"deafaultStat"});
    if (f["deafaultStat"].present()) ReadStat(f["deafaultStat"], out);
}

}  // namespace

bool LoadGameData(const std::string& dir, GameDataDef& out) {
    FieldErrors errors(kGameDataFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"menuStatData", "shopStatData", "goldMultiple"})) return false;
    const Field root = RootField(doc, errors);
    ReadStatFamily(root["menuStatData"], out.menuDeafaultStat);
    ReadStatFamily(root["shopStatData"], out.shopDeafaultStat);
    // A multiple below 2 would offer a video for no extra gold at all.
    const Field multiple = root["goldMultiple"];
    if (multiple.Read(out.goldMultiple) && multiple.Check(out.goldMultiple >= 2, "must be at least 2"))
        CheckAtMost(multiple, out.goldMultiple, 100);
    return errors.ok();
}
