// The hero's skill set in a real run: adding and levelling skills, the slots, the
// three draws, what the choices grant when no popup is set, re-activation and reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/skills/character_skill_controller.h"
#include "tests/game/skills/skill_test_support.h"

namespace {

// A null entry becomes -1 instead of crashing the test, so a hole in a draw shows up as a wrong
// id. Order and repeats are kept, because several tests compare the exact sequence or count how
// often an id occurs.
std::vector<int> Ids(const std::vector<BaseSkill*>& skills) {
    std::vector<int> ids;
    for (const BaseSkill* s : skills) ids.push_back(s ? s->id : -1);
    return ids;
}

// A set drops repeats, so a set smaller than the list it came from means some option was drawn
// twice.
std::set<int> Distinct(const std::vector<int>& ids) { return {ids.begin(), ids.end()}; }

using PlayerSkillSet = SkillRun;

TEST_F(PlayerSkillSet, ANewActiveSkillIsACopyOfItsTemplateOnTheHeroAtTheFirstLevel) {
    CountingSkill* tmpl = Active(7);
    tmpl->level = 4;  // the copy starts at the first level whatever the template says
    engine::LogCapture log;
    skills()->AddSkill(7);

    auto* copy = Owned<CountingSkill>(7);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tmpl);
    EXPECT_EQ(copy->level, 0);
    EXPECT_EQ(copy->host.get(), hero());
    EXPECT_EQ(copy->transform()->parent(), skills()->SkillObj.get());
    EXPECT_NE(skills()->SkillObj->GetComponent<CharacterSkillController>(), nullptr);
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    EXPECT_EQ(copy->dmg, tmpl->dmg);
    ASSERT_EQ(skills()->playerActiveSkill.size(), 1u);
    EXPECT_EQ(skills()->playerActiveSkill[0].get(), copy);
    EXPECT_TRUE(skills()->playerPassiveSkill.empty());
    // Each kind has four slots of its own: one active taken leaves three there and does not touch
    // the four passive ones.
    EXPECT_EQ(skills()->remainActiveSkill(), 3);
    EXPECT_EQ(skills()->remainPassiveSkill(), 4);
    EXPECT_TRUE(skills()->CheckPlayerHasSkill(7));
    EXPECT_EQ(skills()->FindAllSkill(7), tmpl);
    EXPECT_EQ(tmpl->level, 4) << "the template is left as it was";
    // The number in this message is the template's level, 4 as set above, and not the 0 at which
    // the hero's copy starts.
    EXPECT_TRUE(log.Contains("Add a new Skill 4"));
}

// Passives count from 1 where actives count from 0, so the first pick of a passive already stands
// at level 1. Tests that work out an expected level have to treat the two kinds differently.
TEST_F(PlayerSkillSet, ANewPassiveSkillStartsAtLevelOneInAPassiveSlot) {
    Passive(21);
    engine::LogCapture log;
    skills()->AddSkill(21);
    auto* copy = Owned<PassiveSkill>(21);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->level, 1);
    EXPECT_EQ(copy->host.get(), hero());
    ASSERT_EQ(skills()->playerPassiveSkill.size(), 1u);
    EXPECT_TRUE(skills()->playerActiveSkill.empty());
    EXPECT_EQ(skills()->remainPassiveSkill(), 3);
    EXPECT_EQ(skills()->remainActiveSkill(), 4);
    EXPECT_TRUE(log.Contains("Add a new Skill 1"));
}

TEST_F(PlayerSkillSet, EachPickRaisesTheLevelByOneUpToTheLastLevel) {
    struct Case {
        bool active;
        int tableOrMaxLevel;  // an active's table length, a passive's maxLevel
        int picks;
        int level;
    };
    // An active with a table of n entries has levels 0 to n - 1, so p picks give the smaller of p
    // - 1 and n - 1: ten entries and eleven picks stay at 9. A passive gives the smaller of p and
    // its maxLevel: maxLevel 5 and eight picks stay at 5.
    const Case cases[] = {
        {true, 10, 1, 0}, {true, 10, 2, 1}, {true, 10, 10, 9}, {true, 10, 11, 9}, {true, 10, 15, 9},
        {true, 3, 5, 2},  {false, 5, 1, 1}, {false, 5, 5, 5},  {false, 5, 8, 5},  {false, 1, 3, 1},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.active ? "active" : "passive") + " of " + std::to_string(c.tableOrMaxLevel) +
                     ", picked " + std::to_string(c.picks) + " times");
        // Six of the rows are actives and there are four active slots, so without this reset the
        // fifth active row would be refused. The total of one owned skill checked below also
        // depends on it.
        skills()->ResetSkill();
        // The reset leaves the templates in the pool and a lookup takes the first match, so a
        // reused id would find an earlier row's template with the wrong number of levels.
        ++id;
        if (c.active)
            Active(id, c.tableOrMaxLevel);
        else
            Passive(id, CharacterStatType::GOLD_MULTI, 0.1f, c.tableOrMaxLevel);
        for (int i = 0; i < c.picks; ++i) skills()->AddSkill(id);
        BaseSkill* owned = skills()->FindPlayerSkill(id);
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->level, c.level);
        // MaxLevel() is one past the last level for both kinds. An active with ten entries ends at
        // 9, and a passive with maxLevel 5 ends at 5, which makes its MaxLevel() 6.
        EXPECT_EQ(owned->IsMax(), c.level == owned->MaxLevel() - 1);
        EXPECT_EQ(skills()->CanAddThisSkill(id), !owned->IsMax());
        EXPECT_EQ(skills()->playerActiveSkill.size() + skills()->playerPassiveSkill.size(), 1u)
            << "a pick of an owned skill adds no copy";
    }
}

TEST_F(PlayerSkillSet, APickOfAnOwnedSkillLogsItsNewLevel) {
    Active(3);
    skills()->AddSkill(3);
    // The capture starts after the first pick, so that pick's "Add a new Skill" line stays out of
    // it and the last check can require that no such line appears.
    engine::LogCapture log;
    skills()->AddSkill(3);
    skills()->AddSkill(3);
    // The text is matched literally, "exits" included, so rewording the log message breaks this
    // test. The first pick gave level 0, hence 1 and 2 here.
    EXPECT_TRUE(log.Contains("Add a exits Skill 1"));
    EXPECT_TRUE(log.Contains("Add a exits Skill 2"));
    EXPECT_FALSE(log.Contains("Add a new Skill"));
}

TEST_F(PlayerSkillSet, AnUnknownIdLogsCannotFindSkillAndChangesNothing) {
    Active(1);
    Passive(2);
    skills()->AddSkill(1);
    // Adding skill 1 has itself re-activated the hero's skills. Without clearing the record, the
    // check that the unknown id re-activates nothing would fail.
    reactivated.clear();
    engine::LogCapture log;
    skills()->AddSkill(999);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CannotFindSkill"), 1u);
    EXPECT_FALSE(skills()->CheckPlayerHasSkill(999));
    EXPECT_EQ(skills()->allPlayerSkillLevel.size(), 1u);
    EXPECT_TRUE(reactivated.empty()) << "nothing is re-activated";
    EXPECT_EQ(skills()->FindAllSkill(999), nullptr);
    EXPECT_EQ(skills()->FindPlayerSkill(999), nullptr);
}

TEST_F(PlayerSkillSet, TheTemplateFoundIsTheFirstWithTheIdActivesBeforePassives) {
    CountingSkill* first = Active(5);
    Active(5);
    Passive(5);
    Passive(6);
    EXPECT_EQ(skills()->FindAllSkill(5), first);
    // The passive with id 5 sits at index 0, so the one with id 6 is at index 1.
    EXPECT_EQ(skills()->FindAllSkill(6), pool()->passiveSkills[1].get());
}

TEST_F(PlayerSkillSet, ANewSkillWithNoFreeSlotOfItsKindIsRefusedWithALogLine) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "actives" : "passives");
        skills()->ResetSkill();
        // Both rounds use ids 1 to 5. Actives left over from the first round would be found before
        // the passives with the same ids in the second.
        pool()->activeSkills.clear();
        pool()->passiveSkills.clear();
        for (int id = 1; id <= 5; ++id) {
            if (active)
                Active(id);
            else
                Passive(id);
        }
        Passive(50);
        Active(60);
        // Four picks fill the four slots of the kind under test, which makes id 5 the first one
        // without room.
        for (int id = 1; id <= 4; ++id) skills()->AddSkill(id);
        engine::LogCapture log;
        skills()->AddSkill(5);
        EXPECT_FALSE(skills()->CheckPlayerHasSkill(5));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "no free"), 1u);
        EXPECT_EQ(skills()->playerActiveSkill.size() + skills()->playerPassiveSkill.size(), 4u);
        EXPECT_EQ(active ? skills()->remainActiveSkill() : skills()->remainPassiveSkill(), 0);
        // The other kind still has room, and owned skills still level up.
        skills()->AddSkill(active ? 50 : 60);
        EXPECT_TRUE(skills()->CheckPlayerHasSkill(active ? 50 : 60));
        skills()->AddSkill(2);
        // Skill 2 has now been picked twice: an active goes from 0 to 1, a passive from 1 to 2.
        // Full slots block new skills, not level-ups.
        EXPECT_EQ(skills()->FindPlayerSkill(2)->level, active ? 1 : 2);
    }
}

TEST_F(PlayerSkillSet, EveryPickReActivatesThePassivesThenTheActivesInTheOrderTheyCame) {
    Active(1);
    Passive(11);
    Active(2);
    Passive(12);
    for (int id : {1, 11, 2, 12}) skills()->AddSkill(id);
    // The four picks above each added to the record, so it is emptied to hold a single pass. The
    // skills came as 1, 11, 2, 12, which gives 11, 12 and then 1, 2. Picking 2 again does not move
    // it.
    reactivated.clear();
    skills()->AddSkill(2);
    EXPECT_EQ(reactivated, (std::vector<int>{11, 12, 1, 2}));
    reactivated.clear();
    skills()->ReActiveAllSkill();
    EXPECT_EQ(reactivated, (std::vector<int>{11, 12, 1, 2}));
}

TEST_F(PlayerSkillSet, TheFirstChoiceDrawsDistinctActivesOnlyEverySubsetInTurn) {
    for (int id = 1; id <= 4; ++id) Active(id);
    Passive(11);
    Passive(12);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> ids = Ids(skills()->getStartGameActiveSkill(3));
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(Distinct(ids).size(), 3u);
        for (int id : ids) EXPECT_TRUE(id >= 1 && id <= 4) << id << " is no active skill";
        // Sorting makes two draws of the same three skills equal whatever their order, so the set
        // counts subsets. Three out of four actives can be chosen in four ways, which is the size
        // expected below.
        std::sort(ids.begin(), ids.end());
        seen.insert(ids);
    }
    EXPECT_EQ(seen.size(), 4u) << "each three of the four actives is drawn now and then";
    // Asking for more options than there are templates returns the ones that exist, without
    // repeats or padding, and an empty pool gives an empty list.
    pool()->activeSkills.resize(2);
    EXPECT_EQ(Distinct(Ids(skills()->getStartGameActiveSkill(3))), (std::set<int>{1, 2}));
    pool()->activeSkills.clear();
    EXPECT_TRUE(skills()->getStartGameActiveSkill(3).empty());
}

TEST_F(PlayerSkillSet, WithoutItsPopupTheRunsFirstChoiceGrantsOneActive) {
    for (int id = 1; id <= 5; ++id) Active(id);
    Passive(11);
    Active(90);
    // Skill 90 is in the authored list but not in the pool, so a run that wrongly took the
    // authored list here would grant 90 and fail the comparison with the draw.
    pool()->firstSessionSkill.push_back(pool()->activeSkills.back());
    pool()->activeSkills.pop_back();  // listed for the first session only

    engine::Random::InitState(77);
    const std::vector<int> drawn = Ids(skills()->getStartGameActiveSkill(3));
    // The same seed makes StartSkill repeat the draw just taken. This holds only while StartSkill
    // uses no random number before its own draw, so an extra random call there would break the
    // test.
    engine::Random::InitState(77);
    skills()->StartSkill();
    ASSERT_EQ(skills()->playerActiveSkill.size(), 1u);
    EXPECT_TRUE(skills()->playerPassiveSkill.empty());
    EXPECT_EQ(skills()->playerActiveSkill[0]->id, drawn.front()) << "the first option of the draw";
}

TEST_F(PlayerSkillSet, TheFirstSessionsFirstChoiceIsTheAuthoredListAsListedAndALaterSessionDraws) {
    std::vector<CountingSkill*> a;
    for (int id = 1; id <= 5; ++id) a.push_back(Active(id));
    // An index is the id minus one, so this list is 4, 2, 5. It follows neither the pool's order
    // nor a sorted one, so a result that was reordered would be noticed.
    pool()->firstSessionSkill = {a[3], a[1], a[4]};
    // Starts a run's first choice and returns the id granted, or -1 unless exactly one active is
    // owned. It resets afterwards so that the next call again begins with empty slots.
    auto firstGranted = [&] {
        skills()->StartSkill();
        const int id = skills()->playerActiveSkill.size() == 1 ? skills()->playerActiveSkill[0]->id : -1;
        skills()->ResetSkill();
        return id;
    };

    skills()->firstSession = true;
    EXPECT_EQ(Ids(skills()->getFirstSessionSkill(3)), (std::vector<int>{4, 2, 5}));
    std::set<int> granted;
    for (int i = 0; i < 20; ++i) granted.insert(firstGranted());
    EXPECT_EQ(granted, (std::set<int>{4})) << "the list's first entry every time, not a draw";

    pool()->firstSessionSkill.clear();  // nothing authored: the draw rather than no choice
    EXPECT_NE(firstGranted(), -1);

    pool()->firstSessionSkill = {a[3], a[1], a[4]};
    skills()->firstSession = false;
    granted.clear();
    for (int i = 0; i < 20; ++i) granted.insert(firstGranted());
    // With five actives in the pool, twenty draws that all begin with the same skill are
    // practically impossible, so more than one id is enough to tell a draw from the fixed list.
    EXPECT_GT(granted.size(), 1u) << "a later session draws from the pool";
}

TEST_F(PlayerSkillSet, WithTheActiveSlotsFullALevelUpOffersOwnedActivesBelowTheirLastLevelAndPassives) {
    for (int id = 1; id <= 6; ++id) Active(id, 10);
    Passive(11);
    Passive(12);
    for (int id = 1; id <= 4; ++id) skills()->AddSkill(id);
    PickTo(2, 9);  // at its last level
    std::set<int> offered;
    for (int i = 0; i < 200; ++i) {
        const std::vector<int> ids = Ids(skills()->getNextSkillList(3));
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(Distinct(ids).size(), 3u) << "no option twice";
        offered.insert(ids.begin(), ids.end());
    }
    // Skill 2 is missing because it is at its last level, 5 and 6 because they are not owned and
    // no active slot is free. The passives 11 and 12 are not owned either, but their slots are
    // free.
    EXPECT_EQ(offered, (std::set<int>{1, 3, 4, 11, 12}));
}

TEST_F(PlayerSkillSet, WithFreeSlotsALevelUpOffersEveryTemplateNotAtItsLastLevel) {
    // A table of two entries has levels 0 and 1. Skill 1 is taken to 1 and drops out, skill 2
    // stays at 0 and can still rise, and skill 3 is not owned.
    for (int id = 1; id <= 3; ++id) Active(id, 2);
    Passive(11, CharacterStatType::GOLD_MULTI, 0.1f, 1);
    Passive(12);
    PickTo(1, 1);
    skills()->AddSkill(2);
    skills()->AddSkill(11);  // maxLevel 1: at its last level at once
    std::set<int> offered;
    for (int i = 0; i < 200; ++i) {
        const std::vector<int> ids = Ids(skills()->getNextSkillList(3));
        ASSERT_EQ(ids.size(), 3u);
        offered.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(offered, (std::set<int>{2, 3, 12}));
}

TEST_F(PlayerSkillSet, EverySkillAtItsLastLevelWithFullSlotsLeavesBothDrawsEmpty) {
    for (int id = 1; id <= 4; ++id) Active(id, 2);
    for (int id = 11; id <= 14; ++id) Passive(id, CharacterStatType::GOLD_MULTI, 0.1f, 2);
    Active(5);
    Passive(15);
    // The last level is 1 for an active with two entries and 2 for a passive with maxLevel 2.
    // Skills 5 and 15 still have levels to give, but with four of each kind owned there is no slot
    // for them.
    for (int id : {1, 2, 3, 4, 11, 12, 13, 14}) PickTo(id, id < 10 ? 1 : 2);
    EXPECT_TRUE(skills()->getNextSkillList(3).empty());
    EXPECT_TRUE(skills()->getNextSkillChestCaculate(3).empty());
    const auto before = skills()->allPlayerSkillLevel.size();
    // With nothing to offer, both choices must come back without granting or failing on a missing
    // first option.
    skills()->OnLevelUpChooseSkill();
    skills()->OpenChestSkill();
    EXPECT_EQ(skills()->allPlayerSkillLevel.size(), before);
}

TEST_F(PlayerSkillSet, WithoutItsPopupALevelUpGrantsTheFirstOptionOfItsDraw) {
    for (int id = 1; id <= 5; ++id) Active(id);
    Passive(11);
    skills()->AddSkill(1);
    engine::Random::InitState(5);
    const std::vector<int> drawn = Ids(skills()->getNextSkillList(3));
    ASSERT_FALSE(drawn.empty());
    const int id = drawn.front();
    // Worked out before the grant, since the level read here is the one about to be raised. An
    // owned skill gains one level, a new active starts at 0 and a new passive at 1.
    const int expected = skills()->CheckPlayerHasSkill(id)            ? skills()->FindPlayerSkill(id)->level + 1
                         : skills()->FindAllSkill(id)->IsActiveSkill() ? 0
                                                                       : 1;
    engine::Random::InitState(5);
    skills()->OnLevelUpChooseSkill();
    ASSERT_TRUE(skills()->CheckPlayerHasSkill(id));
    EXPECT_EQ(skills()->FindPlayerSkill(id)->level, expected);
    // Skill 1 is already owned, so drawing it keeps the count at one, while another id adds a
    // second entry.
    EXPECT_EQ(skills()->allPlayerSkillLevel.size(), id == 1 ? 1u : 2u) << "one grant only";
}

// The chest: each draw takes an owned skill that still has a level to give in this chest.
TEST_F(PlayerSkillSet, AChestNeverGrantsASkillMoreLevelsThanItHasLeft) {
    struct Case {
        std::vector<int> levelsLeft;  // per owned active (10 levels), in order of acquisition
        int entries;                  // the chest's size
    };
    // The size is the smaller of three and the sum of the levels left: {1, 2} fills all three
    // entries, {9} gives the same skill three times, and {1, 0, 1} stops at two.
    const Case cases[] = {
        {{1}, 1}, {{2}, 2}, {{3}, 3}, {{9}, 3}, {{1, 1}, 2}, {{1, 2}, 3}, {{0, 1}, 1}, {{0, 0}, 0}, {{1, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (int l : c.levelsLeft) shown += std::to_string(l) + " ";
        SCOPED_TRACE("levels left: " + shown);
        skills()->ResetSkill();
        pool()->activeSkills.clear();
        std::map<int, int> left;
        for (std::size_t i = 0; i < c.levelsLeft.size(); ++i) {
            const int id = static_cast<int>(i) + 1;
            Active(id);
            skills()->AddSkill(id);
            // The last level of a ten-entry active is 9, so two levels left means level 7, and
            // nine left means the level 0 it has just been given.
            PickTo(id, 9 - c.levelsLeft[i]);
            left[id] = c.levelsLeft[i];
        }
        // Drawing grants nothing, so the levels left are the same for all fifty draws and one
        // setup serves them.
        for (int draw = 0; draw < 50; ++draw) {
            const std::vector<int> ids = Ids(skills()->getNextSkillChestCaculate(3));
            EXPECT_EQ(static_cast<int>(ids.size()), c.entries);
            for (const auto& [id, l] : left)
                EXPECT_LE(std::count(ids.begin(), ids.end(), id), l) << "skill " << id;
        }
    }
}

TEST_F(PlayerSkillSet, AChestWithOneLevelLeftGrantsItOnceAndLeavesTheSkillAtItsLastLevel) {
    Active(1);
    Passive(11, CharacterStatType::GOLD_MULTI, 0.1f, 3);
    for (int id : {1, 11}) {
        SCOPED_TRACE(id == 1 ? "active" : "passive");
        skills()->ResetSkill();
        // One step below the last level: 8 of 9 for the active, 2 of 3 for the passive. The draw
        // therefore holds a single entry although three were asked for.
        PickTo(id, id == 1 ? 8 : 2);
        EXPECT_EQ(Ids(skills()->getNextSkillChestCaculate(3)), (std::vector<int>{id}));
        skills()->OpenChestSkill();
        EXPECT_TRUE(skills()->FindPlayerSkill(id)->IsMax());
        EXPECT_EQ(skills()->FindPlayerSkill(id)->level, id == 1 ? 9 : 3);
    }
}

TEST_F(PlayerSkillSet, WithoutItsPopupAChestGrantsEveryEntryOfItsDraw) {
    Active(1);
    Active(2);
    Passive(11);
    for (int id : {1, 2, 11}) skills()->AddSkill(id);
    engine::Random::InitState(9);
    const std::vector<int> drawn = Ids(skills()->getNextSkillChestCaculate(3));
    ASSERT_EQ(drawn.size(), 3u);
    // These are the levels after one pick of each. A skill can be in the draw more than once and
    // each entry adds a level, so a draw of 1, 1, 11 would end with skill 1 at 2 and skill 11 at
    // 2.
    std::map<int, int> expected{{1, 0}, {2, 0}, {11, 1}};
    for (int id : drawn) ++expected[id];
    engine::Random::InitState(9);
    skills()->OpenChestSkill();
    for (const auto& [id, level] : expected) EXPECT_EQ(skills()->FindPlayerSkill(id)->level, level) << id;
}

TEST_F(PlayerSkillSet, ResetReturnsEveryLaunchedCopyToItsPoolAndDropsTheSkills) {
    TestBullet* bullet = BulletTemplate();
    // Both skills launch copies of one template and so share one pool, which is why that pool's
    // size can be compared with the total number of copies below.
    for (int id : {1, 2}) Active(id, 10, 0.5f)->bullet = bullet;
    Passive(11);
    for (int id : {1, 2, 11}) skills()->AddSkill(id);
    Seconds(4);
    // Collected before the reset, because the search no longer finds copies once they are hidden
    // in the pool. Their number is what the pool must hold afterwards.
    std::vector<TestBullet*> out;
    for (TestBullet* b : engine::FindObjectsOfType<TestBullet>()) out.push_back(b);
    ASSERT_GE(out.size(), 8u) << "both skills fired several volleys";
    // A Ref turns false once its object is destroyed, so it can still be tested after the reset,
    // when a raw pointer would dangle.
    std::vector<engine::Ref<CountingSkill>> copies{Owned<CountingSkill>(1), Owned<CountingSkill>(2)};

    skills()->ResetSkill();
    EXPECT_TRUE(engine::FindObjectsOfType<TestBullet>().empty()) << "every copy is hidden";
    ASSERT_TRUE(bullet->poolInstanceForTemplate);
    EXPECT_EQ(bullet->poolInstanceForTemplate->availableObjects.size(), out.size()) << "and back in its pool";
    EXPECT_TRUE(skills()->playerActiveSkill.empty());
    EXPECT_TRUE(skills()->playerPassiveSkill.empty());
    EXPECT_TRUE(skills()->allPlayerSkillLevel.empty());
    EXPECT_EQ(skills()->remainActiveSkill(), 4);
    // Destroyed objects are gone once the frame has passed, so the children and the Refs are
    // checked after it and not straight after the reset.
    Frames(1);
    EXPECT_TRUE(skills()->SkillObj->children().empty()) << "the skill copies are gone";
    for (const auto& c : copies) EXPECT_FALSE(c) << "destroyed";
    Seconds(3);
    EXPECT_TRUE(engine::FindObjectsOfType<TestBullet>().empty()) << "nothing fires any more";
}

TEST_F(PlayerSkillSet, AReturnedCopyLaunchedAgainIsRegisteredOnce) {
    TestBullet* bullet = BulletTemplate();
    Active(1, 10, 0.2f)->bullet = bullet;
    skills()->AddSkill(1);
    Seconds(2);
    auto* skill = Owned<CountingSkill>(1);
    ASSERT_GT(skill->volleys, 2);
    // Send them all back, as projectiles do when they end, then let the skill launch them again.
    for (TestBullet* b : engine::FindObjectsOfType<TestBullet>()) b->ReturnToPool();
    Seconds(2);
    // Copies in flight plus copies waiting in the pool make up the total that exists. A relaunch
    // that registered its return again would push onDeActivate above this number.
    const std::size_t copies =
        engine::FindObjectsOfType<TestBullet>().size() + bullet->poolInstanceForTemplate->availableObjects.size();
    EXPECT_EQ(skill->onDeActivate.size(), copies) << "one return per copy, however often it flew";
}

}  // namespace

namespace {

// The gameplay scene's own wiring: pressing play gives the hero its first skill.
class RunStart : public GameFixture {};

TEST_F(RunStart, PressingPlayGivesTheHeroOneActiveFromThePoolFiringFromTheHero) {
    // The order matters: Boot makes the scene's objects available, the pool is replaced next, and
    // only then does StartRun make the first choice from it.
    Boot();
    PlayerSkills* skills = engine::FindObjectOfType<PlayerSkills>();
    ASSERT_NE(skills, nullptr);
    ASSERT_TRUE(skills->gameData && skills->SkillObj && skills->host);
    EXPECT_EQ(skills->activeSkillSlots.size(), 4u);
    EXPECT_EQ(skills->passiveSkillSlots.size(), 4u);
    SkillPool* pool = skills->gameData.get();
    // The scene's own skills are swapped for counting ones, so that the cast below succeeds and
    // the volleys can be read. Emptying the passives as well leaves the five actives as the pool's
    // whole content.
    pool->activeSkills.clear();
    pool->passiveSkills.clear();
    std::set<int> ids;
    for (int id = 1; id <= 5; ++id) {
        auto* s = engine::CreateTemplate("Active" + std::to_string(id))->AddComponent<CountingSkill>();
        s->id = id;
        // Ten entries in each table give the skill ten levels, and the 0.5 cooldown leaves room
        // for several volleys in the three seconds run at the end.
        s->dmg.assign(10, 1.0f);
        s->cooldown.assign(10, 0.5f);
        pool->activeSkills.push_back(s);
        ids.insert(id);
    }
    StartRun();
    ASSERT_EQ(skills->playerActiveSkill.size(), 1u);
    EXPECT_TRUE(skills->playerPassiveSkill.empty());
    auto* owned = dynamic_cast<CountingSkill*>(skills->playerActiveSkill[0].get());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(ids.count(owned->id), 1u);
    EXPECT_EQ(owned->host.get(), pc()->playerPhysics.get());
    EXPECT_EQ(owned->transform()->parent(), skills->SkillObj.get());
    Seconds(3);
    EXPECT_GT(owned->volleys, 0) << "it fires by itself";
}

}  // namespace
