// The skill templates made from the checked records, by name, and the pool the
// game-data service starts from.
#include "game/content/skill_templates.h"

#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "game/content/boot_scene.h"
#include "game/content/effect_templates.h"
#include "game/flow/game_data_controller.h"
#include "game/persistence/player_profile.h"
#include "game/skills/skill_passive_boost_attribute.h"
#include "tests/game/content/stand_in_skill_kinds.h"
#include "tests/support/game_fixture.h"

namespace {

ActiveSkillDef BoltDef() {
    ActiveSkillDef def;
    def.name = "Bolt";
    def.kind = "test_bolt";
    def.id = 42;
    def.skillName = "电弧";
    def.skillDescription = "测试";
    def.iconSkill = "skill_bolt";
    // No two of these tables are alike, so a table copied into the wrong field of the template
    // fails its comparison.
    def.dmg = {3, 4, 5};
    def.dps = {1, 1, 1};
    def.speed = {7, 8, 9};
    def.aoe = {2, 2, 3};
    def.cooldown = {1.5f, 1.2f, 1.0f};
    def.projectileCount = {1, 2, 3};
    def.pierceCount = {2, 2, 4};
    // One entry longer than dmg on purpose: with four durations and three damages MaxLevel() must
    // still be 3.
    def.duration = {0.5f, 0.5f, 1.0f, 9.0f};
    def.bullet = {{"bulletSpeed", 11}};
    return def;
}

PassiveSkillDef HasteDef() {
    PassiveSkillDef def;
    def.name = "Haste";
    def.id = 7;
    def.skillName = "急速";
    def.skillDescription = "冷却";
    def.iconSkill = "skill_haste";
    def.characterStatType = CharacterStatType::COOLDOWN;
    def.maxLevel = 4;
    def.amountIncrease = 0.05f;
    return def;
}

// Registers one working kind, test_bolt; a test that needs another adds it to kinds before it
// builds.
class SkillTemplateBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // The list of builds is not a member of the fixture and outlives a test. Left uncleared,
        // it would carry earlier builds into the check that exactly one was made.
        StandInBuilds().clear();
        kinds["test_bolt"].build = BuildStandInSkill;
    }
    // Declared first, so it is constructed before fx and destroyed after it.
    engine::World world;
    SkillKinds kinds;
    EffectTemplates fx;
};

// A passive needs no entry in kinds: its record alone makes a SkillPassiveBoostAttribute, and
// characterStatType says which stat it raises.
TEST_F(SkillTemplateBuild, APassiveBecomesABoostTemplateWithItsRecordsFields) {
    SkillPassiveBoostAttribute* skill = MakePassiveSkillTemplate(HasteDef());
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->gameObject()->isTemplate());
    EXPECT_EQ(skill->gameObject()->name, "Haste");
    EXPECT_EQ(skill->id, 7);
    EXPECT_EQ(skill->skillName, "急速");
    EXPECT_EQ(skill->skillDescription, "冷却");
    EXPECT_EQ(skill->iconSkill, "skill_haste");
    EXPECT_EQ(skill->characterStatType, CharacterStatType::COOLDOWN);
    EXPECT_EQ(skill->maxLevel, 4);
    EXPECT_FLOAT_EQ(skill->amountIncrease, 0.05f);
    EXPECT_EQ(skill->level, 1);
    // One above the maxLevel field: a record with 4 gives 5, as a passive template starts at level
    // 1, while an active starts at level 0.
    EXPECT_EQ(skill->MaxLevel(), 5);
    EXPECT_FALSE(skill->IsActiveSkill());
}

TEST_F(SkillTemplateBuild, AnActiveIsWhatItsKindBuildsWithTheSharedFieldsFromItsRecord) {
    const ActiveSkillDef def = BoltDef();
    ActiveSkill* skill = MakeActiveSkillTemplate(def, kinds, fx);
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(StandInBuilds().size(), 1u) << "the kind's builder made it";
    EXPECT_EQ(StandInBuilds()[0].name, "Bolt");
    EXPECT_FLOAT_EQ(StandInBuilds()[0].bullet.at("bulletSpeed"), 11.0f) << "the builder gets the projectile values";
    EXPECT_EQ(skill->id, 42);
    EXPECT_EQ(skill->skillName, "电弧");
    EXPECT_EQ(skill->skillDescription, "测试");
    EXPECT_EQ(skill->iconSkill, "skill_bolt");
    EXPECT_EQ(skill->level, 0);
    EXPECT_EQ(skill->dmg, def.dmg);
    EXPECT_EQ(skill->dps, def.dps);
    EXPECT_EQ(skill->speed, def.speed);
    EXPECT_EQ(skill->aoe, def.aoe);
    EXPECT_EQ(skill->cooldown, def.cooldown);
    EXPECT_EQ(skill->projectileCount, def.projectileCount);
    EXPECT_EQ(skill->pierceCount, def.pierceCount);
    EXPECT_EQ(skill->duration, def.duration);
    EXPECT_EQ(skill->MaxLevel(), 3) << "the length of dmg";
}

TEST_F(SkillTemplateBuild, AKindThatMakesNothingLeavesItsSkillOutOfTheListsWithOneErrorLine) {
    // The return type is spelt out because a lambda that only returns nullptr would otherwise
    // deduce std::nullptr_t, not ActiveSkill*.
    kinds["test_dud"].build = [](const ActiveSkillDef&, const EffectTemplates&) -> ActiveSkill* { return nullptr; };
    SkillsDef defs;
    // Both records keep id 42 and differ only in name and kind, so the lists can be resolved
    // correctly only by name.
    defs.actives = {BoltDef(), BoltDef()};
    defs.actives[1].name = "Dud";
    defs.actives[1].kind = "test_dud";
    defs.passives = {HasteDef()};
    defs.firstSessionSkill = {"Dud", "Bolt"};
    defs.activeSkills = {"Bolt", "Dud"};
    defs.passiveSkills = {"Haste"};
    defs.skillByChappter = {"Dud", "", "Haste"};

    engine::LogCapture log;
    const SkillTemplates made = MakeSkillTemplates(defs, kinds, fx);
    // Dud is named in three lists, yet one line is expected: the error belongs to the failed
    // build, not to each mention.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the kind \"test_dud\" made no template for \"Dud\""), 1u);
    EXPECT_EQ(made.byName.count("Dud"), 0u);
    ASSERT_EQ(made.firstSessionSkill.size(), 1u);
    EXPECT_EQ(made.firstSessionSkill[0]->id, 42);
    ASSERT_EQ(made.activeSkills.size(), 1u);
    EXPECT_EQ(made.activeSkills[0], made.firstSessionSkill[0]) << "one template, listed twice";
    ASSERT_EQ(made.passiveSkills.size(), 1u);
    EXPECT_EQ(made.passiveSkills[0]->id, 7);
    // The other lists close up when a skill is left out, but this one is read by position. {"Dud",
    // "", "Haste"} must give null, null, Haste; closing up would hand the third chapter's unlock
    // to the first.
    ASSERT_EQ(made.skillByChappter.size(), 3u) << "chapters keep their place";
    EXPECT_FALSE(made.skillByChappter[0]);
    EXPECT_FALSE(made.skillByChappter[1]);
    EXPECT_EQ(made.skillByChappter[2], made.passiveSkills[0]);
}

TEST_F(SkillTemplateBuild, TheShippedSkillsBecomeTemplatesListedAsTheFileListsThem) {
    GameContent content;
    // The same map serves loading and building, so each record that passes the loader finds its
    // builder below.
    const SkillKinds standIns = StandInSkillKinds();
    ASSERT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, content, standIns));
    const SkillsDef& defs = content.skills;
    const SkillTemplates made = MakeSkillTemplates(defs, standIns, fx);
    EXPECT_EQ(made.byName.size(), defs.actives.size() + defs.passives.size());
    // Actives are searched first, then passives. The passive lookup is dereferenced directly,
    // which relies on the loader having refused any list that names an unknown skill.
    auto idOf = [&](const std::string& name) {
        if (const ActiveSkillDef* a = defs.FindActive(name)) return a->id;
        return defs.FindPassive(name)->id;
    };
    // An empty reference becomes -1, as an empty name does in defIds, so a gap has to sit at the
    // same index on both sides.
    auto ids = [](const auto& refs) {
        std::vector<int> out;
        for (const auto& r : refs) out.push_back(r ? r->id : -1);
        return out;
    };
    auto defIds = [&](const std::vector<std::string>& names) {
        std::vector<int> out;
        for (const std::string& n : names) out.push_back(n.empty() ? -1 : idOf(n));
        return out;
    };
    EXPECT_EQ(ids(made.firstSessionSkill), defIds(defs.firstSessionSkill));
    EXPECT_EQ(ids(made.activeSkills), defIds(defs.activeSkills));
    EXPECT_EQ(ids(made.passiveSkills), defIds(defs.passiveSkills));
    EXPECT_EQ(ids(made.skillByChappter), defIds(defs.skillByChappter));
    for (const PassiveSkillDef& def : defs.passives) {
        auto* boost = dynamic_cast<SkillPassiveBoostAttribute*>(made.byName.at(def.name).get());
        ASSERT_NE(boost, nullptr) << def.name;
        EXPECT_EQ(boost->characterStatType, def.characterStatType) << def.name;
        EXPECT_EQ(boost->maxLevel, def.maxLevel) << def.name;
    }
}

// ---- the game-data service of the running game ----

class SkillPoolAtBoot : public GameFixture {};

// The size check guards want[i] in the loop. As a fatal assertion it leaves only this function, so
// the caller still goes on to the next list.
template <class A, class B>
void ExpectSameTemplates(const std::vector<engine::Ref<A>>& got, const std::vector<engine::Ref<B>>& want,
                         const char* list) {
    ASSERT_EQ(got.size(), want.size()) << list;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].get(), want[i].get()) << list << "[" << i << "]";
}

TEST_F(SkillPoolAtBoot, TheServiceStartsFromTheTemplatesOfTheSkillsFile) {
    Boot();
    auto* gd = GameDataController::Instance();
    ASSERT_NE(gd, nullptr);
    const SkillTemplates& skills = session.content().skills;
    ASSERT_FALSE(skills.passiveSkills.empty());
    ExpectSameTemplates(gd->firstSessionSkill, skills.firstSessionSkill, "firstSessionSkill");
    ExpectSameTemplates(gd->activeSkills, skills.activeSkills, "activeSkills");
    ExpectSameTemplates(gd->passiveSkills, skills.passiveSkills, "passiveSkills");
    ExpectSameTemplates(gd->skillByChappter, skills.skillByChappter, "skillByChappter");
}

TEST_F(SkillPoolAtBoot, AStoredChapterAddsTheSkillsItsWinsUnlocked) {
    // Has to be set before Boot(), because the service's lists are compared straight after it.
    PlayerProfile::_CurrentChapter = 4;  // chapters 1 to 3 won: entries 0, 1 and 2 unlocked
    Boot();
    auto* gd = GameDataController::Instance();
    ASSERT_NE(gd, nullptr);
    const SkillTemplates& skills = session.content().skills;
    std::vector<engine::Ref<ActiveSkill>> actives = skills.activeSkills;
    std::vector<engine::Ref<PassiveSkill>> passives = skills.passiveSkills;
    // Entry k belongs to chapter k + 1. A null entry fails both casts and adds nothing. The
    // unlocks are appended after the starting pool in chapter order, and the comparison by index
    // holds the service to that order.
    for (std::size_t k = 0; k < 3; ++k) {
        BaseSkill* s = skills.skillByChappter.at(k).get();
        if (auto* a = dynamic_cast<ActiveSkill*>(s)) actives.emplace_back(a);
        if (auto* p = dynamic_cast<PassiveSkill*>(s)) passives.emplace_back(p);
    }
    // Without a passive among the first three unlocks, the passive comparison below would pass
    // even if the service added none.
    ASSERT_GT(passives.size(), skills.passiveSkills.size()) << "the shipped unlocks hold a passive by chapter 4";
    ExpectSameTemplates(gd->activeSkills, actives, "activeSkills");
    ExpectSameTemplates(gd->passiveSkills, passives, "passiveSkills");
}

}  // namespace
