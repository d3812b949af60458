// Starting at a chapter: the progress is set before the first scene wakes, so the skill
// pool holds every skill the earlier chapters' wins unlock, and no later one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/start_chapter.h"
#include "engine/prefs/preferences.h"
#include "game/content/game_session.h"
#include "game/flow/game_data_controller.h"
#include "game/persistence/player_profile.h"

namespace {

// Compares addresses, not contents, so a skill counts only when the pool holds the very object the
// caller points to. Both lists are searched because an unlock may sit in either.
bool InPool(const GameDataController& gd, const BaseSkill* skill) {
    const auto has = [skill](const auto& list) {
        return std::any_of(list.begin(), list.end(), [skill](const auto& s) { return s.get() == skill; });
    };
    return has(gd.activeSkills) || has(gd.passiveSkills);
}

class StartChapter : public ::testing::TestWithParam<int> {
protected:
    StartChapter() { engine::PlayerPrefs::UseMemoryStore(); }
    GameSession session;
};

TEST_P(StartChapter, ThePoolHoldsTheUnlocksOfEveryEarlierChapterAndNoneLater) {
    ASSERT_TRUE(session.Load());
    const int chapters = static_cast<int>(session.content().enemyStatMultiply.size());
    const int chapter = GetParam() > 0 ? GetParam() : chapters;  // 0: the last authored chapter
    // The order matters: the content is loaded first because its chapter count bounds the request,
    // and Boot comes afterwards so that it starts from the chapter already set.
    ASSERT_EQ(StartAtChapter(chapter, session.content()), "");
    EXPECT_EQ(static_cast<int>(PlayerProfile::_CurrentChapter), chapter);
    ASSERT_TRUE(session.Boot());
    const GameDataController* gd = GameDataController::Instance();
    ASSERT_NE(gd, nullptr);
    // Without this check an empty unlock list would skip the loop and let the test pass having
    // compared nothing.
    ASSERT_FALSE(gd->skillByChappter.empty());
    // At chapter 3, entries 0 and 1 must be in the pool (1 < 3 and 2 < 3), while entry 2 gives 3 <
    // 3 and must be absent, since that chapter is still to be won.
    for (std::size_t k = 0; k < gd->skillByChappter.size(); ++k) {
        const BaseSkill* unlock = gd->skillByChappter[k].get();
        if (!unlock) continue;
        // Entry k is the win of chapter k + 1.
        EXPECT_EQ(InPool(*gd, unlock), static_cast<int>(k) + 1 < chapter) << "unlock " << k << " at chapter " << chapter;
    }
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleAndLast, StartChapter, ::testing::Values(1, 3, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param > 0 ? "Chapter" + std::to_string(info.param)
                                                   : std::string("LastAuthoredChapter");
                         });

TEST(StartChapterBounds, AChapterOutsideTheAuthoredOnesIsRefusedAndWritesNothing) {
    engine::PlayerPrefs::UseMemoryStore();
    GameSession session;
    ASSERT_TRUE(session.Load());
    const int chapters = static_cast<int>(session.content().enemyStatMultiply.size());
    // A valid value set beforehand, so a refused call that still wrote the progress would leave
    // something other than 2.
    PlayerProfile::_CurrentChapter = 2;
    // Both sides of the range: zero, a negative number and one past the last chapter.
    for (int bad : {0, -1, chapters + 1}) {
        SCOPED_TRACE(bad);
        const std::string error = StartAtChapter(bad, session.content());
        EXPECT_NE(error.find("from 1 to " + std::to_string(chapters)), std::string::npos) << error;
        EXPECT_NE(error.find("not " + std::to_string(bad)), std::string::npos) << error;
        EXPECT_EQ(static_cast<int>(PlayerProfile::_CurrentChapter), 2);
    }
}

}  // namespace
