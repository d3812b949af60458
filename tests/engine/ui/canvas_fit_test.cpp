// An expanding canvas fits the whole portrait reference into any screen: its scale is the
// smaller of the two ratios, the canvas grows past the reference along the longer side, it
// follows a resize at once, and edge anchors land on the real screen edges. The screen's
// safe area is the screen less its insets.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/log.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

class CanvasFit : public uitest::UiWorld {
protected:
    Canvas* ExpandingCanvas() {
        Canvas* c = MakeCanvas()->GetComponent<Canvas>();
        c->screenMatchMode = Canvas::ScreenMatchMode::Expand;
        return c;
    }
};

struct Shape {
    int width, height;
    float scale;         // screen pixels per canvas unit
    Vector2 canvasSize;  // in canvas units
};

// The reference is 1080x1920: a 9:16 portrait phone, a landscape window and a square.
const Shape kShapes[] = {
    {540, 960, 0.5f, {1080.0f, 1920.0f}},
    {1000, 560, 560.0f / 1920.0f, {1000.0f * 1920.0f / 560.0f, 1920.0f}},
    {720, 720, 0.375f, {1920.0f, 1920.0f}},
    {540, 1200, 0.5f, {1080.0f, 2400.0f}},  // a tall 9:20 phone grows the canvas downwards
};

TEST_F(CanvasFit, TheScaleIsTheSmallerRatioAndTheCanvasCoversTheScreen) {
    Canvas* canvas = ExpandingCanvas();
    canvas->SetMatchWidthOrHeight(0.0f);  // the match value has no say when expanding
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        Screen::SetSize(s.width, s.height);
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, s.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->size().y, s.canvasSize.y, 0.05f);
        EXPECT_GE(canvas->size().x, 1080.0f - 0.01f) << "the whole reference width fits";
        EXPECT_GE(canvas->size().y, 1920.0f - 0.01f) << "the whole reference height fits";
        const Rect r = canvas->RootGeometry().ScreenBounds();
        EXPECT_NEAR(r.x, 0.0f, 1e-2f);
        EXPECT_NEAR(r.y, 0.0f, 1e-2f);
        EXPECT_NEAR(r.width, static_cast<float>(s.width), 1e-2f);
        EXPECT_NEAR(r.height, static_cast<float>(s.height), 1e-2f);
    }
}

TEST_F(CanvasFit, AResizeBetweenShapesRescalesAndReanchorsAtTheNextRead) {
    Canvas* canvas = ExpandingCanvas();
    // A corner control 40 units in from the top-right corner, and a centred one.
    GameObject* corner =
        MakeElement("corner", canvas->gameObject(), Vector2(-140.0f, -140.0f), Vector2(200.0f, 200.0f));
    auto* crt = corner->GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = Vector2(1.0f, 1.0f);
    auto* mid = MakeElement("mid", canvas->gameObject(), Vector2(0.0f, -300.0f), Vector2(520.0f, 170.0f))
                    ->GetComponent<RectTransform>();
    // Portrait, landscape, square and back to portrait, as a window dragged about.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", " << s.width << "x" << s.height);
            Screen::SetSize(s.width, s.height);
            const Rect c = crt->GetScreenRect();
            EXPECT_NEAR(c.x + c.width, s.width - 40.0f * s.scale, 1e-2f) << "pinned to the real right edge";
            EXPECT_NEAR(c.y + c.height, s.height - 40.0f * s.scale, 1e-2f) << "pinned to the real top edge";
            EXPECT_NEAR(c.width, 200.0f * s.scale, 1e-2f);
            const Rect m = mid->GetScreenRect();
            EXPECT_NEAR(m.center().x, s.width * 0.5f, 1e-2f);
            EXPECT_NEAR(m.center().y, s.height * 0.5f - 300.0f * s.scale, 1e-2f);
            EXPECT_NEAR(m.height, 170.0f * s.scale, 1e-2f);
        }
    }
}

TEST_F(CanvasFit, MatchingTheWidthInLandscapeSquashesTheReferenceWhereExpandingDoesNot) {
    // The fault a landscape window showed: matching the width leaves 605 of the 1920 units.
    Screen::SetSize(1000, 560);
    Canvas* matching = MakeCanvas("matching")->GetComponent<Canvas>();
    matching->SetMatchWidthOrHeight(0.0f);
    EXPECT_LT(matching->size().y, 1920.0f * 0.5f);
    EXPECT_GE(ExpandingCanvas()->size().y, 1920.0f - 0.01f);
}

TEST_F(CanvasFit, AnExpandingCanvasWithABadReferenceScalesByOneAndSaysSo) {
    Canvas* canvas = ExpandingCanvas();
    canvas->referenceResolution = Vector2(1080.0f, -1.0f);
    LogCapture log;
    Screen::SetSize(1000, 560);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "reference resolution"), 1u);
}

class SafeArea : public uitest::UiWorld {};

TEST_F(SafeArea, IsTheWholeScreenUntilInsetsAreSetAndFollowsResizes) {
    Screen::SetSize(1000, 560);
    EXPECT_EQ(Screen::safeArea(), (ScreenArea{0.0f, 0.0f, 1000.0f, 560.0f}));
    Screen::SetSafeAreaInsets({44, 21, 10, 0});  // a notch on the left, a home bar below
    EXPECT_EQ(Screen::safeArea(), (ScreenArea{44.0f, 21.0f, 946.0f, 539.0f}));
    Screen::SetSize(720, 720);
    EXPECT_EQ(Screen::safeArea(), (ScreenArea{44.0f, 21.0f, 666.0f, 699.0f})) << "the insets stay at the edges";
    Screen::SetSafeAreaInsets({});
    EXPECT_EQ(Screen::safeArea(), (ScreenArea{0.0f, 0.0f, 720.0f, 720.0f}));
}

TEST_F(SafeArea, NegativeOrOversizedInsetsStillLeaveASafePixel) {
    Screen::SetSize(100, 200);
    Screen::SetSafeAreaInsets({-5, -1, 0, 0});
    EXPECT_EQ(Screen::safeAreaInsets(), (SafeAreaInsets{0, 0, 0, 0}));
    EXPECT_EQ(Screen::safeArea(), (ScreenArea{0.0f, 0.0f, 100.0f, 200.0f}));
    Screen::SetSafeAreaInsets({300, 0, 100, 500});
    const ScreenArea a = Screen::safeArea();
    EXPECT_GE(a.width, 1.0f);
    EXPECT_GE(a.height, 1.0f);
    EXPECT_LE(a.x + a.width, 100.0f);
    EXPECT_LE(a.y + a.height, 200.0f);
    EXPECT_NEAR(a.x, 74.0f, 1.0f) << "the insets shrink in proportion (300 : 100 of 99)";
}

}  // namespace
