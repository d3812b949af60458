// The skill library on the real game and assets: which skills each tab lists at chapters 1
// and 3 and the chapter each locked one opens at, the empty slots, switching tabs, and the
// detail popup opening from a tap on an unlocked slot only (a drag scrolls instead).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/flow/game_data_controller.h"
#include "game/meta/library_controller.h"
#include "game/persistence/player_profile.h"
#include "tests/support/game_fixture.h"

namespace {

// Opens the library the way a player does, from the menu, and reads its slots and lists directly.
// `data` holds what the player has unlocked, while `library` holds what the screen lists, locked
// skills included.
class SkillLibrary : public GameFixture {
protected:
    // The chapter is set before Boot so that the game already starts with it. A failed assertion
    // in here returns from Open alone, so the test body would go on with null pointers.
    void Open(int chapter) {
        PlayerProfile::_CurrentChapter = chapter;
        Boot();
        ui()->BtnShowLibraryRoom();
        // Both conditions are needed: the scene can be loaded while the loading screen still
        // covers it, and a click would then not reach the library.
        ASSERT_TRUE(RunUntil([] {
            return engine::SceneManager::GetSceneByName(LoadingManager::LIBRARY_SCENE) && !LoadingManager::ScreenCovered();
        })) << "the library never opened";
        library = engine::FindObjectOfType<UILibraryController>();
        ASSERT_NE(library, nullptr);
        ASSERT_NE(library->popupDetailSkill.get(), nullptr);
        data = GameDataController::Instance();
        ASSERT_NE(data, nullptr);
        Frames(20);  // the tab tweens
    }
    // at() throws on an index past the last slot, so a wrong index fails the test with no stray
    // memory read.
    UILibrarySkill* Slot(std::size_t i) const { return library->slotList.at(i).get(); }
    bool Locked(std::size_t i) const { return Slot(i)->lockObj->activeSelf(); }
    std::string LockText(std::size_t i) const { return Slot(i)->txtLock->text(); }
    bool PopupShown() const { return library->popupDetailSkill->isShown(); }

    UILibraryController* library = nullptr;
    GameDataController* data = nullptr;
};

struct ChapterCase {
    const char* name;
    int chapter;
    // Entries count from 0 and the chapters in the text from 1, so entry 2 reads as chapter 3.
    int firstLockedEntry;   // the table entry of the first locked skill on the active tab
    const char* lockText;   // what its slot reads
};

void PrintTo(const ChapterCase& c, std::ostream* os) { *os << c.name; }

class LibraryChapters : public SkillLibrary, public ::testing::WithParamInterface<ChapterCase> {};

// Unlocked skills come first on the tab, in the order the player's data holds them, so the number
// of unlocked active skills is also the index of the first locked slot.
TEST_P(LibraryChapters, TheActiveTabListsUnlockedSkillsThenLockedOnesWithTheChapterThatOpensThem) {
    const ChapterCase& c = GetParam();
    Open(c.chapter);
    ASSERT_TRUE(library->tabAcrtiveSelected) << "the screen opens on the active tab";
    const std::size_t unlocked = data->activeSkills.size();
    // Without at least one locked skill, Slot(unlocked) below would be no locked slot and the loop
    // after it would check nothing.
    ASSERT_LT(unlocked, library->activeSkills.size()) << "some active skills are still to come";
    for (std::size_t i = 0; i < unlocked; ++i) {
        // Adds the slot index to the message of a failure inside this loop.
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i)->skill.get(), data->activeSkills[i].get());
        EXPECT_FALSE(Locked(i));
        EXPECT_EQ(Slot(i)->skillIcon->sprite, data->activeSkills[i]->iconSkill);
    }
    // The first locked slot: the table's entry, and the chapter whose win unlocks it.
    UILibrarySkill* first = Slot(unlocked);
    EXPECT_EQ(first->skill.get(), data->skillByChappter.at(static_cast<std::size_t>(c.firstLockedEntry)).get());
    EXPECT_TRUE(Locked(unlocked));
    EXPECT_EQ(LockText(unlocked), c.lockText);
    EXPECT_EQ(first->skillIcon->sprite, first->skill->iconSkill) << "a locked skill still shows its icon";
    // Every locked slot after it names a later chapter, in table order.
    int previous = c.firstLockedEntry;
    // activeUnlock runs parallel to activeSkills and holds the table entry that opens each locked
    // skill. Entries have to rise but may leave gaps, because the table mixes active and passive
    // skills and this tab lists the active ones.
    for (std::size_t i = unlocked + 1; i < library->activeSkills.size(); ++i) {
        const int entry = library->activeUnlock[i];
        EXPECT_GT(entry, previous);
        EXPECT_EQ(LockText(i), UILibrarySkill::LockedText(entry));
        EXPECT_TRUE(library->activeSkills[i]->IsActiveSkill());
        previous = entry;
    }
}

// At chapter 1 nothing has been won, so entry 0 is the first one locked. At chapter 3 the wins of
// chapters 1 and 2 have used up entries 0 and 1, which leaves entry 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryChapters,
    ::testing::Values(ChapterCase{"ChapterOne", 1, 0, "解锁在\n<color=yellow>章 1</color>"},
                      ChapterCase{"ChapterThree", 3, 2, "解锁在\n<color=yellow>章 3</color>"}),
    [](const ::testing::TestParamInfo<ChapterCase>& info) { return std::string(info.param.name); });

TEST_F(SkillLibrary, AtChapterThreeTheSkillsOfWonChaptersAreUnlockedOnTheirOwnTabs) {
    Open(3);
    // Entries 0 and 1 were unlocked by chapters 1 and 2; each sits on its kind's tab as unlocked.
    for (std::size_t k = 0; k < 2; ++k) {
        const BaseSkill* won = data->skillByChappter.at(k).get();
        ASSERT_NE(won, nullptr);
        bool found = false;
        // The unlock list and the skill list searched below must be of the same kind, as an index
        // into one is used for the other.
        const auto& unlocks = won->IsActiveSkill() ? library->activeUnlock : library->passiveUnlock;
        for (std::size_t i = 0; i < unlocks.size(); ++i) {
            // The two lists hold different skill types, so one side is cast to the shared base to
            // give the conditional a common type.
            const BaseSkill* s = won->IsActiveSkill() ? static_cast<const BaseSkill*>(library->activeSkills[i].get())
                                                      : library->passiveSkills[i].get();
            if (s == won) {
                found = true;
                // -1 in an unlock list marks a skill that is already unlocked; other values are
                // table entries.
                EXPECT_EQ(unlocks[i], -1) << won->skillName;
            }
        }
        EXPECT_TRUE(found) << won->skillName;
    }
}

TEST_F(SkillLibrary, SlotsPastTheLastSkillShowTheLockAndTheMoreSkillsText) {
    Open(1);
    // Makes sure there are empty slots at all; otherwise the loop would pass without checking one.
    ASSERT_LT(library->activeSkills.size(), library->slotList.size());
    for (std::size_t i = library->activeSkills.size(); i < library->slotList.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i)->skill.get(), nullptr);
        EXPECT_TRUE(Locked(i));
        EXPECT_EQ(LockText(i), "更多技能\n\n马上就来!");
        EXPECT_EQ(Slot(i)->skillIcon->color, Slot(i)->noneColor);
    }
}

// Index 0 of the tab arrays is the active tab and index 1 the passive one. The test goes to the
// passive tab and back, so slots must lose the previous tab's skill, colour and lock each time.
TEST_F(SkillLibrary, ThePassiveTabRefillsEverySlotFromThePassiveListWithoutFetchingAgain) {
    Open(1);
    // A copy taken before the switch, so the slots are compared with what was first fetched and
    // not with a list that may have been replaced since.
    const std::vector<engine::Ref<PassiveSkill>> fetched = library->passiveSkills;
    int fetches = 0;
    auto original = library->getAllSkill;
    // The wrapper counts a call and passes it on to the original, so an unexpected fetch would
    // still fill the lists and show up as a count above 0.
    library->getAllSkill = [&](auto& a, auto& p, auto& au, auto& pu) {
        ++fetches;
        original(a, p, au, pu);
    };
    ASSERT_TRUE(input.Click(*library->arrBtnTab[1]));
    Frames(20);
    EXPECT_FALSE(library->tabAcrtiveSelected);
    EXPECT_EQ(fetches, 0);
    // The objects in arrTabSelected are covers: the one of the shown tab is inactive and the other
    // is active, the reverse of what the name suggests.
    EXPECT_FALSE(library->arrTabSelected[1]->activeSelf()) << "the shown tab is uncovered";
    EXPECT_TRUE(library->arrTabSelected[0]->activeSelf()) << "the other tab is covered";
    for (std::size_t i = 0; i < library->slotList.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < fetched.size()) {
            EXPECT_EQ(Slot(i)->skill.get(), fetched[i].get());
            EXPECT_EQ(Slot(i)->skillBg->color, Slot(i)->passiveSkillColor);
            EXPECT_EQ(Locked(i), library->passiveUnlock[i] != -1);
        } else {
            EXPECT_EQ(LockText(i), UILibrarySkill::EMPTY_SLOT_TEXT);
        }
    }
    // Going back checks that the slots return to the active list and its colour.
    ASSERT_TRUE(input.Click(*library->arrBtnTab[0]));
    Frames(20);
    EXPECT_TRUE(library->tabAcrtiveSelected);
    EXPECT_EQ(Slot(0)->skill.get(), library->activeSkills[0].get());
    EXPECT_EQ(Slot(0)->skillBg->color, Slot(0)->activeSkillColor);
}

TEST_F(SkillLibrary, TappingAnUnlockedSlotOpensItsDetailAndTheCloseControlHidesIt) {
    Open(1);
    ASSERT_TRUE(input.Click(*Slot(1)->btnSlect));
    Frames(20);
    ASSERT_TRUE(PopupShown());
    PopupLibraryDetailSkill* popup = library->popupDetailSkill.get();
    const BaseSkill* skill = library->activeSkills[1].get();
    EXPECT_EQ(popup->shownSkill(), skill);
    EXPECT_EQ(popup->skillName->text(), skill->skillName);
    EXPECT_EQ(popup->skillDescription->text(), skill->skillDescription);
    EXPECT_EQ(popup->skillIcon->sprite, skill->iconSkill);
    EXPECT_EQ(popup->skillKind->text(), PopupLibraryDetailSkill::ACTIVE_KIND_TEXT);
    EXPECT_EQ(popup->skillBg->color, popup->bgActiveSkill);

    engine::Button* close = nullptr;
    // The search starts at the popup because the library screen has a button named "Close" as
    // well.
    for (engine::Button* b : popup->gameObject()->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->name == "Close") close = b;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(input.Click(*close));
    Frames(5);
    EXPECT_FALSE(PopupShown());

    // A passive skill shows its own kind and background.
    ASSERT_TRUE(input.Click(*library->arrBtnTab[1]));
    Frames(20);
    ASSERT_TRUE(input.Click(*Slot(0)->btnSlect));
    Frames(5);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(popup->skillKind->text(), PopupLibraryDetailSkill::PASSIVE_KIND_TEXT);
    EXPECT_EQ(popup->skillBg->color, popup->bgPassiveSkill);
}

TEST_F(SkillLibrary, TappingALockedOrAnEmptySlotOpensNothing) {
    Open(1);
    // These are the first index after the unlocked skills and the first after all listed skills,
    // so one slot is locked with a skill and the other has none.
    const std::size_t locked = data->activeSkills.size();
    const std::size_t empty = library->activeSkills.size();
    for (std::size_t i : {locked, empty}) {
        SCOPED_TRACE(i);
        auto* scroll = engine::FindObjectOfType<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        // Bring the slot's row to the top of the list so it can be reached.
        const float rowTop = -Slot(i)->GetComponent<engine::RectTransform>()->anchoredPosition.y -
                             Slot(i)->GetComponent<engine::RectTransform>()->sizeDelta.y / 2;
        scroll->SetScrollOffset(engine::Vector2(0.0f, rowTop));
        Frames(2);
        // The click itself has to land, so a popup that stays hidden is the slot's doing and not
        // that of a tap that missed.
        ASSERT_TRUE(input.Click(*Slot(i)->btnSlect));
        Frames(5);
        EXPECT_FALSE(PopupShown());
    }
}

TEST_F(SkillLibrary, ADragStartingOnASlotScrollsTheListAndOpensNothing) {
    Open(1);
    auto* scroll = engine::FindObjectOfType<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // With nothing to scroll, the offset would stay at 0 and the drag could not be told from a
    // tap.
    ASSERT_GT(scroll->MaxOffset().y, 0.0f) << "the grid is taller than its viewport";
    const engine::Vector2 start = engine::ui::GeometryOf(*Slot(4)->gameObject()).Center();
    input.PointerDown(start);
    input.Drag(start + engine::Vector2(0.0f, 150.0f), 6);
    input.PointerUp();
    Frames(5);
    EXPECT_GT(scroll->scrollOffset().y, 0.0f);
    EXPECT_FALSE(PopupShown()) << "a drag is no tap";
    // After the drag, a plain tap on the same slot opens it.
    ASSERT_TRUE(input.Click(*Slot(4)->btnSlect));
    Frames(5);
    EXPECT_TRUE(PopupShown());
}

TEST_F(SkillLibrary, TheCloseControlGoesBackToTheMenuAndLetsGoOfTheLists) {
    Open(1);
    engine::Button* close = nullptr;
    for (engine::Button* b : library->gameObject()->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->name == "Close") close = b;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(input.Click(*close));
    // The library scene is unloaded here, so `library` must not be used after this point. The menu
    // is waited for separately, since it has to be active again and the loading over.
    ASSERT_TRUE(RunUntil([] { return !engine::SceneManager::GetSceneByName(LoadingManager::LIBRARY_SCENE); }))
        << "the library never closed";
    ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !Loading(); }));
}

}  // namespace
