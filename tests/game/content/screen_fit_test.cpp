// Every screen of the game fits every window shape: booted at a portrait phone's, a
// landscape window's and a square's size, no control overlaps another, no text runs over a
// control it is not part of or out of the card it is drawn on, everything lies on the screen, every canvas scales alike and the
// camera keeps the hero in view. The screens and shapes are the shared tables of
// tests/support/game_screens.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/object_api.h"

#include "engine/ui/canvas.h"
#include "engine/view/camera.h"
#include "engine/view/screen.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/meta/characters_manager.h"
#include "tests/support/game_screens.h"
#include "tests/support/ui_overlap.h"

namespace {

using Case = std::tuple<ScreenState, ScreenShape>;

class ScreenLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLayout, NoControlOverlapsAnotherAllLieOnTheScreenAndTheHeroStaysInView) {
    const auto& [state, shape] = GetParam();
    GameScreens game;
    ASSERT_TRUE(game.Boot(shape.width, shape.height)) << game.failure;
    ASSERT_TRUE(state.enter(game)) << state.name << ": " << game.failure;
    ASSERT_EQ(engine::Screen::width(), shape.width);
    ASSERT_EQ(engine::Screen::height(), shape.height);
    const ui_check::Report report = ui_check::CheckShownCanvases();
    EXPECT_FALSE(report.controls.empty()) << state.name << " shows no control at all";
    EXPECT_TRUE(report.ok()) << state.name << " at " << shape.name << ":\n" << report.Describe();
    // The camera keeps the hero well inside the window.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The run's hero, or on the collection screen the hero model shown (its middle).
    engine::Vector3 heroAt;
    if (game.pc()) {
        heroAt = game.pc()->pos3D();
    } else {
        const CharactersManager* view = engine::FindObjectOfType<CharactersManager>();
        ASSERT_NE(view, nullptr) << state.name << " shows no hero";
        const auto shown = static_cast<std::size_t>(view->currentIDCharacter);
        ASSERT_LT(shown, view->arrCharacter.size());
        ASSERT_TRUE(view->arrCharacter[shown]);
        heroAt = view->arrCharacter[shown]->transform()->position() + engine::Vector3(0, 1, 0);
    }
    const engine::Vector3 hero = camera->WorldToScreenPoint(heroAt);
    EXPECT_GT(hero.z, camera->nearClipPlane);
    EXPECT_GT(hero.x, shape.width * 0.25f);
    EXPECT_LT(hero.x, shape.width * 0.75f);
    EXPECT_GT(hero.y, shape.height * 0.25f);
    EXPECT_LT(hero.y, shape.height * 0.75f);
    // Every canvas, the health bars' over the field too, fits the portrait reference to the short side.
    const float fit = std::min(shape.width / 1080.0f, shape.height / 1920.0f);
    for (const engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) {
        if (!canvas->isRootCanvas() || canvas->scaleMode != engine::Canvas::ScaleMode::ScaleWithScreenSize) continue;
        EXPECT_NEAR(canvas->scaleFactor(), fit, 1e-4f) << canvas->gameObject()->name << " in " << state.name;
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::get<0>(info.param).name + "At" + std::get<1>(info.param).name;
    for (char& c : name)
        if (c == 'x') c = 'X';  // gtest names take letters and digits only; "540X960" reads as a size
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenInEveryShape, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(GameScreenStates()),
                                            ::testing::ValuesIn(GameScreenShapes())),
                         CaseName);

// A window dragged into another shape after the game started lays out again by itself.
TEST(ScreenFitOnResize, TheMenuLaysOutAgainWhenAPortraitWindowTurnsLandscapeOrSquare) {
    GameScreens game;
    ASSERT_TRUE(game.Boot(540, 960)) << game.failure;
    for (const ScreenShape& shape : GameScreenShapes()) {
        SCOPED_TRACE(shape.name);
        engine::Screen::SetSize(shape.width, shape.height);
        game.Frames(2);
        const ui_check::Report report = ui_check::CheckShownCanvases();
        EXPECT_TRUE(report.ok()) << report.Describe();
        // The play control keeps its size against the short side.
        const ui_check::Element* play = report.Find("/Play");
        ASSERT_NE(play, nullptr);
        const float shortSide = static_cast<float>(std::min(shape.width, shape.height));
        const float expected = 170.0f * std::min(shape.width / 1080.0f, shape.height / 1920.0f);
        EXPECT_NEAR(play->screen.height, expected, 0.5f) << "short side " << shortSide;
    }
}

}  // namespace
