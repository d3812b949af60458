// level_up.json: the experience a level needs and the choice popups' numbers.
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

// Fields are read straight into `out`, which is not reset first, so its contents count only when
// this returns true.
bool LoadLevelUp(const std::string& dir, LevelUpData& out) {
    FieldErrors errors(kLevelUpFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"baseLevel", "countForRewardSkill", "amoutGold", "chestGoldAmount"}))
        return false;
    const auto root = RootField(doc, errors);
    // The results are not tested one by one: a failed read has already been counted in errors, and
    // ok() gives the verdict.
    ReadPositive(root["baseLevel"], out.baseLevel);
    ReadNonNegative(root["countForRewardSkill"], out.countForRewardSkill);
    ReadPositive(root["amoutGold"], out.amoutGold);
    ReadPositive(root["chestGoldAmount"], out.chestGoldAmount);
    return errors.ok();
}
