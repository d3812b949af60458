// enemy_attacks.json: the attack templates (what an area attack looks like and fires)
// and the attack assets enemies carry (which templates, how often, how hard).
#include <algorithm>
#include <set>

#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

// An unknown name leaves out unchanged. A new kind needs a row here and a mention in the list that
// ReadAttackAsset passes for the error line.
bool CrowdControllFromName(const std::string& name, CrowdControll& out) {
    static const struct {
        const char* name;
        CrowdControll kind;
    } kKinds[] = {{"NONE", CrowdControll::NONE},
                  {"STUN", CrowdControll::STUN},
                  {"SLOW", CrowdControll::SLOW},
                  {"KNOCKBACK", CrowdControll::KNOCKBACK}};
    for (const auto& k : kKinds) {
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

// Has the shape ReadEnum expects, with a string as the "enum" type. The name is copied to out even
// when it is unknown; the false answer is what marks it as wrong.
bool BulletKindKnown(const std::string& kind, std::string& out) {
    out = kind;
    return kind == "lightning_strike";
}

// Adds the template's name to names, which attack assets are later checked against. If the bullet
// is not an object its fields are left at their defaults, but the fields before it have been read.
void ReadAttackTemplate(const Field& f, std::set<std::string>& names, AttackTemplateDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"name", "prepareTime", "warningEff", "bullet"});
    ReadUniqueName(f["name"], names, out.name);
    ReadOptionalNonNegative(f["prepareTime"], out.prepareTime);
    ReadModelPart(f["warningEff"], false, out.warningEff);
    const Field bullet = f["bullet"];
    if (!bullet.IsObject()) return;
    bullet.OnlyKeys({"kind", "strikeDownTime", "aoeRange", "dmg"});
    ReadEnum(bullet["kind"], BulletKindKnown, "lightning_strike", out.bullet.kind);
    ReadOptionalNonNegative(bullet["strikeDownTime"], out.bullet.strikeDownTime);
    ReadPositive(bullet["aoeRange"], out.bullet.aoeRange);
    ReadOptionalNonNegative(bullet["dmg"], out.bullet.dmg);
}

// Expects templates to be complete already, because each wave refers to a template by name.
// templatesOk says whether a name missing from that set can be reported as a mistake.
void ReadAttackAsset(const Field& f, std::set<std::string>& names, const std::set<std::string>& templates,
                     bool templatesOk, EnemySkillWave& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"name", "dmgLevel", "enemySkillWaves"});
    ReadUniqueName(f["name"], names, out.name);
    // The result is kept for the length check at the end, which has to wait until the highest
    // level is known.
    const bool tableOk = ReadFloatTable(f["dmgLevel"], out.dmgLevel, 0, "must not be negative");
    const Field waves = f["enemySkillWaves"];
    if (!waves.IsArray() || !waves.Check(waves.size() > 0, "must not be empty")) return;
    int highestLevel = 0;
    out.enemySkillWaves.resize(waves.size());
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const Field w = waves.At(i);
        if (!w.IsObject()) continue;
        w.OnlyKeys({"bulletUnitTemplate", "level", "offsetStartTime", "spawnRate", "crowdControllType"});
        SkillBulletWave& wave = out.enemySkillWaves[i];
        // If the templates had errors, a name may be missing only because its template failed to
        // read, so the lookup is skipped.
        if (ReadName(w["bulletUnitTemplate"], wave.bulletUnitTemplateName) && templatesOk) {
            w["bulletUnitTemplate"].Check(templates.count(wave.bulletUnitTemplateName) > 0,
                                          "no attack template named \"" + wave.bulletUnitTemplateName + "\"");
        }
        // Only valid levels count towards the highest, so a level of 0 is reported once and does
        // not affect the table check.
        if (w["level"].Read(wave.level) && w["level"].Check(wave.level >= 1, "must be at least 1")) {
            highestLevel = std::max(highestLevel, wave.level);
        }
        ReadNonNegative(w["offsetStartTime"], wave.offsetStartTime);
        ReadNonNegative(w["spawnRate"], wave.spawnRate);
        // Tested for presence first because ReadEnum treats the name as required; without the
        // field the wave keeps its default kind.
        if (w["crowdControllType"].present()) {
            ReadEnum(w["crowdControllType"], CrowdControllFromName, "NONE, STUN, SLOW, KNOCKBACK",
                     wave.crowdControllType);
        }
    }
    // Damage is looked up at level - 1, so waves of levels 1 and 3 need a table of at least 3
    // entries. A table that already failed is not reported twice, and with no valid level there is
    // nothing to check.
    if (tableOk && highestLevel > 0) {
        CheckTableLength(f["dmgLevel"], out.dmgLevel.size(), highestLevel, "an attack of enemySkillWaves");
    }
}

}  // namespace

// Templates must be read before assets, whatever their order in the JSON, because reading the
// templates fills the name set the assets are checked against. False means that both output lists
// may be partly filled.
bool LoadEnemyAttacks(const std::string& dir, std::vector<AttackTemplateDef>& templates,
                      std::vector<EnemySkillWave>& assets) {
    FieldErrors errors(kEnemyAttacksFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"attackTemplates", "attackAssets"})) return false;
    const Field root = RootField(doc, errors);
    std::set<std::string> templateNames;
    const Field templateList = root["attackTemplates"];
    if (templateList.IsArray()) {
        templates.resize(templateList.size());
        for (std::size_t i = 0; i < templateList.size(); ++i) {
            ReadAttackTemplate(templateList.At(i), templateNames, templates[i]);
        }
    }
    // Names are only worth checking against a template list that read cleanly.
    const bool templatesOk = errors.ok();
    const Field assetList = root["attackAssets"];
    if (assetList.IsArray()) {
        // A separate set from the template names, so an asset may share its name with a template
        // but not with another asset.
        std::set<std::string> names;
        assets.resize(assetList.size());
        for (std::size_t i = 0; i < assetList.size(); ++i) {
            ReadAttackAsset(assetList.At(i), names, templateNames, templatesOk, assets[i]);
        }
    }
    // Covers both lists, since they report through the same errors object.
    return errors.ok();
}
