// skills.json: the shipped file against the game's kinds and against stand-ins for the
// twelve, and copies broken one field at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "tests/game/content/asset_folder.h"
#include "tests/game/content/stand_in_skill_kinds.h"

namespace {

using Json = nlohmann::json;

std::string Lines(const engine::LogCapture& log, engine::LogLevel level) {
    std::string all;
    for (const auto& e : log.entries()) {
        if (e.level == level) all += e.message + "\n";
    }
    return all;
}

// The last argument turns parse exceptions off. Malformed text, or the empty text of a file that
// did not open, then gives a discarded value, which the is_object() check in the first test
// catches.
Json ShippedSkills() {
    std::ifstream in(std::string(SWARM_ASSETS_DIR) + "/" + kSkillsFile);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

TEST(ShippedSkills, NameEachOfTheTwelveKindsOnceAndNoOther) {
    const Json doc = ShippedSkills();
    ASSERT_TRUE(doc.is_object());
    // A multiset keeps repeats, so a kind used twice fails the comparison where a plain set would
    // hide it. An active without a kind counts as an empty string and fails too.
    std::multiset<std::string> kinds;
    for (const Json& active : doc["actives"]) kinds.insert(active.value("kind", ""));
    std::multiset<std::string> twelve(std::begin(kActiveSkillKindNames), std::end(kActiveSkillKindNames));
    EXPECT_EQ(kinds, twelve);
}

// Passes unchanged once the real kinds are registered: every skill then loads and nothing warns.
TEST(ShippedSkills, LoadWithTheGamesKindsWarningOnlyOfKindsNotBuiltYet) {
    // Counted from the file and the registered kinds, so the test needs no edit as kinds are
    // added. With 5 of the 12 registered it would expect 7 warnings and 5 loaded skills.
    std::size_t notBuilt = 0;
    const Json doc = ShippedSkills();
    for (const Json& active : doc["actives"]) notBuilt += AllSkillKinds().count(active["kind"].get<std::string>()) == 0;

    engine::LogCapture log;
    GameContent content;
    EXPECT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, content));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Lines(log, engine::LogLevel::Error);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), notBuilt) << Lines(log, engine::LogLevel::Warning);
    // Equal to the total above, so no warning of another sort can have slipped in.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not built into this game yet"), notBuilt);
    // Loaded and left-out skills together must make up the full count, so no skill can vanish
    // without its warning.
    EXPECT_EQ(content.skills.actives.size() + notBuilt, static_cast<std::size_t>(kActiveSkillKindCount));
    for (const ActiveSkillDef& def : content.skills.actives) EXPECT_EQ(AllSkillKinds().count(def.kind), 1u) << def.name;
}

TEST(ShippedSkills, MeetWhatEachKindNeedsAndResolveEveryList) {
    engine::LogCapture log;
    GameContent content;
    ASSERT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, content, StandInSkillKinds())) << Lines(log, engine::LogLevel::Error);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << Lines(log, engine::LogLevel::Warning);
    const SkillsDef& skills = content.skills;
    ASSERT_EQ(skills.actives.size(), static_cast<std::size_t>(kActiveSkillKindCount));
    for (const ActiveSkillDef& def : skills.actives) {
        EXPECT_EQ(def.dmg.size(), 10u) << def.name << ": ten levels, as the stat tool writes them";
    }
    std::set<CharacterStatType> stats;
    for (const PassiveSkillDef& def : skills.passives) stats.insert(def.characterStatType);
    // The set drops repeats, so this counts distinct stats and not passives.
    EXPECT_EQ(stats.size(), 11u) << "a passive for every stat a passive raises";
    EXPECT_EQ(skills.skillByChappter.size(), 10u) << "one unlock per chapter of the table";
    // Every skill is offered somewhere: from the start or by a chapter.
    std::set<std::string> offered(skills.activeSkills.begin(), skills.activeSkills.end());
    // firstSessionSkill is not added to the set, so a skill named only there would count as not
    // offered.
    offered.insert(skills.passiveSkills.begin(), skills.passiveSkills.end());
    offered.insert(skills.skillByChappter.begin(), skills.skillByChappter.end());
    // An empty chapter entry would add "" to the set and push the size one too high, so this also
    // requires each shipped chapter to unlock something.
    EXPECT_EQ(offered.size(), skills.actives.size() + skills.passives.size());
}

// Expected values are read from the parsed file, so rebalancing a skill does not break the test,
// but reordering the entries does.
TEST(ShippedSkills, ReachTheRecordsFieldByField) {
    GameContent content;
    ASSERT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, content, StandInSkillKinds()));
    const Json doc = ShippedSkills();
    // Picked by position; the check on kind below confirms that entry 4 is the lightning strike.
    const Json& strike = doc["actives"][4];
    const ActiveSkillDef* def = content.skills.FindActive(strike["name"]);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->kind, "lightning_strike");
    EXPECT_EQ(def->id, strike["id"].get<int>());
    EXPECT_EQ(def->skillName, strike["skillName"].get<std::string>());
    EXPECT_EQ(def->iconSkill, strike["iconSkill"].get<std::string>());
    EXPECT_EQ(def->aoe, strike["aoe"].get<std::vector<float>>());
    EXPECT_EQ(def->projectileCount, strike["projectileCount"].get<std::vector<int>>());
    EXPECT_FLOAT_EQ(def->bullet.at("strikeDownTime"), strike["bullet"]["strikeDownTime"].get<float>());
    // Also picked by position: entry 7 has to be the passive that raises COLLECT_RANGE_MULTI.
    const Json& magnet = doc["passives"][7];
    const PassiveSkillDef* passive = content.skills.FindPassive(magnet["name"]);
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(passive->characterStatType, CharacterStatType::COLLECT_RANGE_MULTI);
    EXPECT_EQ(passive->maxLevel, magnet["maxLevel"].get<int>());
    EXPECT_FLOAT_EQ(passive->amountIncrease, magnet["amountIncrease"].get<float>());
    EXPECT_EQ(content.skills.activeSkills, doc["activeSkills"].get<std::vector<std::string>>());
}

TEST(SkillsFile, AProjectileValueLeftOutTakesItsKindsDefault) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json doc = folder.Read(kSkillsFile);
    doc["actives"][10].erase("bullet");
    folder.Write(kSkillsFile, doc);
    SkillsDef skills;
    engine::LogCapture log;
    ASSERT_TRUE(LoadSkills(folder.path(), StandInSkillKinds(), skills)) << Lines(log, engine::LogLevel::Error);
    EXPECT_FLOAT_EQ(skills.FindActive("Missiles")->bullet.at("bulletSpeed"), 10.0f);
}

TEST(SkillsFile, AKindNotBuiltYetLeavesItsSkillOutOfEveryListWithOneWarning) {
    // The file stays as shipped and only the map of kinds shrinks. A known kind without a builder
    // is a warning and the load succeeds, unlike a kind name outside the twelve, which is an
    // error.
    SkillKinds kinds = StandInSkillKinds();
    kinds.erase("ice_wave");   // first chapter's unlock
    kinds.erase("fire_ball");  // in the first choice and the starting pool
    engine::LogCapture log;
    SkillsDef skills;
    ASSERT_TRUE(LoadSkills(SWARM_ASSETS_DIR, kinds, skills)) << Lines(log, engine::LogLevel::Error);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    // The index is the place in the file, not in the shortened list: FireBall, entry 1, is left
    // out as well, yet IceWave is still reported as entry 6.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "actives[6].kind: \"ice_wave\" is not built into this game yet"), 1u)
        << Lines(log, engine::LogLevel::Warning);
    EXPECT_EQ(skills.FindActive("IceWave"), nullptr);
    EXPECT_EQ(skills.FindActive("FireBall"), nullptr);
    // Twelve shipped actives less the two whose kinds were erased.
    EXPECT_EQ(skills.actives.size(), 10u);
    const Json doc = ShippedSkills();
    // The difference is one, not two, because of the two skills left out only FireBall stands in
    // this list; IceWave comes as a chapter unlock.
    EXPECT_EQ(skills.activeSkills.size() + 1, doc["activeSkills"].size());
    EXPECT_EQ(skills.firstSessionSkill.size() + 1, doc["firstSessionSkill"].size());
    for (const std::string& name : skills.activeSkills) EXPECT_NE(name, "FireBall");
    ASSERT_EQ(skills.skillByChappter.size(), doc["skillByChappter"].size()) << "the later chapters keep their place";
    // The lost unlock turns into an empty name, the same value a chapter that unlocks nothing has,
    // so entry 1 still belongs to the second chapter.
    EXPECT_EQ(skills.skillByChappter[0], "");
    EXPECT_EQ(skills.skillByChappter[1], doc["skillByChappter"][1].get<std::string>());
}

// Holds once the kinds are registered: the reader and the builder rely on each of these.
TEST(SkillKinds, EveryKindTheGameRegistersIsOneOfTheTwelveAndBuildsWithPositiveDefaults) {
    for (const auto& [name, kind] : AllSkillKinds()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsActiveSkillKindName(name));
        EXPECT_NE(kind.build, nullptr);
        // A default above 0 is what allows the file to leave a value out; with a default of 0 the
        // reader insists on being given one.
        for (const auto& [value, byDefault] : kind.bulletValues) EXPECT_GT(byDefault, 0.0f) << value;
    }
}

TEST(SkillsFile, AProjectileValueWhoseDefaultIsZeroMustBeGiven) {
    SkillKinds kinds = StandInSkillKinds();
    // Replaces the tornado's list of values with a single one, spin, whose default is 0. The
    // shipped file gives no spin, so the reader has neither a value nor a usable default and must
    // refuse entry 7.
    kinds["tornado"].bulletValues = {{"spin", 0}};
    engine::LogCapture log;
    SkillsDef skills;
    EXPECT_FALSE(LoadSkills(SWARM_ASSETS_DIR, kinds, skills));
    EXPECT_EQ(Lines(log, engine::LogLevel::Error),
              "assets: skills.json: actives[7].bullet: needs \"spin\" above 0 (the kind's default is 0)\n");
}

TEST(SkillsFile, AKindThatNamesNoTableIsRefusedOnTheSkillsKind) {
    SkillKinds kinds = StandInSkillKinds();
    // The misspelling is deliberate, and it sits in the kind's description while the JSON stays as
    // shipped. The kind's own tables are kept, so the added name is the only fault, and it is
    // reported on the kind field of the skill that uses it.
    kinds["tornado"].positiveTables.push_back("durration");
    engine::LogCapture log;
    SkillsDef skills;
    EXPECT_FALSE(LoadSkills(SWARM_ASSETS_DIR, kinds, skills));
    EXPECT_EQ(Lines(log, engine::LogLevel::Error),
              "assets: skills.json: actives[7].kind: the kind tornado names no table \"durration\"\n");
}

// ---- broken copies: each refuses the start with exactly one line ----

using Breaker = std::function<void(Json&)>;

// The returned lambda runs long after this call, so it copies what it needs. Of the path it copies
// only the pointer, so pass a string literal. Indexing by JSON pointer creates what is not there:
// "/actives/0/cooldwn" adds an unknown field, and "/firstSessionSkill/3" appends a fourth entry to
// a list of three.
Breaker Set(const char* pointer, Json value) {
    return [=](Json& doc) { doc[Json::json_pointer(pointer)] = value; };
}

// Needed beside Set because assigning through a JSON pointer can only add or replace. Erasing
// index 9 of a ten-entry table leaves nine, one fewer than dmg has.
Breaker Erase(const char* pointer) {
    return [=](Json& doc) {
        EraseJsonPointer(doc, pointer);
    };
}

// The expected text leaves out the "assets: skills.json: " prefix, which the test adds, and may
// hold {dir} where the folder's path belongs. The name is used as the gtest case name, so it must
// be unique and free of spaces and punctuation.
struct BrokenSkillCase {
    const char* name;
    Breaker breakIt;  // nullptr: the file is removed
    std::string expected;
};

// Has gtest print the case by its name; the struct's std::function has no readable form.
void PrintTo(const BrokenSkillCase& c, std::ostream* os) { *os << c.name; }

// Joins the names in array order, the order the reader's message must list them in. It is called
// while kBrokenSkills is being initialised, so it has to be defined above that table.
std::string AllKindNames() {
    std::string names;
    for (const char* k : kActiveSkillKindNames) names += (names.empty() ? "" : ", ") + std::string(k);
    return names;
}

// The rows lean on the shipped file, so its order, ids and table lengths matter here: passive 0
// clashes on id 12 because actives[11] holds it. Some messages carry computed numbers. A cooldown
// boost of 0.2 over 5 levels gives exactly 1 and is refused, since the product must stay below 1.
// The armour row changes only maxLevel, to 20, and its 1.2 comes from a shipped increase of 0.06.
// Changing such a value in the file means changing its row.
const BrokenSkillCase kBrokenSkills[] = {
    {"MissingFile", nullptr, "cannot open {dir}/skills.json"},
    {"UnknownField", Set("/actives/0/cooldwn", 1), "actives[0].cooldwn: unknown field"},
    {"IdTwiceAmongActives", Set("/actives/1/id", 1), "actives[1].id: id 1 is used twice (also actives[0].id)"},
    {"IdTwiceAcrossActivesAndPassives", Set("/passives/0/id", 12),
     "passives[0].id: id 12 is used twice (also actives[11].id)"},
    {"NameTwice",
     [](Json& doc) {
         // A copy by value, so the new id leaves entry 0 as it was.
         Json copy = doc["actives"][0];
         // A fresh id leaves the name as the only clash; with the old one the copy would break the
         // rule on ids as well. Appended after twelve actives, it is reported as entry 12.
         copy["id"] = 77;
         doc["actives"].push_back(copy);
     },
     "actives[12].name: \"LightningChain\" is used twice"},
    {"UnknownKind", Set("/actives/0/kind", "laser"),
     "actives[0].kind: \"laser\" is not a kind of active skill (" + AllKindNames() + ")"},
    {"EmptySkillName", Set("/actives/2/skillName", ""), "actives[2].skillName: must not be empty"},
    {"EmptyDamageTable", Set("/actives/8/dmg", Json::array()),
     "actives[8].dmg: must not be empty (its length is the skill's level count)"},
    {"TableShorterThanDamage", Erase("/actives/4/aoe/9"), "actives[4].aoe: has 9 entries, fewer than dmg's 10"},
    {"UnreadTableShorterThanDamage", Erase("/actives/0/duration/9"),
     "actives[0].duration: has 9 entries, fewer than dmg's 10"},
    {"NegativeDamage", Set("/actives/1/dmg/0", -2), "actives[1].dmg[0]: must not be negative"},
    {"ZeroCooldown", Set("/actives/0/cooldown/3", 0),
     "actives[0].cooldown[3]: must be at least 0.1 (one cooldown step)"},
    {"ZeroCooldownOfASkillWithoutOne", Set("/actives/1/cooldown/0", 0),
     "actives[1].cooldown[0]: must be at least 0.1 (one cooldown step)"},
    {"NoProjectiles", Set("/actives/10/projectileCount/2", 0),
     "actives[10].projectileCount[2]: must be above 0 (missiles cannot do without it)"},
    {"NoChainHops", Set("/actives/0/pierceCount/0", 0),
     "actives[0].pierceCount[0]: must be above 0 (lightning_chain cannot do without it)"},
    {"TornadoWithoutLifetime", Set("/actives/7/duration/5", 0),
     "actives[7].duration[5]: must be above 0 (tornado cannot do without it)"},
    {"FireballsThatDoNotTurn", Set("/actives/1/speed/9", 0),
     "actives[1].speed[9]: must be above 0 (fire_ball cannot do without it)"},
    {"AuraWithoutArea", Set("/actives/6/aoe/0", 0),
     "actives[6].aoe[0]: must be above 0 (ice_wave cannot do without it)"},
    {"UnknownProjectileValue", Set("/actives/3/bullet/speed", 3),
     "actives[3].bullet.speed: is not a value of the homing_missile projectile"},
    {"ZeroProjectileValue", Set("/actives/4/bullet/strikeDownTime", 0),
     "actives[4].bullet.strikeDownTime: must be above 0"},
    {"BadColour", Set("/actives/5/color", "ice"),
     "actives[5].color: expected a colour \"#RRGGBB\", got string \"ice\""},
    {"FractionalExtraProjectiles", Set("/passives/1/amountIncrease", 1.5),
     "passives[1].amountIncrease: must be a whole number for PROJECTILE_COUNT (the fraction would be dropped)"},
    {"CooldownBoostReachingOne", Set("/passives/2/amountIncrease", 0.2),
     "passives[2].amountIncrease: × maxLevel 5 gives 1; COOLDOWN must stay below 1 at the last level"},
    {"ArmourBoostPastOne", Set("/passives/6/maxLevel", 20),
     "passives[6].amountIncrease: × maxLevel 20 gives 1.2; ARMOR_MULTI must stay below 1 at the last level"},
    {"TwoPassivesForOneStat", Set("/passives/10/characterStatType", "GOLD_MULTI"),
     "passives[10].characterStatType: GOLD_MULTI has a passive already (passives[9].characterStatType); "
     "the two would overwrite each other"},
    {"PassiveOfAStatThatDoesNothing", Set("/passives/0/characterStatType", "MAX_HP"),
     "passives[0].characterStatType: MAX_HP is not raised by a passive skill "
     "(MAX_HP, SPEED, ARMOR and COLLECT_RANGE are not)"},
    {"UnknownStat", Set("/passives/0/characterStatType", "LUCK"),
     "passives[0].characterStatType: \"LUCK\" is not one of the stat names (REGEN, COOLDOWN, DAMAGE_MULTI, ...)"},
    {"ZeroMaxLevel", Set("/passives/3/maxLevel", 0), "passives[3].maxLevel: must be in 1..100"},
    {"ZeroIncrease", Set("/passives/3/amountIncrease", 0), "passives[3].amountIncrease: must be above 0"},
    {"ListNamesNoSkill", Set("/activeSkills/0", "Laser"), "activeSkills[0]: no skill named \"Laser\""},
    {"ListNotStrings", Set("/activeSkills", Json::array({1})), "activeSkills[0]: expected a string, got number 1"},
    {"PassiveInTheActiveList", Set("/activeSkills/1", "Power"),
     "activeSkills[1]: \"Power\" is a passive skill; this list takes actives"},
    {"ActiveInThePassiveList", Set("/passiveSkills/0", "Meteor"),
     "passiveSkills[0]: \"Meteor\" is an active skill; this list takes passives"},
    {"PassiveInTheFirstChoice", Set("/firstSessionSkill/0", "Power"),
     "firstSessionSkill[0]: \"Power\" is a passive skill; this list takes actives"},
    {"FourInTheFirstChoice", Set("/firstSessionSkill/3", "Tornado"),
     "firstSessionSkill: has 4 entries; the first choice shows at most 3"},
    {"ListedTwiceInOneList", Set("/activeSkills/1", "FireBall"), "activeSkills[1]: \"FireBall\" is listed twice"},
    {"UnlockOfASkillInThePoolAlready", Set("/skillByChappter/0", "FireBall"),
     "skillByChappter[0]: \"FireBall\" is in the pool already (activeSkills[0])"},
    {"EmptyNameInThePool", Set("/passiveSkills/2", ""), "passiveSkills[2]: must not be empty"},
};

class BrokenSkills : public ::testing::TestWithParam<BrokenSkillCase> {};

// Loads through LoadGameContent, not LoadSkills, so it also shows that a fault in the skills file
// fails the whole load.
TEST_P(BrokenSkills, RefuseTheStartWithOneLineNamingTheField) {
    const BrokenSkillCase& c = GetParam();
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    // A row built with nullptr holds an empty std::function, which tests false here and leads to
    // the branch that removes the file.
    if (c.breakIt) {
        Json doc = folder.Read(kSkillsFile);
        c.breakIt(doc);
        folder.Write(kSkillsFile, doc);
    } else {
        folder.Remove(kSkillsFile);
    }
    std::string expected = "assets: skills.json: " + c.expected;
    // The folder's path is known only at run time, so it is put in here; 5 is the length of
    // "{dir}". Only the first occurrence is replaced, so a row may use it once.
    if (const auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, folder.path());

    engine::LogCapture log;
    GameContent content;
    EXPECT_FALSE(LoadGameContent(folder.path(), content, StandInSkillKinds()));
    // Comparing the joined text, not a count, checks wording and number together: a second error
    // line would add text after the expected newline and fail.
    EXPECT_EQ(Lines(log, engine::LogLevel::Error), expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSkills, ::testing::ValuesIn(kBrokenSkills),
                         [](const ::testing::TestParamInfo<BrokenSkillCase>& info) { return info.param.name; });

TEST(SkillsFile, AChapterThatUnlocksNothingIsAnEmptyEntry) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json doc = folder.Read(kSkillsFile);
    // The empty name is allowed in this list alone among those tried here: the EmptyNameInThePool
    // row puts the same value into passiveSkills and must be refused.
    doc["skillByChappter"][0] = "";
    folder.Write(kSkillsFile, doc);
    engine::LogCapture log;
    SkillsDef skills;
    ASSERT_TRUE(LoadSkills(folder.path(), StandInSkillKinds(), skills)) << Lines(log, engine::LogLevel::Error);
    EXPECT_EQ(skills.skillByChappter[0], "");
}

}  // namespace
