// The loader against the real assets and against copies broken one field at a time.
#include "game/content/asset_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log/log.h"
#include "tests/game/content/asset_folder.h"

namespace {

using Json = nlohmann::json;

// Skill kinds not built yet warn (tests/game/content/skills_reader_test.cpp); nothing else may.
TEST(AssetLoader, RealAssetsLoadWithoutErrors) {
    // Created before the load, because the counts below examine what the loader logs while it
    // runs.
    engine::LogCapture log;
    GameContent content;
    EXPECT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, content));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << LoggedErrors(log);
    // The second count takes just the warnings holding that phrase. Equal totals mean no other
    // kind of warning was logged, however many skill kinds still produce this one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning),
              log.Count(engine::LogLevel::Warning, "is not built into this game yet"));
}

// Writes known values into a copy of the assets and follows them into the records, so the expected
// numbers don't depend on how the real heroes are balanced.
TEST(AssetLoader, FieldsReachTheRecords) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json heroes = folder.Read(kHeroesFile);
    // Index 3 is also the hero's id, since heroes are listed by id; the id check below relies on
    // that.
    Json& hero = heroes["heroes"][3];
    // Replaces the whole baseStat object, so stats not named here are absent from the file. That
    // is what lets damageMulti show the default of a new record.
    hero["baseStat"] = {{"MAX_HP", 123}, {"PROJECTILE_COUNT", 2}, {"COOLDOWN", 0.25}};
    // The list must still satisfy the loader: three entries, the first two unlocking at 1 and 6,
    // the last within 6..10. The loader splits it into parallel arrays, so entry 1 is read back as
    // XP, 0.25 and 6 at index 1 of three different arrays.
    hero["characterData"]["abilities"] = Json::parse(R"([
        {"ability": "Speed", "buff": 0.5, "unlockLevel": 1},
        {"ability": "XP", "buff": 0.25, "unlockLevel": 6},
        {"ability": "ProjectileCount", "buff": 1, "unlockLevel": 10}])");
    // The colour's hex pairs become fractions of 255: FF gives 1, 80 is 128 and gives 128/255,
    // about 0.502, and 00 gives 0. The offset is left out on purpose, to check that it falls back
    // to zero.
    hero["look"]["body"] = {{"mesh", "cone"}, {"color", "#FF8000"}, {"size", {1, 2, 3}}};
    folder.Write(kHeroesFile, heroes);

    engine::LogCapture log;
    GameContent content;
    // An ASSERT, because the checks below index into content.heroes, which a failed load may not
    // have filled.
    ASSERT_TRUE(LoadGameContent(folder.path(), content)) << LoggedErrors(log);
    const HeroDef& def = content.heroes[3];
    const HeroStatData& stat = def.data;
    EXPECT_EQ(stat.id, 3);
    EXPECT_FLOAT_EQ(stat.baseStat.maxHP, 123);
    EXPECT_EQ(stat.baseStat.projectileCount, 2);
    EXPECT_FLOAT_EQ(stat.baseStat.coolDown, 0.25f);
    EXPECT_FLOAT_EQ(stat.baseStat.damageMulti, 1);  // unnamed stats keep a new record's values
    // The size is asserted before index 1 is read from the ability arrays.
    ASSERT_EQ(stat.characterData.arrAbility.size(), 3u);
    EXPECT_EQ(stat.characterData.arrAbility[1], Ability::XP);
    EXPECT_FLOAT_EQ(stat.characterData.arrAbilityBuff[1], 0.25f);
    EXPECT_EQ(stat.characterData.arrAbilityLevelUnlock[1], 6);
    EXPECT_EQ(def.look.body.mesh, engine::PrimitiveMesh::Cone);
    EXPECT_FLOAT_EQ(def.look.body.color.r, 1.0f);
    EXPECT_NEAR(def.look.body.color.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(def.look.body.color.b, 0.0f);
    EXPECT_EQ(def.look.body.size, engine::Vector3(1, 2, 3));
    EXPECT_EQ(def.look.body.offset, engine::Vector3(0.0f));  // optional
}

TEST(AssetLoader, OptionalFieldsTakeTheirDefaults) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json attacks = folder.Read(kEnemyAttacksFile);
    // With the key gone, the loader must supply 2 seconds itself, as checked below.
    attacks["attackTemplates"][0].erase("prepareTime");
    attacks["attackAssets"][0]["enemySkillWaves"][0].erase("crowdControllType");
    folder.Write(kEnemyAttacksFile, attacks);
    Json enemies = folder.Read(kEnemiesFile);
    // One enemy has an explicit null and the next lacks the key altogether. Both must load as an
    // empty attack name, meaning no attack, without a lookup error.
    enemies["enemies"][0]["attack"] = nullptr;
    enemies["enemies"][1].erase("attack");
    folder.Write(kEnemiesFile, enemies);

    engine::LogCapture log;
    GameContent content;
    ASSERT_TRUE(LoadGameContent(folder.path(), content)) << LoggedErrors(log);
    EXPECT_FLOAT_EQ(content.attackTemplates[0].prepareTime, 2.0f);
    EXPECT_EQ(content.attackAssets[0].enemySkillWaves[0].crowdControllType, CrowdControll::NONE);
    EXPECT_TRUE(content.enemies[0].attack.empty());
    EXPECT_TRUE(content.enemies[1].attack.empty());
}

// ---- broken copies: each gives false and exactly one error line naming file and field ----

using Breaker = std::function<void(const AssetFolder&)>;

// Builds a step that overwrites one value, or adds it when the last key of the pointer doesn't
// exist yet; the unknown-field cases such as "/bossTme" depend on that. The lambda runs long after
// this call returns, so it captures by value. The two char pointers are copied as pointers, which
// holds as long as callers pass string literals.
Breaker Set(const char* file, const char* pointer, Json value) {
    return [=](const AssetFolder& f) {
        Json doc = f.Read(file);
        doc[Json::json_pointer(pointer)] = value;
        f.Write(file, doc);
    };
}

// Builds a step that removes a member or an array element. Erasing from an array shortens it:
// dropping "/hpLevel/5" from six entries leaves five. Erasing an element in the middle would move
// the later ones down and change the indices in the expected message.
Breaker Erase(const char* file, const char* pointer) {
    return [=](const AssetFolder& f) {
        Json doc = f.Read(file);
        EraseJsonPointer(doc, pointer);
        f.Write(file, doc);
    };
}

// Replaces the file with raw text, for content that Set can't produce because it has to parse the
// document and write it back as JSON.
Breaker Text(const char* file, const char* text) {
    return [=](const AssetFolder& f) { f.WriteText(file, text); };
}

Breaker Remove(const char* file) {
    return [=](const AssetFolder& f) { f.Remove(file); };
}

// One way to break the assets and the full error line it must cause. The name becomes part of the
// test name, so it has to be unique and made of letters and digits.
struct BrokenCase {
    const char* name;
    Breaker breakIt;
    std::string expected;  // "{dir}" stands for the fixture folder
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. It makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

const BrokenCase kBrokenCases[] = {
    {"MissingFile", Remove("waves.json"), "assets: waves.json: cannot open {dir}/waves.json"},
    {"BadJson", Text("chapters.json", "{\n  \"enemyStatMultiply\": [1, 2,\n}\n"),
     "assets: chapters.json: not valid JSON (line 3, column 1)"},
    {"RootNotAnObject", Text("level_up.json", "[6]"), "assets: level_up.json: expected an object, got array [6]"},
    {"MissingField", Erase("waves.json", "/enemyWaves/3/level"), "assets: waves.json: enemyWaves[3].level: missing"},
    {"WrongType", Set("heroes.json", "/heroes/2/baseStat/SPEED", "fast"),
     "assets: heroes.json: heroes[2].baseStat.SPEED: expected a number, got string \"fast\""},
    {"FloatWhereIntegerBelongs", Set("waves.json", "/bossTime", 270.5),
     "assets: waves.json: bossTime: expected an integer, got number 270.5"},
    {"NumberPastFloatRange", Set("waves.json", "/enemyWaves/1/duration", 1e39),
     "assets: waves.json: enemyWaves[1].duration: number out of range, got number 1e+39"},
    {"UnknownField", Set("waves.json", "/bossTme", 270), "assets: waves.json: bossTme: unknown field"},
    {"LevelOutOfRange", Set("waves.json", "/enemyWaves/3/level", 7),
     "assets: waves.json: enemyWaves[3].level: must be 1..6"},
    {"NegativeRate", Set("waves.json", "/enemyWaves/2/spawnRate", -1),
     "assets: waves.json: enemyWaves[2].spawnRate: must not be negative"},
    {"WaveAfterTheEnd", Set("waves.json", "/enemyWaves/0/startTime", 305),
     "assets: waves.json: enemyWaves[0].startTime: starts at or after totalTime (305), so it never spawns"},
    {"UnknownEnemyTemplate", Set("waves.json", "/enemyWaves/0/enemyTemplate", "ghost"),
     "assets: waves.json: enemyWaves[0].enemyTemplate: no enemy template named \"ghost\" in enemies.json"},
    {"UnknownAttackAsset", Set("enemies.json", "/enemies/3/attack", "fireballs"),
     "assets: enemies.json: enemies[3].attack: no attack asset named \"fireballs\" in enemy_attacks.json"},
    {"UnknownAttackTemplate", Set("enemy_attacks.json", "/attackAssets/1/enemySkillWaves/1/bulletUnitTemplate", "nova"),
     "assets: enemy_attacks.json: attackAssets[1].enemySkillWaves[1].bulletUnitTemplate: "
     "no attack template named \"nova\""},
    {"ShortLevelTable", Erase("waves.json", "/hpLevel/5"),
     "assets: waves.json: hpLevel: has 5 entries, but a wave uses level 6"},
    {"ShortAttackTable", Erase("enemy_attacks.json", "/attackAssets/1/dmgLevel/1"),
     "assets: enemy_attacks.json: attackAssets[1].dmgLevel: has 1 entries, but an attack of enemySkillWaves uses level 2"},
    {"EmptyChapterTable", Set("chapters.json", "/enemyStatMultiply", Json::array()),
     "assets: chapters.json: enemyStatMultiply: must not be empty"},
    {"TooFewGroundMaterials", Erase("chapters.json", "/bgs/4"),
     "assets: chapters.json: bgs: needs 5 ground materials (one per chapter mod 5), got 4"},
    {"UnknownCrowdControl", Set("enemy_attacks.json", "/attackAssets/1/enemySkillWaves/1/crowdControllType", "FREEZE"),
     "assets: enemy_attacks.json: attackAssets[1].enemySkillWaves[1].crowdControllType: "
     "\"FREEZE\" is not one of NONE, STUN, SLOW, KNOCKBACK"},
    {"UnknownBulletKind", Set("enemy_attacks.json", "/attackTemplates/0/bullet/kind", "meteor"),
     "assets: enemy_attacks.json: attackTemplates[0].bullet.kind: \"meteor\" is not one of lightning_strike"},
    {"GoldChanceAboveOne", Set("enemies.json", "/enemies/0/spawnGoldChange", 1.5),
     "assets: enemies.json: enemies[0].spawnGoldChange: must be 0..1"},
    {"LevelLookNamesNoPiece", Set("enemies.json", "/enemies/0/levelObjDetail/2/levelObj/1", "wings"),
     "assets: enemies.json: enemies[0].levelObjDetail[2].levelObj[1]: no piece named \"wings\" in look.pieces"},
    {"BadColour", Set("enemies.json", "/enemies/1/look/body/color", "red"),
     "assets: enemies.json: enemies[1].look.body.color: expected a colour \"#RRGGBB\", got string \"red\""},
    {"UnknownMesh", Set("heroes.json", "/heroes/0/look/body/mesh", "torus"),
     "assets: heroes.json: heroes[0].look.body.mesh: \"torus\" is not one of capsule, sphere, cube, cone, cylinder"},
    {"DuplicateEnemyName", Set("enemies.json", "/enemies/2/name", "slime"),
     "assets: enemies.json: enemies[2].name: \"slime\" is used twice"},
    {"NineHeroes", Erase("heroes.json", "/heroes/9"), "assets: heroes.json: heroes: expected 10 heroes, got 9"},
    {"HeroIdOutOfOrder", Set("heroes.json", "/heroes/5/id", 6),
     "assets: heroes.json: heroes[5].id: must be 5 (heroes are listed by id)"},
    {"DuplicateHeroName", Set("heroes.json", "/heroes/4/heroName", "Hwang"),
     "assets: heroes.json: heroes[4].heroName: \"Hwang\" is used twice"},
    {"HeroNameNotAscii", Set("heroes.json", "/heroes/1/heroName", "塞西莉亚"),
     "assets: heroes.json: heroes[1].heroName: must be plain ASCII (it is part of stored keys)"},
    {"UnknownStat", Set("heroes.json", "/heroes/0/baseStat/LUCK", 3),
     "assets: heroes.json: heroes[0].baseStat.LUCK: unknown stat"},
    {"UnknownAbility", Set("heroes.json", "/heroes/0/characterData/abilities/0/ability", "Luck"),
     "assets: heroes.json: heroes[0].characterData.abilities[0].ability: "
     "\"Luck\" is not one of the Ability names (MaxHp, Damage, Gold, ...)"},
    {"TwoAbilities", Erase("heroes.json", "/heroes/0/characterData/abilities/2"),
     "assets: heroes.json: heroes[0].characterData.abilities: "
     "expected 3 entries (two level bonuses, then the max-level reward), got 2"},
    {"MaxLevelZero", Set("heroes.json", "/heroes/0/characterData/maxLevel", 0),
     "assets: heroes.json: heroes[0].characterData.maxLevel: must be 10 (the hero view shows ten levels)"},
    {"NineHeroLevels", Set("heroes.json", "/heroes/4/characterData/maxLevel", 9),
     "assets: heroes.json: heroes[4].characterData.maxLevel: must be 10 (the hero view shows ten levels)"},
    {"FirstAbilityRowLate", Set("heroes.json", "/heroes/2/characterData/abilities/0/unlockLevel", 2),
     "assets: heroes.json: heroes[2].characterData.abilities[0].unlockLevel: must be 1 (the hero view's row 0 counts "
     "from that level)"},
    {"SecondAbilityRowEarly", Set("heroes.json", "/heroes/7/characterData/abilities/1/unlockLevel", 5),
     "assets: heroes.json: heroes[7].characterData.abilities[1].unlockLevel: must be 6 (the hero view's row 1 counts "
     "from that level)"},
    {"AdsHeroWithoutVideos", Set("heroes.json", "/heroes/2/maxAdsUnlock", 0),
     "assets: heroes.json: heroes[2].maxAdsUnlock: an ads hero needs at least one video"},
    {"UnlockPastMaxLevel", Set("heroes.json", "/heroes/0/characterData/abilities/2/unlockLevel", 11),
     "assets: heroes.json: heroes[0].characterData.abilities[2].unlockLevel: must lie in 6..10 (entries unlock in order)"},
    {"CoinHeroWithoutPrice", Erase("heroes.json", "/heroes/1/coinUnlock"),
     "assets: heroes.json: heroes[1].coinUnlock: a coin hero needs a price above 0"},
    {"ZeroBaseLevel", Set("level_up.json", "/baseLevel", 0), "assets: level_up.json: baseLevel: must be above 0"},
    {"NegativeOfferCount", Set("level_up.json", "/countForRewardSkill", -1),
     "assets: level_up.json: countForRewardSkill: must not be negative"},
    {"OfferCountNotWhole", Set("level_up.json", "/countForRewardSkill", 1.5),
     "assets: level_up.json: countForRewardSkill: expected an integer, got number 1.5"},
    {"ZeroGoldCard", Set("level_up.json", "/amoutGold", 0), "assets: level_up.json: amoutGold: must be above 0"},
    {"ChestGoldMissing", Erase("level_up.json", "/chestGoldAmount"), "assets: level_up.json: chestGoldAmount: missing"},
    {"SkillListsLiveInTheSkillsFile", Set("game_data.json", "/activeSkills", Json::array()),
     "assets: game_data.json: activeSkills: unknown field"},
    {"GoldMultipleBelowTwo", Set("game_data.json", "/goldMultiple", 1),
     "assets: game_data.json: goldMultiple: must be at least 2"},
    {"GoldMultipleNotWhole", Set("game_data.json", "/goldMultiple", 2.5),
     "assets: game_data.json: goldMultiple: expected an integer, got number 2.5"},
    {"GoldMultipleMissing", Erase("game_data.json", "/goldMultiple"), "assets: game_data.json: goldMultiple: missing"},
};

class BrokenAssets : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per entry of the table: copy the assets, apply one breakage, load, then compare the
// log. The single error matters as much as its text, since one fault must not set off follow-on
// errors in other checks or files.
TEST_P(BrokenAssets, RefuseWithOneErrorNamingFileAndField) {
    const BrokenCase& c = GetParam();
    // A fresh copy for each case, so breakages never add up and the real assets stay untouched.
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    c.breakIt(folder);
    std::string expected = c.expected;
    // The temp folder's path is known only at run time, so it is filled in here; 5 is the length
    // of "{dir}". One replacement is enough, as no expected line holds the mark twice.
    if (const auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, folder.path());

    engine::LogCapture log;
    GameContent content;
    EXPECT_FALSE(LoadGameContent(folder.path(), content));
    // The count is asserted first, printing the logged lines when it is wrong, so the comparison
    // below always deals with a single line.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << LoggedErrors(log);
    // LoggedErrors ends a line with a line break, hence the one added here. Equality rather than a
    // search means any change to the loader's wording has to be made in the table too.
    EXPECT_EQ(LoggedErrors(log), expected + "\n");
}

// The generator returns the case's own name in place of GoogleTest's default running index, so a
// case can be picked with a filter and keeps its name when the table is reordered.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenAssets, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

}  // namespace
