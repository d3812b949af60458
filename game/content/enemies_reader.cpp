// enemies.json: the enemy templates.
#include <set>

#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

// Reads on after a bad field so that one load reports as many problems as possible. What is left
// in out is then only partly valid, and the load as a whole answers false. The names set is shared
// by all enemies of the list.
void ReadEnemy(const Field& f, std::set<std::string>& names, EnemyTemplateDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"name", "look", "speed", "spawnGoldChange", "colliderRadius", "mass", "levelObjDetail", "hasHpBar",
                "attack"});
    ReadUniqueName(f["name"], names, out.name);
    // Remembered because piece names can only be checked against a look that read cleanly.
    const bool lookOk = ReadModel(f["look"], out.look);
    ReadNonNegative(f["speed"], out.speed);
    if (f["spawnGoldChange"].Read(out.spawnGoldChange)) {
        f["spawnGoldChange"].Check(out.spawnGoldChange >= 0 && out.spawnGoldChange <= 1, "must be 0..1");
    }
    ReadPositive(f["colliderRadius"], out.colliderRadius);
    ReadPositive(f["mass"], out.mass);
    f["hasHpBar"].ReadOptional(out.hasHpBar);
    const Field attack = f["attack"];
    // A missing attack and an explicit null mean the same: the enemy's attack name keeps its
    // default.
    if (attack.present() && !attack.json().is_null()) ReadName(attack, out.attack);

    const Field levels = f["levelObjDetail"];
    if (!levels.IsArray()) return;
    // Sized up front, so a skipped entry keeps its default values and later ones stay at their own
    // index.
    out.levelObjDetail.resize(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Field level = levels.At(i);
        if (!level.IsObject()) continue;
        level.OnlyKeys({"scaleValue", "levelObj"});
        EnemyLevelDetailDef& detail = out.levelObjDetail[i];
        ReadPositive(level["scaleValue"], detail.scaleValue);
        // When the look is broken the piece check is skipped, since each name would add an error
        // that only repeats the first cause.
        if (!level["levelObj"].Read(detail.levelObj) || !lookOk) continue;
        for (std::size_t k = 0; k < detail.levelObj.size(); ++k) {
            // Checked through At(k), so the error points at the wrong name itself and not at the
            // whole list.
            level["levelObj"].At(k).Check(out.look.FindPiece(detail.levelObj[k]) != nullptr,
                                          "no piece named \"" + detail.levelObj[k] + "\" in look.pieces");
        }
    }
}

}  // namespace

bool LoadEnemies(const std::string& dir, std::vector<EnemyTemplateDef>& out) {
    FieldErrors errors(kEnemiesFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"enemies"})) return false;
    const Field enemies = RootField(doc, errors)["enemies"];
    // An empty list is an error.
    if (enemies.IsArray() && enemies.Check(enemies.size() > 0, "must not be empty")) {
        std::set<std::string> names;
        out.resize(enemies.size());
        for (std::size_t i = 0; i < enemies.size(); ++i) ReadEnemy(enemies.At(i), names, out[i]);
    }
    return errors.ok();
}
