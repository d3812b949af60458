// Every authored number keeps to the range of its kind (hit points above 0, cooldowns within
// (0, 600], amounts within [0, 1 000 000], ...), a key is given once per object and a folder
// is not taken for a file: a copy broken one way gives one line naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "tests/game/content/asset_folder.h"

namespace {

using Json = nlohmann::json;
using Breaker = std::function<void(const AssetFolder&)>;

// Makes an edit to run later: nothing is read or written until the test calls the returned
// function with its own AssetFolder. The lambda copies the value but only the addresses in `file`
// and `pointer`, so both must outlive the case table, as string literals do. The pointer is a JSON
// pointer with indexes from zero: "/heroes/4/baseStat/MAX_HP" reaches the fifth hero. Writing
// through it creates a key that is not there, so a mistyped key adds a field instead of failing
// here.
Breaker Set(const char* file, const char* pointer, Json value) {
    return [=](const AssetFolder& f) {
        Json doc = f.Read(file);
        doc[Json::json_pointer(pointer)] = value;
        f.Write(file, doc);
    };
}

// Replaces the first `from` in the file's text with `to`.
Breaker Edit(const char* file, std::string from, std::string to) {
    // Works on text because a parsed Json object holds one value per key, so a key given twice can
    // only be put in after the dump.
    return [=](const AssetFolder& f) {
        Json doc = f.Read(file);
        // The search runs on this dump, not on the bytes of the authored file, so `from` must
        // match the dump's spacing: one blank after the colon, as in "MAX_HP": 100. It is a plain
        // substring search and the first hit wins, which is why the stat case expects its error at
        // heroes[0].
        std::string text = doc.dump(1);
        const std::size_t at = text.find(from);
        // Ends only this lambda, not the test that called it: the file then stays as it was and
        // the test still goes on to load it, with this failure already recorded.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        f.WriteText(file, text);
    };
}

// Puts a directory under the file's own name, so the path exists but cannot be read as JSON. The
// file has to go first, because create_directory cannot make a directory where a regular file has
// the name.
Breaker FolderFor(const char* file) {
    return [=](const AssetFolder& f) {
        f.Remove(file);
        std::filesystem::create_directory(f.path() + "/" + file);
    };
}

// One way to break the content and the complete error it must give. The test compares the whole
// log with `expected`, so a case may break one rule only; a second broken field would add a line
// and fail it.
struct RangeCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Breaker breakIt;
    // The line without its newline, which the test adds.
    std::string expected;  // "{dir}" stands for the fixture folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// The slashes in each pointer and the brackets in its expected line name the same field and must
// be changed together. Values sit either just outside a limit, such as 600.5 against 600, or far
// outside yet still representable: 3e38 is below the largest float (about 3.4e38) and 2000000000
// fits a signed 32-bit integer, so it takes a range check to refuse them and not a failed
// conversion.
const RangeCase kRangeCases[] = {
    // hit points
    {"HeroHitPointsBelowZero", Set("heroes.json", "/heroes/0/baseStat/MAX_HP", -100),
     "assets: heroes.json: heroes[0].baseStat.MAX_HP: MAX_HP must be above 0 and at most 1000000"},
    {"HeroHitPointsOfZero", Set("heroes.json", "/heroes/4/baseStat/MAX_HP", 0),
     "assets: heroes.json: heroes[4].baseStat.MAX_HP: MAX_HP must be above 0 and at most 1000000"},
    {"HeroHitPointsPastAMillion", Set("heroes.json", "/heroes/8/baseStat/MAX_HP", 3e38),
     "assets: heroes.json: heroes[8].baseStat.MAX_HP: MAX_HP must be above 0 and at most 1000000"},
    {"EnemyHitPointsPastAMillion", Set("waves.json", "/hpLevel/2", 3e38),
     "assets: waves.json: hpLevel[2]: must be at most 1000000"},
    // the stats a hero starts with
    {"HeroCooldownReductionOfAll", Set("heroes.json", "/heroes/1/baseStat/COOLDOWN", 1),
     "assets: heroes.json: heroes[1].baseStat.COOLDOWN: COOLDOWN must be at least 0 and below 1"},
    {"HeroArmourReductionBelowZero", Set("heroes.json", "/heroes/5/baseStat/ARMOR_MULTI", -0.1),
     "assets: heroes.json: heroes[5].baseStat.ARMOR_MULTI: ARMOR_MULTI must be at least 0 and below 1"},
    {"HeroSpeedPastAHundred", Set("heroes.json", "/heroes/0/baseStat/SPEED", 1e9),
     "assets: heroes.json: heroes[0].baseStat.SPEED: SPEED must be at least 0 and at most 100"},
    {"HeroProjectilesBelowZero", Set("heroes.json", "/heroes/9/baseStat/PROJECTILE_COUNT", -1),
     "assets: heroes.json: heroes[9].baseStat.PROJECTILE_COUNT: PROJECTILE_COUNT must be at least 0 and at most 100"},
    {"HeroAbilityBuffPastAHundred", Set("heroes.json", "/heroes/0/characterData/abilities/0/buff", 1e9),
     "assets: heroes.json: heroes[0].characterData.abilities[0].buff: must be in 0..100"},
    // cooldowns
    {"SkillCooldownOfThreeTimesTenToTheThirtyEight", Set("skills.json", "/actives/0/cooldown/0", 3e38),
     "assets: skills.json: actives[0].cooldown[0]: must be at most 600"},
    {"SkillCooldownJustPastTenMinutes", Set("skills.json", "/actives/3/cooldown/9", 600.5),
     "assets: skills.json: actives[3].cooldown[9]: must be at most 600"},
    {"SkillCooldownOfZero", Set("skills.json", "/actives/1/cooldown/2", 0),
     "assets: skills.json: actives[1].cooldown[2]: must be at least 0.1 (one cooldown step)"},
    // amounts
    {"ChestGoldPastAMillion", Set("level_up.json", "/chestGoldAmount", 3e38),
     "assets: level_up.json: chestGoldAmount: must be at most 1000000"},
    {"GoldCardPastAMillion", Set("level_up.json", "/amoutGold", 1e7),
     "assets: level_up.json: amoutGold: must be at most 1000000"},
    {"DailyGiftPastAMillion", Set("daily_gifts.json", "/dailyGifts/0/amount", 2000000000),
     "assets: daily_gifts.json: dailyGifts[0].amount: must be at most 1000000"},
    {"HeroPricePastAMillion", Set("heroes.json", "/heroes/1/coinUnlock", 2000000000),
     "assets: heroes.json: heroes[1].coinUnlock: must be at most 1000000"},
    {"VideosToUnlockPastAThousand", Set("heroes.json", "/heroes/2/maxAdsUnlock", 5000),
     "assets: heroes.json: heroes[2].maxAdsUnlock: must be at most 1000"},
    {"SkillDamagePastAMillion", Set("skills.json", "/actives/0/dmg/0", 1e30),
     "assets: skills.json: actives[0].dmg[0]: must be at most 1000000"},
    {"ProjectilesPastAHundred", Set("skills.json", "/actives/0/projectileCount/0", 1000),
     "assets: skills.json: actives[0].projectileCount[0]: must be at most 100"},
    {"PassiveLevelsPastAHundred", Set("skills.json", "/passives/0/maxLevel", 1000),
     "assets: skills.json: passives[0].maxLevel: must be in 1..100"},
    {"EnemySpeedPastAMillion", Set("enemies.json", "/enemies/0/speed", 3e38),
     "assets: enemies.json: enemies[0].speed: must be at most 1000000"},
    {"AttackDamagePastAMillion", Set("enemy_attacks.json", "/attackAssets/0/dmgLevel/0", 1e9),
     "assets: enemy_attacks.json: attackAssets[0].dmgLevel[0]: must be at most 1000000"},
    {"ChapterMultiplierPastAMillion", Set("chapters.json", "/enemyStatMultiply/0", 1e9),
     "assets: chapters.json: enemyStatMultiply[0]: must be at most 1000000"},
    {"WaveLengthPastAMillion", Set("waves.json", "/enemyWaves/0/duration", 1e9),
     "assets: waves.json: enemyWaves[0].duration: must be at most 1000000"},
    {"ExperiencePastAMillion", Set("waves.json", "/expPerLevel/0", 2000000000),
     "assets: waves.json: expPerLevel[0]: must be at most 1000000"},
    {"GoldMultiplePastAHundred", Set("game_data.json", "/goldMultiple", 1000),
     "assets: game_data.json: goldMultiple: must be at most 100"},
    // keys and files
    {"ATopLevelKeyGivenTwice", Edit("level_up.json", "\"amoutGold\": 100", "\"amoutGold\": 100, \"amoutGold\": 5"),
     "assets: level_up.json: amoutGold: is given twice"},
    {"AStatGivenTwice", Edit("heroes.json", "\"MAX_HP\": 100", "\"MAX_HP\": 100, \"MAX_HP\": -100"),
     "assets: heroes.json: heroes[0].baseStat.MAX_HP: is given twice"},
    {"AFolderInAFilesPlace", FolderFor("items.json"), "assets: items.json: {dir}/items.json is a folder, not a file"},
};

class AuthoredRanges : public ::testing::TestWithParam<RangeCase> {};

// Each case gets a fresh folder, so the order of the cases does not matter and no break carries
// over to the next.
TEST_P(AuthoredRanges, RefuseWithOneErrorNamingFileAndField) {
    const RangeCase& c = GetParam();
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    c.breakIt(folder);
    std::string expected = c.expected;
    // The folder's path is known only at run time, so the table holds a mark of five characters,
    // hence the 5. Only the first mark is replaced, and a line without one stays as it is:
    // "{dir}/items.json is a folder" becomes the real path followed by "/items.json is a folder".
    if (const auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, folder.path());

    // Created after the break and just before the load, so the errors compared below are those of
    // the load.
    engine::LogCapture log;
    GameContent content;
    EXPECT_FALSE(LoadGameContent(folder.path(), content));
    // Equality with the full text checks three things at once: the error is there, its wording is
    // exact and no other error follows it.
    EXPECT_EQ(LoggedErrors(log), expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthoredRanges, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

}  // namespace
