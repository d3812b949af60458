// Every screen's controls click when pressed, once, through the settings' sound-effects
// switch: the run's canvas, the heroes, the skill library, the ticket shop, the reward popup
// and the simulated video. The screens are the shared table of tests/support/game_screens.cpp.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/input/input_driver.h"
#include "engine/ui/button.h"
#include "game/persistence/setting_data.h"
#include "game/presentation/sound_pooled_object.h"
#include "tests/support/game_screens.h"

namespace {

// Boots the game for a table of screens, presses one control on each and counts the click sounds
// playing, with sound effects switched on and off. A case names a screen state and a path ending;
// the test enters that state, finds the single matching button, waits until earlier clicks have
// died away and then presses it. The sound setting is static state shared by all tests in the
// process, so the fixture puts it back after each one.
struct PressCase {
    const char* name;     // reads in test names
    const char* screen;   // a state of GameScreenStates()
    const char* control;  // the end of the control's path, "Panel/Close"
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

const PressCase kCases[] = {
    {"TheMenusSettingsControl", "Menu", "Settings"},
    {"ThePausePopupsResume", "PausePopup", "Resume"},
    {"TheHeroesNextArrow", "Collection", "BtnNext"},
    {"AHeroInTheHeroGrid", "CollectionGrid", "Slot1"},
    {"TheHeroGridsClose", "CollectionGrid", "BtnClose"},
    {"TheLibrarysPassiveTab", "LibraryRoom", "TabPassive"},
    {"ASkillInTheLibrary", "LibraryRoom", "Slot0"},
    {"TheSkillDetailsClose", "LibrarySkillDetail", "PopupLibraryDetailSkill/Panel/Close"},
    {"TheTicketShopsVideoOffer", "TicketShop", "ButtonWatchAdsgetTicket"},
    {"TheTicketShopsClose", "TicketShop", "Close"},
    {"TheRewardPopupsConfirm", "RewardPopupAndNotice", "HidePopup"},
    {"TheVideosSkip", "SimulatedVideo", "Skip"},
};

// Walks from the object up to its root and puts each parent's name in front, so a Close button
// under Panel reads "Panel/Close", with no leading slash.
std::string PathOf(const engine::GameObject& go) {
    std::string path;
    for (const engine::Transform* t = go.transform(); t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

// Matches whole path parts: "Close" fits "Panel/Close" but not "Panel/BtnClose", because the
// character before the match must be a slash. The size check comes first, since the unsigned
// subtraction would wrap on a shorter text.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0 &&
           (text.size() == end.size() || text[text.size() - end.size() - 1] == '/');
}

// One-shot players out of their pool and playing the click.
int ClicksPlaying() {
    int n = 0;
    for (SoundPooledObject* p : engine::FindObjectsOfType<SoundPooledObject>())
        if (p->audioSource && p->audioSource->isPlaying() && p->audioSource->clip &&
            p->audioSource->clip->name() == "Click")
            ++n;
    return n;
}

const ScreenState* StateNamed(const std::string& name) {
    for (const ScreenState& s : GameScreenStates())
        if (s.name == name) return &s;
    return nullptr;
}

using Case = std::tuple<PressCase, bool>;

class APressedControl : public ::testing::TestWithParam<Case> {
protected:
    // Runs even when an ASSERT leaves the test early, so an effects-off case cannot silence the
    // tests after it.
    ~APressedControl() override { SettingData::SoundEnable = true; }
};

TEST_P(APressedControl, ClicksOnceWhenEffectsAreOnAndNeverWhenOff) {
    const auto& [press, effectsOn] = GetParam();
    const ScreenState* state = StateNamed(press.screen);
    ASSERT_NE(state, nullptr) << press.screen;
    GameScreens game;
    ASSERT_TRUE(game.Boot(540, 960)) << game.failure;
    ASSERT_TRUE(state->enter(game)) << game.failure;
    // Set after the screen is entered, so the value under test governs the press and not the way
    // in.
    SettingData::SoundEnable = effectsOn;

    std::vector<engine::Button*> found;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (EndsWith(PathOf(*b->gameObject()), press.control)) found.push_back(b);
    // An ending that fits two controls fails here instead of pressing whichever was found first.
    ASSERT_EQ(found.size(), 1u) << "shown controls ending in " << press.control;
    // Clicks of the way in have died away.
    ASSERT_TRUE(game.RunUntil([] { return ClicksPlaying() == 0; }, 100));

    engine::InputDriver input;
    ASSERT_TRUE(input.Click(*found[0])) << press.control << " cannot be reached";
    game.Frames(1);
    EXPECT_EQ(ClicksPlaying(), effectsOn ? 1 : 0);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "WithEffectsOn" : "WithEffectsOff");
}

// Twelve presses, each with effects off and on, make 24 tests.
INSTANTIATE_TEST_SUITE_P(OnEveryScreen, APressedControl,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()), CaseName);

}  // namespace
