// Every screen of the gameplay scene fits the canvas shapes that windows give (portrait,
// a wide landscape, a square): controls inside the canvas, no two buttons on top of one
// another, no text over a button it does not belong to, popups no larger than 1000 x 1700.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/screen.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_quit.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "game/persistence/player_profile.h"
#include "tests/support/game_fixture.h"

namespace {

// Width and height go to Screen::SetSize as they are, and the name becomes the suffix of the
// test's name, so it may hold only letters, digits and underscores.
struct CanvasShape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const CanvasShape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

// GameFixture already brings the test base class, so only the parameter interface is added to it.
class CanvasShapes : public GameFixture, public ::testing::WithParamInterface<CanvasShape> {
protected:
    void SetUp() override {
        Boot();
        // One canvas unit per pixel at these heights, so the canvas is exactly the shape asked for.
        ui()->GetComponent<engine::Canvas>()->SetMatchWidthOrHeight(1.0f);
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        // The canvas is measured only after a frame has run at the new size. If the asserts below
        // fail, the test body is skipped, as its checks would be against the wrong shape.
        Frames(1);
        const engine::Vector2 size = ui()->GetComponent<engine::Canvas>()->size();
        ASSERT_NEAR(size.x, GetParam().width, 1.0f);
        ASSERT_NEAR(size.y, GetParam().height, 1.0f);
    }
    // The screen size outlives the fixture, so the portrait size is put back for the tests that
    // follow.
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }

    // Rectangles overlap only if they share more than half a unit on both axes. With a spanning x
    // 0 to 100, a b starting at 99.7 passes (100.2 is not below 100), while one starting at 99
    // counts as overlapping in x.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        const float e = 0.5f;  // shared edges are not an overlap
        return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
               b.y + e < a.y + a.height;
    }
    static engine::Rect RectOf(const engine::Component& c) {
        return engine::ui::GeometryOf(*c.gameObject()).ScreenBounds();
    }
    static std::string Describe(const engine::Rect& r) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
        return buf;
    }

    // Checks the shown controls and texts under root.
    void CheckScreen(const std::string& what, const engine::GameObject& root) {
        // Adds the screen's name to each failure below, since one test checks several screens.
        SCOPED_TRACE(what);
        ASSERT_TRUE(root.activeInHierarchy());
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        std::vector<engine::Button*> buttons = root.GetComponentsInChildren<engine::Button>();
        std::vector<engine::Text*> texts = root.GetComponentsInChildren<engine::Text>();
        // Guards against a check that passes because it found nothing. A screen with only texts or
        // only buttons is still accepted.
        ASSERT_FALSE(buttons.empty() && texts.empty());
        auto inside = [&](const engine::Component& c) {
            const engine::Rect r = RectOf(c);
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                << c.gameObject()->name << " " << Describe(r) << " leaves the canvas";
        };
        for (engine::Button* b : buttons) inside(*b);
        for (engine::Text* t : texts) inside(*t);
        // Starting j at i + 1 compares each pair once and never a button with itself.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(*buttons[i]), RectOf(*buttons[j])))
                    << buttons[i]->gameObject()->name << " and " << buttons[j]->gameObject()->name << " overlap";
        for (engine::Text* t : texts)
            for (engine::Button* b : buttons) {
                if (t->transform()->IsChildOf(b->transform())) continue;  // its own label
                EXPECT_FALSE(Overlap(RectOf(*t), RectOf(*b)))
                    << "the text " << t->gameObject()->name << " lies on " << b->gameObject()->name;
            }
    }
    void CheckPopup(const std::string& what, const engine::Ref<engine::GameObject>& body) {
        ASSERT_TRUE(body);
        CheckScreen(what, *body);
        ASSERT_FALSE(body->transform()->children().empty());
        // The size limit applies to the body's first child, the card, and not to the body. A popup
        // must therefore keep its card as the first child.
        const engine::GameObject* card = body->transform()->children().front()->gameObject();
        const engine::Rect r = RectOf(*card->GetComponent<engine::RectTransform>());
        EXPECT_LE(r.width, 1000.5f) << what;
        EXPECT_LE(r.height, 1700.5f) << what;
    }
    // Counts 50 frames to a second: 0.5 gives 25 frames and 2.2 gives 110.
    void RealSeconds(double s) { Frames(static_cast<int>(s * 50.0)); }  // also while frozen
};

TEST_P(CanvasShapes, TheMenuFits) { CheckScreen("menu", *Menu()); }

TEST_P(CanvasShapes, TheInRunScreenAndItsPopupsFit) {
    StartRun();
    pc()->PauseGame();
    // Makes the tap-to-continue control show on top of the paused run. CheckScreen fails on an
    // inactive root, so both screens must be up at this point.
    pc()->CanUnPauseGame(true);
    CheckScreen("in-run screen", *ui()->uiGameplay);
    CheckScreen("tap to continue", *pc()->TapToContinue);
    pc()->UnPauseGame();

    PopupPause* pause = ui()->popupPause.get();
    ui()->BtnPause();
    RealSeconds(0.5);  // past the opening
    CheckPopup("pause", pause->popup);
    // Opens the quit popup from the pause popup, which is why the two are closed in reverse order
    // below.
    pause->BtnGiveUp();
    RealSeconds(0.5);
    CheckPopup("quit", pause->popupQuit->popup);
    pause->popupQuit->HidePopup();
    pause->HidePopup();

    PopupRevive* revive = pc()->popupRevive.get();
    revive->ShowPopup(nullptr);
    RealSeconds(0.5);
    CheckPopup("revive", revive->popup);
    revive->ClosePopup();

    GameLevelData data;
    data.goldGain = 12;
    data.creatureKilled = 40;
    ui()->poupLose->OpenPopup(data);
    RealSeconds(2.2);  // the decline control is shown too
    CheckPopup("defeat", ui()->poupLose->popup);
    // Switched off directly so that the defeat popup is gone before the victory popup is measured.
    ui()->poupLose->popup->SetActive(false);

    PlayerProfile::_CurrentChapter = 2;  // as after winning chapter 1, which unlocks a skill
    ui()->poupWin->OpenPopup(data);
    RealSeconds(2.2);
    // Without the skill shown, the check below would pass on the plainer layout and miss the one
    // it is meant for.
    ASSERT_TRUE(ui()->poupWin->SkillUnlock->gameObject()->activeInHierarchy());
    CheckPopup("victory with a skill", ui()->poupWin->popup);
    ui()->poupWin->popup->SetActive(false);
}

// All three shapes are 1920 high, which keeps the canvas at one unit per pixel. Only the width
// changes, from 1080 up to 3428.
INSTANTIATE_TEST_SUITE_P(Shapes, CanvasShapes,
                         ::testing::Values(CanvasShape{"Portrait", 1080, 1920}, CanvasShape{"Landscape", 3428, 1920},
                                           CanvasShape{"Square", 1920, 1920}),
                         [](const ::testing::TestParamInfo<CanvasShape>& info) { return std::string(info.param.name); });

}  // namespace
