// level_up.json: the experience a level needs.
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

bool LoadLevelUp(const std::string& dir, LevelUpData& out) {
    FieldErrors errors(kLevelUpFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"baseLevel"})) return false;
    ReadPositive(RootField(doc, errors)["baseLevel"], out.baseLevel);
    return errors.ok();
}
