/*
 * Reads the asset files into one record, then checks the references between them. Each reader runs
 * whatever the others answered, so a single start reports the problems of all the files together.
 * A cross-check runs only when both its files read cleanly, as a half-read list would bring false
 * errors about missing names.
 */
#include "game/content/asset_loader.h"

#include "game/content/asset_readers.h"
#include "game/content/item_defs.h"
#include "game/content/json_fields.h"
#include "game/content/upgrades_menu.h"

namespace {

// Reported against the file that holds the reference, only when both files read cleanly.
// The paths are rebuilt from the records' indices; the documents are gone by now.
bool CheckEnemyAttacks(const GameContent& content) {
    FieldErrors errors(kEnemiesFile);
    // A Field with no JSON behind it only carries the path for the message. At(i) points at the
    // right entry as long as the reader keeps one record per entry in file order: record 2 is
    // reported under enemies, index 2, attack.
    const Field enemies = Field(nullptr, "enemies", errors);
    for (std::size_t i = 0; i < content.enemies.size(); ++i) {
        const std::string& attack = content.enemies[i].attack;
        // An enemy may have no attack; only a name that is given has to resolve.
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
        const std::string& name = content.waves.enemyWaves[i].enemyTemplateName;
        // Unlike an enemy's attack, an empty name is not skipped: each wave must find its
        // template.
        waves.At(i)["enemyTemplate"].Check(content.FindEnemy(name) != nullptr,
                                           "no enemy template named \"" + name + "\" in " + kEnemiesFile);
    }
    return errors.ok();
}

// Every skill the popups show needs its icon; a missing one would draw as a blank square.
bool CheckSkillIcons(const GameContent& content) {
    FieldErrors errors(kSkillsFile);
    // Reports against the list, not an index, and names the skill in the message: LoadSkills may
    // leave actives out, so an index here could differ from the file's.
    auto check = [&](const char* list, const std::string& skill, const std::string& icon) {
        Field(nullptr, list, errors)
            .Check(content.icons.Find(icon) != nullptr,
                   "\"" + skill + "\": iconSkill \"" + icon + "\" has no icon in " + kIconsFile);
    };
    for (const ActiveSkillDef& a : content.skills.actives) check("actives", a.name, a.iconSkill);
    for (const PassiveSkillDef& p : content.skills.passives) check("passives", p.name, p.iconSkill);
    return errors.ok();
}

}  // namespace

bool LoadGameContent(const std::string& assetsDir, GameContent& out) {
    return LoadGameContent(assetsDir, out, AllSkillKinds());
}

bool LoadGameContent(const std::string& assetsDir, GameContent& out, const SkillKinds& kinds) {
    const bool heroesOk = LoadHeroes(assetsDir, out.heroes);
    const bool enemiesOk = LoadEnemies(assetsDir, out.enemies);
    const bool attacksOk = LoadEnemyAttacks(assetsDir, out.attackTemplates, out.attackAssets);
    const bool wavesOk = LoadWaves(assetsDir, out.waves);
    const bool chaptersOk = LoadChapters(assetsDir, out.chapters);
    const bool levelUpOk = LoadLevelUp(assetsDir, out.levelUp);
    const bool gameDataOk = LoadGameData(assetsDir, out.gameData);
    const bool presentationOk = LoadPresentationDefs(assetsDir, out.presentation);
    const bool audioOk = LoadAudioDefs(assetsDir, out.audio);
    const bool skillsOk = LoadSkills(assetsDir, kinds, out.skills);
    const bool iconsOk = LoadIconDefs(assetsDir, out.icons);
    const bool dailyGiftsOk = LoadDailyGifts(assetsDir, out.dailyGifts);
    const bool upgradesOk = LoadMenuUpgrades(assetsDir, out.menuUpgrades);
    const bool itemsOk = LoadItems(assetsDir, out.items);
    bool ok = heroesOk && enemiesOk && attacksOk && wavesOk && chaptersOk && levelUpOk && gameDataOk &&
              presentationOk && audioOk && skillsOk && iconsOk && dailyGiftsOk && upgradesOk && itemsOk;
    // The check stands left of ok so that it runs even after another file has failed; the other
    // way round, && would skip it.
    if (enemiesOk && attacksOk) ok = CheckEnemyAttacks(out) && ok;
    if (wavesOk && enemiesOk) ok = CheckWaveTemplates(out) && ok;
    if (skillsOk && iconsOk) ok = CheckSkillIcons(out) && ok;
    return ok;
}
