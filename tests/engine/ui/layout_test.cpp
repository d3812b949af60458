// Canvas scaling, anchors and pivots, and the object's transform applied about the pivot.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/log.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

class Layout : public uitest::UiWorld {};

// Compares each axis with a tolerance, as rotated corners carry rounding from sine and cosine. A
// failure is reported at a line in here, so the label is what tells which corner was wrong.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(Layout, CanvasScaleFollowsTheMatchBetweenWidthAndHeight) {
    struct Case {
        int width, height;
        // 0 follows the width ratio and 1 the height ratio. Between them the blend is geometric:
        // 1080x2400 at 0.5 gives sqrt(1 * 1.25) = 1.118, where a plain average would give 1.125,
        // well outside the tolerance.
        float match;
        float scale;
    };
    // 9:20 phone: width ratio 1, height ratio 1.25. Tablet 3:4: width 1.4222, height 1.0667.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},        {1080, 1920, 1.0f, 1.0f},
        {720, 1280, 0.5f, 2.0f / 3.0f},  {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 1.25f},       {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {1536, 2048, 0.0f, 1536.0f / 1080.0f}, {1536, 2048, 1.0f, 2048.0f / 1920.0f},
        {1536, 2048, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)},
    };
    Canvas* canvas = MakeCanvas()->GetComponent<Canvas>();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        // The canvas always covers the screen exactly.
        const Rect r = canvas->RootGeometry().ScreenBounds();
        EXPECT_NEAR(r.x, 0.0f, 1e-2f);
        EXPECT_NEAR(r.y, 0.0f, 1e-2f);
        EXPECT_NEAR(r.width, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(r.height, static_cast<float>(c.height), 1e-2f);
        // Size is in canvas units, so size times scale gives pixels: 1080x2400 at match 1 has
        // scale 1.25 and a width of 864 units, and 864 * 1.25 = 1080.
        EXPECT_NEAR(canvas->size().x * c.scale, static_cast<float>(c.width), 1e-2f);
    }
    // Values outside 0 to 1 are clamped when set, so the getter returns the nearest limit.
    canvas->SetMatchWidthOrHeight(3.0f);
    EXPECT_EQ(canvas->matchWidthOrHeight(), 1.0f);
    canvas->SetMatchWidthOrHeight(-1.0f);
    EXPECT_EQ(canvas->matchWidthOrHeight(), 0.0f);
}

TEST_F(Layout, ABadReferenceResolutionScalesByOneAndIsReportedOnce) {
    Canvas* canvas = MakeCanvas("broken")->GetComponent<Canvas>();
    // A zero width leaves no ratio to divide by, so the scale must fall back to 1.
    canvas->referenceResolution = Vector2(0.0f, 1920.0f);
    LogCapture log;
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    // The second read is deliberate: the scale is asked for often, and the error must not be
    // logged on each read.
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "canvas 'broken'"), 1u);
}

TEST_F(Layout, StretchAnchorsAndNestedCornerAnchors) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement("panel", canvas, {}, {});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->Stretch();
    prt->sizeDelta = Vector2(-100.0f, -200.0f);  // 50 and 100 px margins
    Rect r = prt->GetScreenRect();
    // With anchors spanning the parent, sizeDelta is added to the parent's size: 1080 - 100 = 980
    // and 1920 - 200 = 1720. The centred rect then starts at 50, 100.
    EXPECT_EQ(r, (Rect{50.0f, 100.0f, 980.0f, 1720.0f}));

    // Pinned to the panel's top-right corner, 10 units in.
    GameObject* badge = MakeElement("badge", panel, Vector2(-10.0f, -10.0f), Vector2(200.0f, 100.0f));
    auto* brt = badge->GetComponent<RectTransform>();
    brt->anchorMin = brt->anchorMax = Vector2(1.0f, 1.0f);
    brt->pivot = Vector2(1.0f, 1.0f);
    // Corners run from bottom-left through top-left and top-right to bottom-right. The panel's
    // top-right is at 1030, 1820; 10 units in gives 1020, 1810, and the size of 200x100 puts the
    // bottom-left at 820, 1710.
    auto corners = brt->GetWorldCorners();
    ExpectNear(corners[0], Vector2(820.0f, 1710.0f), "bottom-left");
    ExpectNear(corners[2], Vector2(1020.0f, 1810.0f), "top-right");

    // A horizontal stretch inside the badge keeps its own height.
    GameObject* bar = MakeElement("bar", badge, Vector2(0.0f, 5.0f), Vector2(-20.0f, 30.0f));
    auto* bart = bar->GetComponent<RectTransform>();
    bart->anchorMin = Vector2(0.0f, 0.0f);
    bart->anchorMax = Vector2(1.0f, 0.0f);
    bart->pivot = Vector2(0.5f, 0.0f);
    // The width is stretched, 200 - 20 = 180, starting 10 in from the badge's left edge at 820.
    // Both y anchors are 0, so the height is sizeDelta's own 30 and the bottom sits 5 above 1710.
    EXPECT_EQ(bart->GetScreenRect(), (Rect{830.0f, 1715.0f, 180.0f, 30.0f}));

    // On a half-size screen the same layout scales with the canvas.
    Screen::SetSize(540, 960);
    // No rect was touched after the resize, so the read itself must pick up the new screen size.
    EXPECT_EQ(bart->GetScreenRect(), (Rect{415.0f, 857.5f, 90.0f, 15.0f}));
}

TEST_F(Layout, TransformScaleRotationAndOffsetApplyAboutThePivot) {
    GameObject* canvas = MakeCanvas();
    GameObject* popup = MakeElement("popup", canvas, {}, Vector2(400.0f, 200.0f));
    auto* rt = popup->GetComponent<RectTransform>();
    rt->pivot = Vector2(0.0f, 0.0f);  // bottom-left sits at the screen centre

    popup->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(rt->GetScreenRect(), (Rect{540.0f, 960.0f, 200.0f, 100.0f}));

    popup->transform()->SetLocalScale(Vector3(1.0f));
    popup->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    auto c = rt->GetWorldCorners();
    ExpectNear(c[0], Vector2(540.0f, 960.0f), "the pivot stays put");
    // A quarter turn counter-clockwise takes the offset (400, 0) to (0, 400) and the top-left's
    // (0, 200) to (-200, 0), both added to the pivot at 540, 960.
    ExpectNear(c[3], Vector2(540.0f, 1360.0f), "bottom-right turned to point up");
    ExpectNear(c[1], Vector2(340.0f, 960.0f), "top-left turned to point left");

    popup->transform()->SetLocalEulerAngles(Vector3(0.0f));
    popup->transform()->SetLocalPosition(Vector3(30.0f, -40.0f, 0.0f));
    EXPECT_EQ(rt->GetScreenRect(), (Rect{570.0f, 920.0f, 400.0f, 200.0f}));

    // A child sees its parent's scale.
    GameObject* child = MakeElement("child", popup, {}, Vector2(100.0f, 100.0f));
    popup->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    // The popup still has its offset, so at scale 2 it covers 800x400 from 570, 920, with its
    // centre at 970, 1120. The centred child doubles to 200x200 and starts 100 before that on each
    // axis.
    EXPECT_EQ(child->GetComponent<RectTransform>()->GetScreenRect(), (Rect{870.0f, 1020.0f, 200.0f, 200.0f}));
}

TEST_F(Layout, ScreenPointToLocalPointInvertsTheLayoutAndFailsWhenFlat) {
    GameObject* canvas = MakeCanvas();
    Screen::SetSize(720, 1280);
    GameObject* e = MakeElement("e", canvas, Vector2(100.0f, 0.0f), Vector2(100.0f, 100.0f));
    e->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 30.0f));
    auto* rt = e->GetComponent<RectTransform>();
    const Vector2 local(12.0f, -7.0f);
    Vector2 back;
    // The point goes out through canvas scale, offset and a 30 degree turn and must come back
    // unchanged; a step missing from the inverse would show here.
    ASSERT_TRUE(rt->ScreenPointToLocalPoint(rt->Geometry().ToScreen(local), back));
    ExpectNear(back, local, "round trip");

    // Zero width scale folds the element into a line. The mapping then has no inverse, so the
    // conversion must report failure, and not even the element's own centre counts as inside.
    e->transform()->SetLocalScale(Vector3(0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(rt->ScreenPointToLocalPoint(Vector2(400.0f, 640.0f), back));
    EXPECT_FALSE(rt->Geometry().Contains(rt->Geometry().Center()));
}

TEST_F(Layout, SetSizeWithCurrentAnchorsAccountsForTheStretch) {
    GameObject* canvas = MakeCanvas();
    GameObject* e = MakeElement("e", canvas, {}, {});
    auto* rt = e->GetComponent<RectTransform>();
    rt->anchorMin = Vector2(0.0f, 0.5f);
    rt->anchorMax = Vector2(0.5f, 0.5f);
    rt->SetSizeWithCurrentAnchors(Vector2(300.0f, 80.0f));
    EXPECT_NEAR(rt->rect().width, 300.0f, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 80.0f, 1e-3f);
    // The anchors span half of the 1080 wide canvas, 540 units, so a width of 300 needs a
    // sizeDelta of -240. The y anchors coincide, so no such correction applies to the height.
    EXPECT_NEAR(rt->sizeDelta.x, 300.0f - 540.0f, 1e-3f);
}

}  // namespace
