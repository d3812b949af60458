#include "game/content/asset_loader.h"

#include <algorithm>
#include <set>

#include "game/content/json_fields.h"

namespace {

// ---- small checked reads shared by the files ----

bool ReadOptionalNonNegative(const Field& f, float& out) { return !f.present() || ReadNonNegative(f, out); }

bool ReadName(const Field& f, std::string& out) { return f.Read(out) && f.Check(!out.empty(), "must not be empty"); }

// Reads a name that must be unique among `seen`.
bool ReadUniqueName(const Field& f, std::set<std::string>& seen, std::string& out) {
    if (!ReadName(f, out)) return false;
    return f.Check(seen.insert(out).second, "\"" + out + "\" is used twice");
}

template <class E>
bool ReadEnum(const Field& f, bool (*fromName)(const std::string&, E&), const char* allowed, E& out) {
    std::string name;
    if (!f.Read(name)) return false;
    return f.Check(fromName(name, out), "\"" + name + "\" is not one of " + allowed);
}

bool ReadFloatTable(const Field& f, std::vector<float>& out, float min, const char* rule) {
    if (!f.Read(out)) return false;
    bool ok = true;
    for (std::size_t i = 0; i < out.size(); ++i) ok = f.At(i).Check(out[i] >= min, rule) && ok;
    return ok;
}

// A table indexed by level − 1 must reach the highest level used.
void CheckTableLength(const Field& table, std::size_t length, int highestLevel, const std::string& user) {
    table.Check(length >= static_cast<std::size_t>(highestLevel),
                "has " + std::to_string(length) + " entries, but " + user + " uses level " +
                    std::to_string(highestLevel));
}

// A stat record written as {"MAX_HP": 100, "SPEED": 6, ...}; absent stats keep the record's defaults.
bool ReadStat(const Field& f, CharacterStat& out) {
    if (!f.IsObject()) return false;
    bool ok = true;
    for (auto it = f.json().begin(); it != f.json().end(); ++it) {
        const Field value = f[it.key().c_str()];
        CharacterStatType type{};
        if (!CharacterStatTypeFromName(it.key(), type)) {
            value.Error("unknown stat");
            ok = false;
            continue;
        }
        float v = 0;
        if (value.Read(v)) {
            out.set(type, v);
        } else {
            ok = false;
        }
    }
    return ok;
}

bool ReadModelPart(const Field& f, bool named, ModelPartDef& out) {
    if (!f.IsObject()) return false;
    bool ok = named ? f.OnlyKeys({"name", "mesh", "color", "size", "offset"})
                    : f.OnlyKeys({"mesh", "color", "size", "offset"});
    if (named) ok = ReadName(f["name"], out.name) && ok;
    ok = ReadEnum(f["mesh"], MeshKindFromName, "capsule, sphere, cube, cone, cylinder", out.mesh) && ok;
    ok = f["color"].Read(out.color) && ok;
    if (f["size"].Read(out.size)) {
        ok = f["size"].Check(out.size.x > 0 && out.size.y > 0 && out.size.z > 0, "every extent must be above 0") && ok;
    } else {
        ok = false;
    }
    ok = f["offset"].ReadOptional(out.offset) && ok;
    return ok;
}

bool ReadModel(const Field& f, ModelDef& out) {
    if (!f.IsObject()) return false;
    bool ok = f.OnlyKeys({"body", "pieces"});
    ok = ReadModelPart(f["body"], false, out.body) && ok;
    const Field pieces = f["pieces"];
    if (!pieces.present()) return ok;
    if (!pieces.IsArray()) return false;
    std::set<std::string> names;
    out.pieces.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!ReadModelPart(pieces.At(i), true, out.pieces[i])) {
            ok = false;
        } else if (!names.insert(out.pieces[i].name).second) {
            pieces.At(i)["name"].Error("\"" + out.pieces[i].name + "\" is used twice");
            ok = false;
        }
    }
    return ok;
}

// Reads the root object of a file and checks its top-level keys.
bool OpenRoot(const std::string& dir, FieldErrors& errors, Json& doc, std::initializer_list<const char*> keys) {
    if (!ReadJsonFile(dir, errors, doc)) return false;
    const Field root = RootField(doc, errors);
    if (!root.IsObject()) return false;
    root.OnlyKeys(keys);
    return true;
}

// ---- heroes.json ----

bool IsPlainAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

bool TypeUnlockFromName(const std::string& name, TypeUnlock& out) {
    if (name == "free") out = TypeUnlock::free;
    else if (name == "coin") out = TypeUnlock::coin;
    else if (name == "ads") out = TypeUnlock::ads;
    else return false;
    return true;
}

void ReadLevelTable(const Field& f, CharacterBaseStat& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"maxLevel", "abilities"});
    const bool levelOk = f["maxLevel"].Read(out.maxLevel) && f["maxLevel"].Check(out.maxLevel >= 1, "must be at least 1");
    const Field abilities = f["abilities"];
    if (!abilities.IsArray()) return;
    // Two level bonuses and the max-level reward: the hero view has three ability rows.
    if (!abilities.Check(abilities.size() == 3, "expected 3 entries (two level bonuses, then the max-level reward), got " +
                                                    std::to_string(abilities.size()))) {
        return;
    }
    int previousUnlock = 1;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        const Field a = abilities.At(i);
        if (!a.IsObject()) continue;
        a.OnlyKeys({"ability", "buff", "unlockLevel"});
        Ability ability{};
        float buff = 0;
        int unlock = 0;
        ReadEnum(a["ability"], AbilityFromName, "the Ability names (MaxHp, Damage, Gold, ...)", ability);
        a["buff"].Read(buff);
        if (a["unlockLevel"].Read(unlock) && levelOk) {
            if (a["unlockLevel"].Check(unlock >= previousUnlock && unlock <= out.maxLevel,
                                       "must lie in " + std::to_string(previousUnlock) + ".." +
                                           std::to_string(out.maxLevel) + " (entries unlock in order)")) {
                previousUnlock = unlock;
            }
        }
        out.arrAbility.push_back(ability);
        out.arrAbilityBuff.push_back(buff);
        out.arrAbilityLevelUnlock.push_back(unlock);
    }
}

void ReadHero(const Field& f, std::size_t index, std::set<std::string>& names, HeroDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"id", "heroName", "displayName", "typeUnlock", "coinUnlock", "maxAdsUnlock", "baseStat",
                "characterData", "look"});
    if (f["id"].Read(out.id)) {
        f["id"].Check(out.id == static_cast<int>(index), "must be " + std::to_string(index) + " (heroes are listed by id)");
    }
    if (ReadName(f["heroName"], out.heroName) &&
        f["heroName"].Check(IsPlainAscii(out.heroName), "must be plain ASCII (it is part of stored keys)")) {
        f["heroName"].Check(names.insert(out.heroName).second, "\"" + out.heroName + "\" is used twice");
    }
    out.displayName = out.heroName;
    f["displayName"].ReadOptional(out.displayName);
    ReadEnum(f["typeUnlock"], TypeUnlockFromName, "free, coin, ads", out.typeUnlock);
    if (f["coinUnlock"].ReadOptional(out.coinUnlock)) {
        f["coinUnlock"].Check(out.typeUnlock != TypeUnlock::coin ? out.coinUnlock >= 0 : out.coinUnlock > 0,
                              "a coin hero needs a price above 0");
    }
    if (f["maxAdsUnlock"].ReadOptional(out.maxAdsUnlock)) {
        f["maxAdsUnlock"].Check(out.typeUnlock != TypeUnlock::ads ? out.maxAdsUnlock >= 0 : out.maxAdsUnlock > 0,
                                "an ads hero needs at least one video");
    }
    ReadStat(f["baseStat"], out.baseStat);
    ReadLevelTable(f["characterData"], out.characterData);
    ReadModel(f["look"], out.look);
}

bool LoadHeroes(const std::string& dir, std::vector<HeroDef>& out) {
    FieldErrors errors(kHeroesFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"heroes"})) return false;
    const Field heroes = RootField(doc, errors)["heroes"];
    if (heroes.IsArray() && heroes.Check(heroes.size() == kHeroCount, "expected " + std::to_string(kHeroCount) +
                                                                          " heroes, got " +
                                                                          std::to_string(heroes.size()))) {
        std::set<std::string> names;
        out.resize(heroes.size());
        for (std::size_t i = 0; i < heroes.size(); ++i) ReadHero(heroes.At(i), i, names, out[i]);
    }
    return errors.ok();
}

// ---- enemies.json ----

void ReadEnemy(const Field& f, std::set<std::string>& names, EnemyTemplateDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"name", "look", "speed", "spawnGoldChange", "colliderRadius", "mass", "levelObjDetail", "hasHpBar",
                "attack"});
    ReadUniqueName(f["name"], names, out.name);
    const bool lookOk = ReadModel(f["look"], out.look);
    ReadNonNegative(f["speed"], out.speed);
    if (f["spawnGoldChange"].Read(out.spawnGoldChange)) {
        f["spawnGoldChange"].Check(out.spawnGoldChange >= 0 && out.spawnGoldChange <= 1, "must be 0..1");
    }
    ReadPositive(f["colliderRadius"], out.colliderRadius);
    ReadPositive(f["mass"], out.mass);
    f["hasHpBar"].ReadOptional(out.hasHpBar);
    const Field attack = f["attack"];
    if (attack.present() && !attack.json().is_null()) ReadName(attack, out.attack);

    const Field levels = f["levelObjDetail"];
    if (!levels.IsArray()) return;
    out.levelObjDetail.resize(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Field level = levels.At(i);
        if (!level.IsObject()) continue;
        level.OnlyKeys({"scaleValue", "levelObj"});
        EnemyLevelDetailDef& detail = out.levelObjDetail[i];
        ReadPositive(level["scaleValue"], detail.scaleValue);
        if (!level["levelObj"].Read(detail.levelObj) || !lookOk) continue;
        for (std::size_t k = 0; k < detail.levelObj.size(); ++k) {
            level["levelObj"].At(k).Check(out.look.FindPiece(detail.levelObj[k]) != nullptr,
                                          "no piece named \"" + detail.levelObj[k] + "\" in look.pieces");
        }
    }
}

bool LoadEnemies(const std::string& dir, std::vector<EnemyTemplateDef>& out) {
    FieldErrors errors(kEnemiesFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"enemies"})) return false;
    const Field enemies = RootField(doc, errors)["enemies"];
    if (enemies.IsArray() && enemies.Check(enemies.size() > 0, "must not be empty")) {
        std::set<std::string> names;
        out.resize(enemies.size());
        for (std::size_t i = 0; i < enemies.size(); ++i) ReadEnemy(enemies.At(i), names, out[i]);
    }
    return errors.ok();
}

// ---- enemy_attacks.json ----

bool BulletKindKnown(const std::string& kind, std::string& out) {
    out = kind;
    return kind == "lightning_strike";
}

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

void ReadAttackAsset(const Field& f, std::set<std::string>& names, const std::set<std::string>& templates,
                     bool templatesOk, AttackAssetDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"name", "dmgLevel", "enemySkillWaves"});
    ReadUniqueName(f["name"], names, out.name);
    const bool tableOk = ReadFloatTable(f["dmgLevel"], out.dmgLevel, 0, "must not be negative");
    const Field waves = f["enemySkillWaves"];
    if (!waves.IsArray() || !waves.Check(waves.size() > 0, "must not be empty")) return;
    int highestLevel = 0;
    out.enemySkillWaves.resize(waves.size());
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const Field w = waves.At(i);
        if (!w.IsObject()) continue;
        w.OnlyKeys({"bulletUnitTemplate", "level", "offsetStartTime", "spawnRate", "crowdControllType"});
        SkillBulletWaveDef& wave = out.enemySkillWaves[i];
        if (ReadName(w["bulletUnitTemplate"], wave.bulletUnitTemplate) && templatesOk) {
            w["bulletUnitTemplate"].Check(templates.count(wave.bulletUnitTemplate) > 0,
                                          "no attack template named \"" + wave.bulletUnitTemplate + "\"");
        }
        if (w["level"].Read(wave.level) && w["level"].Check(wave.level >= 1, "must be at least 1")) {
            highestLevel = std::max(highestLevel, wave.level);
        }
        ReadNonNegative(w["offsetStartTime"], wave.offsetStartTime);
        ReadNonNegative(w["spawnRate"], wave.spawnRate);
        if (w["crowdControllType"].present()) {
            ReadEnum(w["crowdControllType"], CrowdControllFromName, "NONE, STUN, SLOW, KNOCKBACK",
                     wave.crowdControllType);
        }
    }
    if (tableOk && highestLevel > 0) {
        CheckTableLength(f["dmgLevel"], out.dmgLevel.size(), highestLevel, "an attack of enemySkillWaves");
    }
}

bool LoadEnemyAttacks(const std::string& dir, std::vector<AttackTemplateDef>& templates,
                      std::vector<AttackAssetDef>& assets) {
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
        std::set<std::string> names;
        assets.resize(assetList.size());
        for (std::size_t i = 0; i < assetList.size(); ++i) {
            ReadAttackAsset(assetList.At(i), names, templateNames, templatesOk, assets[i]);
        }
    }
    return errors.ok();
}

// ---- waves.json ----

void ReadWave(const Field& f, int totalTime, bool totalOk, EnemyWaveDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"enemyTemplate", "level", "startTime", "duration", "spawnRate"});
    ReadName(f["enemyTemplate"], out.enemyTemplate);
    if (f["level"].Read(out.level)) {
        f["level"].Check(out.level >= 1 && out.level <= kMaxEnemyLevel, "must be 1.." + std::to_string(kMaxEnemyLevel));
    }
    if (ReadNonNegative(f["startTime"], out.startTime) && totalOk) {
        f["startTime"].Check(out.startTime < static_cast<float>(totalTime),
                             "starts at or after totalTime (" + std::to_string(totalTime) + "), so it never spawns");
    }
    ReadNonNegative(f["duration"], out.duration);
    ReadNonNegative(f["spawnRate"], out.spawnRate);
}

bool LoadWaves(const std::string& dir, WaveDataDef& out) {
    FieldErrors errors(kWavesFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc,
                  {"bossTime", "totalTime", "hpLevel", "dmgLevel", "expPerLevel", "speedPerLevel", "enemyWaves"})) {
        return false;
    }
    const Field root = RootField(doc, errors);
    const bool totalOk = root["totalTime"].Read(out.totalTime) && root["totalTime"].Check(out.totalTime > 0, "must be above 0");
    if (root["bossTime"].Read(out.bossTime) && totalOk) {
        root["bossTime"].Check(out.bossTime >= 1 && out.bossTime <= out.totalTime,
                               "must be 1..totalTime (" + std::to_string(out.totalTime) + ")");
    }
    const bool hpOk = ReadFloatTable(root["hpLevel"], out.hpLevel, 1e-6f, "must be above 0");
    const bool dmgOk = ReadFloatTable(root["dmgLevel"], out.dmgLevel, 0, "must not be negative");
    bool expOk = root["expPerLevel"].Read(out.expPerLevel);
    for (std::size_t i = 0; expOk && i < out.expPerLevel.size(); ++i) {
        expOk = root["expPerLevel"].At(i).Check(out.expPerLevel[i] >= 0, "must not be negative");
    }
    bool speedOk = root["speedPerLevel"].Read(out.speedPerLevel);
    for (std::size_t i = 0; speedOk && i < out.speedPerLevel.size(); ++i) {
        const float s = out.speedPerLevel[i];
        speedOk = root["speedPerLevel"].At(i).Check(s >= 0 || s == -1, "must be -1 (keep the template's speed) or >= 0");
    }

    const Field waves = root["enemyWaves"];
    if (!waves.IsArray() || !waves.Check(waves.size() > 0, "must not be empty")) return false;
    out.enemyWaves.resize(waves.size());
    int highestLevel = 0;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        ReadWave(waves.At(i), out.totalTime, totalOk, out.enemyWaves[i]);
        const int level = out.enemyWaves[i].level;
        if (level >= 1 && level <= kMaxEnemyLevel) highestLevel = std::max(highestLevel, level);
    }
    const std::string user = "a wave";
    if (hpOk) CheckTableLength(root["hpLevel"], out.hpLevel.size(), highestLevel, user);
    if (dmgOk) CheckTableLength(root["dmgLevel"], out.dmgLevel.size(), highestLevel, user);
    if (expOk) CheckTableLength(root["expPerLevel"], out.expPerLevel.size(), highestLevel, user);
    if (speedOk) CheckTableLength(root["speedPerLevel"], out.speedPerLevel.size(), highestLevel, user);
    return errors.ok();
}

// ---- chapters.json, level_up.json, game_data.json ----

bool LoadChapters(const std::string& dir, ChapterDef& out) {
    FieldErrors errors(kChaptersFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"enemyStatMultiply", "bgs"})) return false;
    const Field root = RootField(doc, errors);
    if (ReadFloatTable(root["enemyStatMultiply"], out.enemyStatMultiply, 1e-6f, "must be above 0")) {
        root["enemyStatMultiply"].Check(!out.enemyStatMultiply.empty(), "must not be empty");
    }
    const Field bgs = root["bgs"];
    if (bgs.IsArray() && bgs.Check(bgs.size() >= kGroundMaterialCount,
                                   "needs " + std::to_string(kGroundMaterialCount) +
                                       " ground materials (one per chapter mod 5), got " + std::to_string(bgs.size()))) {
        out.bgs.resize(bgs.size());
        for (std::size_t i = 0; i < bgs.size(); ++i) {
            const Field bg = bgs.At(i);
            if (!bg.IsObject()) continue;
            bg.OnlyKeys({"name", "color"});
            ReadName(bg["name"], out.bgs[i].name);
            bg["color"].Read(out.bgs[i].color);
        }
    }
    return errors.ok();
}

bool LoadLevelUp(const std::string& dir, LevelUpDef& out) {
    FieldErrors errors(kLevelUpFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"baseLevel"})) return false;
    ReadPositive(RootField(doc, errors)["baseLevel"], out.baseLevel);
    return errors.ok();
}

void ReadStatFamily(const Field& f, CharacterStat& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"deafaultStat"});
    if (f["deafaultStat"].present()) ReadStat(f["deafaultStat"], out);
}

bool LoadGameData(const std::string& dir, GameDataDef& out) {
    FieldErrors errors(kGameDataFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc,
                  {"menuStatData", "shopStatData", "menuUpgrades", "firstSessionSkill", "activeSkills",
                   "passiveSkills", "skillByChappter"})) {
        return false;
    }
    const Field root = RootField(doc, errors);
    ReadStatFamily(root["menuStatData"], out.menuDeafaultStat);
    ReadStatFamily(root["shopStatData"], out.shopDeafaultStat);
    const Field upgrades = root["menuUpgrades"];
    if (upgrades.present() && upgrades.IsArray()) {
        out.menuUpgrades.resize(upgrades.size());
        for (std::size_t i = 0; i < upgrades.size(); ++i) {
            const Field u = upgrades.At(i);
            if (!u.IsObject()) continue;
            u.OnlyKeys({"characterStatType", "IncreaseAmount", "priceBaseUpgGold", "priceIncreaseUpgGold"});
            MenuUpgradeDef& def = out.menuUpgrades[i];
            ReadEnum(u["characterStatType"], CharacterStatTypeFromName, "the stat names (MAX_HP, SPEED, ...)",
                     def.characterStatType);
            ReadPositive(u["IncreaseAmount"], def.IncreaseAmount);
            ReadNonNegative(u["priceBaseUpgGold"], def.priceBaseUpgGold);
            ReadNonNegative(u["priceIncreaseUpgGold"], def.priceIncreaseUpgGold);
        }
    }
    root["firstSessionSkill"].Read(out.firstSessionSkill);
    root["activeSkills"].Read(out.activeSkills);
    root["passiveSkills"].Read(out.passiveSkills);
    root["skillByChappter"].Read(out.skillByChappter);
    return errors.ok();
}

// ---- references between files ----

// Reported against the file that holds the reference, only when both files read cleanly.
// The paths are rebuilt from the records' indices; the documents are gone by now.
bool CheckEnemyAttacks(const GameContent& content) {
    FieldErrors errors(kEnemiesFile);
    const Field enemies = Field(nullptr, "enemies", errors);
    for (std::size_t i = 0; i < content.enemies.size(); ++i) {
        const std::string& attack = content.enemies[i].attack;
        if (attack.empty()) continue;
        enemies.At(i)["attack"].Check(content.FindAttackAsset(attack) != nullptr,
                                      "no attack asset named \"" + attack + "\" in " + kEnemyAttacksFile);
    }
    return errors.ok();
}

bool CheckWaveTemplates(const GameContent& content) {
    FieldErrors errors(kWavesFile);
    const Field waves = Field(nullptr, "enemyWaves", errors);
    for (std::size_t i = 0; i < content.waves.enemyWaves.size(); ++i) {
        const std::string& name = content.waves.enemyWaves[i].enemyTemplate;
        waves.At(i)["enemyTemplate"].Check(content.FindEnemy(name) != nullptr,
                                           "no enemy template named \"" + name + "\" in " + kEnemiesFile);
    }
    return errors.ok();
}

}  // namespace

bool LoadGameContent(const std::string& assetsDir, GameContent& out) {
    out = GameContent{};
    const bool heroesOk = LoadHeroes(assetsDir, out.heroes);
    const bool enemiesOk = LoadEnemies(assetsDir, out.enemies);
    const bool attacksOk = LoadEnemyAttacks(assetsDir, out.attackTemplates, out.attackAssets);
    const bool wavesOk = LoadWaves(assetsDir, out.waves);
    const bool chaptersOk = LoadChapters(assetsDir, out.chapters);
    const bool levelUpOk = LoadLevelUp(assetsDir, out.levelUp);
    const bool gameDataOk = LoadGameData(assetsDir, out.gameData);
    const bool presentationOk = LoadPresentationDefs(assetsDir, out.presentation);
    const bool audioOk = LoadAudioDefs(assetsDir, out.audio);
    bool ok = heroesOk && enemiesOk && attacksOk && wavesOk && chaptersOk && levelUpOk && gameDataOk &&
              presentationOk && audioOk;
    if (enemiesOk && attacksOk) ok = CheckEnemyAttacks(out) && ok;
    if (wavesOk && enemiesOk) ok = CheckWaveTemplates(out) && ok;
    return ok;
}
