// The game-data service's skill pool: chapter unlocks at creation, the library's list,
// and the skill a won chapter unlocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/flow/game_data_controller.h"
#include "game/persistence/player_profile.h"

using engine::Ref;

namespace {

template <class T>
std::vector<int> Ids(const std::vector<Ref<T>>& skills) {
    std::vector<int> ids;
    // A null entry becomes -999, so it shows up as a mismatch in the comparison instead of being
    // dereferenced.
    for (const auto& s : skills) ids.push_back(s ? s->id : -999);
    return ids;
}

// Authored: actives 1, 2 and passive 11. Chapter unlocks by index:
// 0 passive 100, 1 active 101, 2 empty, 3 active 103, 4 passive 104.
class SkillPool : public ::testing::Test {
protected:
    // Keeps the chapter these tests store in memory, away from saved preferences.
    void SetUp() override { engine::PlayerPrefs::UseMemoryStore(); }

    template <class T>
    T* Skill(int id) {
        auto* s = engine::CreateTemplate("skill" + std::to_string(id))->AddComponent<T>();
        s->id = id;
        return s;
    }

    // A first scene holding the service, created with the chapter already stored.
    GameDataController* Create(int chapter) {
        // Stored before the scene is built, because the service adds the unlocks reached while it
        // is being created.
        PlayerProfile::_CurrentChapter = chapter;
        // Assigning the new World straight away would construct it while the old one was still
        // alive, so the old one is destroyed first.
        world.reset();  // one World at a time
        world = std::make_unique<engine::World>();
        std::vector<Ref<ActiveSkill>> actives{Skill<ActiveSkill>(1), Skill<ActiveSkill>(2)};
        std::vector<Ref<PassiveSkill>> passives{Skill<PassiveSkill>(11)};
        std::vector<Ref<BaseSkill>> byChapter{Skill<PassiveSkill>(100), Skill<ActiveSkill>(101), nullptr,
                                              Skill<ActiveSkill>(103), Skill<PassiveSkill>(104)};
        // The lists are captured by copy: they are locals of Create, and the registered builder
        // can outlive the call.
        engine::SceneManager::RegisterScene("Boot", [=](engine::Scene&) {
            auto* data = engine::CreateGameObject("Services")->AddComponent<GameDataController>();
            // The lists are filled in after AddComponent, so the service can add the unlocks only
            // after this builder has set them, yet before Create returns.
            data->activeSkills = actives;
            data->passiveSkills = passives;
            data->skillByChappter = byChapter;
        });
        world->LoadFirstScene("Boot");
        return GameDataController::Instance();
    }

    std::unique_ptr<engine::World> world;
};

TEST_F(SkillPool, CreationAddsTheUnlocksReachedAndTheLibraryListsTheRestAsLocked) {
    struct Case {
        int chapter;
        std::vector<int> actives, passives;            // after creation
        std::vector<int> activeUnlock, passiveUnlock;  // GetAllSkill, for actives 1 2 101 103 / passives 11 100 104
    };
    // The entry at index i is unlocked from chapter i + 2 on: 101 at index 1 is in the pool at
    // chapter 4, 103 at index 3 from chapter 5. In the unlock lists -1 means available, and any
    // other number is the skill's index in skillByChappter. Chapter 40 shows that going far past
    // the end adds nothing more.
    const Case cases[] = {
        {1, {1, 2}, {11}, {-1, -1, 1, 3}, {-1, 0, 4}},
        {2, {1, 2}, {11, 100}, {-1, -1, 1, 3}, {-1, -1, 4}},
        {4, {1, 2, 101}, {11, 100}, {-1, -1, -1, 3}, {-1, -1, 4}},
        {5, {1, 2, 101, 103}, {11, 100}, {-1, -1, -1, -1}, {-1, -1, 4}},
        {6, {1, 2, 101, 103}, {11, 100, 104}, {-1, -1, -1, -1}, {-1, -1, -1}},
        {40, {1, 2, 101, 103}, {11, 100, 104}, {-1, -1, -1, -1}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        GameDataController* data = Create(c.chapter);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Ids(data->activeSkills), c.actives);
        EXPECT_EQ(Ids(data->passiveSkills), c.passives);

        std::vector<Ref<ActiveSkill>> actives;
        std::vector<Ref<PassiveSkill>> passives;
        std::vector<int> activeUnlock{7, 7}, passiveUnlock{7};  // stale contents must go
        data->GetAllSkill(actives, passives, activeUnlock, passiveUnlock);
        // The library lists the same skills at every chapter, with the empty entry left out. Only
        // the unlock lists differ between cases.
        EXPECT_EQ(Ids(actives), (std::vector<int>{1, 2, 101, 103}));
        EXPECT_EQ(Ids(passives), (std::vector<int>{11, 100, 104}));
        EXPECT_EQ(activeUnlock, c.activeUnlock);
        EXPECT_EQ(passiveUnlock, c.passiveUnlock);
        world.reset();
    }
}

TEST_F(SkillPool, AChapterBelowOneCountsAsTheFirstWithOneWarning) {
    // Spans the creation and both library reads, so the single warning expected at the end shows
    // that it is not repeated on each read.
    engine::LogCapture log;
    GameDataController* data = Create(0);
    std::vector<Ref<ActiveSkill>> actives;
    std::vector<Ref<PassiveSkill>> passives;
    std::vector<int> activeUnlock, passiveUnlock;
    data->GetAllSkill(actives, passives, activeUnlock, passiveUnlock);
    data->GetAllSkill(actives, passives, activeUnlock, passiveUnlock);
    EXPECT_EQ(Ids(data->activeSkills), (std::vector<int>{1, 2}));
    EXPECT_EQ(activeUnlock, (std::vector<int>{-1, -1, 1, 3}));
    EXPECT_EQ(passiveUnlock, (std::vector<int>{-1, 0, 4}));
    EXPECT_FALSE(data->GetNewSkillUnlock());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "current_level"), 1u);
}

TEST_F(SkillPool, AWonChapterUnlocksItsSkillIntoTheListOfItsKind) {
    struct Case {
        int chapterAfterWin;
        int unlocked;  // 0: none
        bool active;
    };
    // The index is the chapter after the win minus 2: chapter 5 gives 3, which is skill 103, and
    // chapter 7 gives 5, one past the last of the five entries.
    const Case cases[] = {
        {1, 0, false},   // index -1
        {2, 100, false}, // first entry, passive
        {3, 101, true},
        {4, 0, false},   // the empty entry
        {5, 103, true},
        {6, 104, false}, // last entry
        {7, 0, false},   // beyond the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapterAfterWin));
        // Created at chapter 1, so the pool starts without unlocks. The chapter is raised only
        // afterwards, which leaves adding the skill to AddNewSkillUnlock.
        GameDataController* data = Create(1);
        PlayerProfile::_CurrentChapter = c.chapterAfterWin;
        Ref<BaseSkill> skill = data->GetNewSkillUnlock();
        // Skill ids here are all above zero, so 0 can stand for no skill.
        EXPECT_EQ(skill ? skill->id : 0, c.unlocked);

        data->AddNewSkillUnlock();
        std::vector<int> actives{1, 2}, passives{11};
        // Both branches are vectors of the same type, so the conditional yields the chosen vector
        // itself and push_back changes it, not a copy.
        if (c.unlocked) (c.active ? actives : passives).push_back(c.unlocked);
        EXPECT_EQ(Ids(data->activeSkills), actives);
        EXPECT_EQ(Ids(data->passiveSkills), passives);
        world.reset();
    }
}

}  // namespace
