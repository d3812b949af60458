// The scroll view: the offset after drags and wheel steps, the hard stops at the ends, a tap
// on a row still clicking while a drag does not, and the mask clipping touches and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ui_batch.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using uitest::CountedButton;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeElement;

namespace {

constexpr int kRows = 10;
constexpr float kRowHeight = 200.0f;

// A 600x800 viewport at the screen centre holding ten 200-unit rows (2000 units): it can
// scroll 1200 units. The default canvas maps one unit to one pixel on the 1080x1920 screen.
class ScrollView : public uitest::UiWorld {
protected:
    ScrollView() {
        canvas = MakeCanvas();
        viewportObject = MakeElement("Viewport", canvas, Vector2(0.0f), Vector2(600.0f, 800.0f));
        viewportObject->AddComponent<Image>()->color = Color{0, 0, 0, 0.2f};
        viewportObject->AddComponent<RectMask2D>();
        GameObject* contentObject = MakeElement("Content", viewportObject, Vector2(0.0f), Vector2(600.0f, kRows * kRowHeight));
        scroll = viewportObject->AddComponent<ScrollRect>();
        scroll->SetUp(viewportObject->GetComponent<RectTransform>(), contentObject->GetComponent<RectTransform>());
        for (int i = 0; i < kRows; ++i) {
            rows.emplace_back();
        }
        for (int i = 0; i < kRows; ++i) {
            CountedButton& row = rows[i];
            MakeButton(row, "Row" + std::to_string(i), contentObject, Vector2(0.0f), Vector2(600.0f, kRowHeight - 10.0f));
            auto* rt = row.object->GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = Vector2(0.5f, 1.0f);
            rt->anchoredPosition = Vector2(0.0f, -kRowHeight * (i + 0.5f));
        }
        world.Frame(0.02);
    }
    // The screen y of the viewport's top edge (centre 960, half height 400).
    static constexpr float kTop = 1360.0f;
    // The screen centre of row i at the current offset.
    Vector2 RowCentre(int i) const {
        return Vector2(540.0f, kTop - kRowHeight * (i + 0.5f) + scroll->scrollOffset().y);
    }
    void DragBy(Vector2 from, Vector2 by) {
        input.PointerDown(from);
        input.Drag(from + by, 8);
        input.PointerUp();
        world.Frame(0.02);
    }
    std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::Current().RaycastAll(p)) names.push_back(r.gameObject->name);
        return names;
    }

    GameObject* canvas = nullptr;
    GameObject* viewportObject = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<CountedButton> rows;
};

TEST_F(ScrollView, TheContentSizeLessTheViewportIsHowFarItScrolls) {
    EXPECT_EQ(scroll->MaxOffset(), Vector2(0.0f, 1200.0f));
    EXPECT_EQ(scroll->scrollOffset(), Vector2(0.0f));
    EXPECT_EQ(HitNames(Vector2(540.0f, kTop - 100.0f)).front(), "Row0");
}

struct DragCase {
    const char* name;
    float startOffset;
    float dragY;  // screen pixels, up positive
    float expectOffset;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ScrollDrags : public ScrollView, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollDrags, ADragMovesTheContentByTheDistancePastTheThresholdAndStopsAtTheEnds) {
    const DragCase& c = GetParam();
    scroll->SetScrollOffset(Vector2(0.0f, c.startOffset));
    DragBy(Vector2(540.0f, 900.0f), Vector2(0.0f, c.dragY));
    EXPECT_NEAR(scroll->scrollOffset().y, c.expectOffset, 0.01f);
    for (const CountedButton& row : rows) EXPECT_EQ(row.clicks, 0) << row.object->name << ": a drag is no click";
}

const float kT = 12.0f;  // the default threshold: the content moves from where the finger passed it
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollDrags,
    ::testing::Values(DragCase{"UpFromTheTop", 0.0f, 300.0f, 300.0f - kT},
                      DragCase{"DownFromTheMiddle", 600.0f, -250.0f, 600.0f - 250.0f + kT},
                      DragCase{"DownPastTheTopStopsThere", 100.0f, -500.0f, 0.0f},
                      DragCase{"UpPastTheBottomStopsThere", 1000.0f, 700.0f, 1200.0f}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollView, ATapOnARowClicksItAndMovesNothingEvenWithASmallWobble) {
    input.PointerDown(RowCentre(1));
    input.Drag(RowCentre(1) + Vector2(3.0f, 6.0f), 3);
    input.PointerUp();
    world.Frame(0.02);
    EXPECT_EQ(rows[1].clicks, 1);
    EXPECT_EQ(scroll->scrollOffset(), Vector2(0.0f));
}

TEST_F(ScrollView, WheelStepsScrollBySensitivityAndStopAtTheEnds) {
    const Vector2 over(540.0f, 1000.0f);
    input.Wheel(over, -2.0f);  // toward the user: further down the list
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 240.0f);
    input.Wheel(over, 1.0f);
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 120.0f);
    input.Wheel(over, -50.0f);
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 1200.0f);
    input.Wheel(over, 50.0f);
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 0.0f);
    input.Wheel(Vector2(100.0f, 1000.0f), -1.0f);  // beside the list
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 0.0f) << "the wheel only scrolls the list under the mouse";
}

TEST_F(ScrollView, AfterScrollingTheRowUnderTheFingerIsTheOneTapped) {
    scroll->SetScrollOffset(Vector2(0.0f, 450.0f));
    world.Frame(0.02);
    input.Tap(RowCentre(4));
    world.Frame(0.02);
    EXPECT_EQ(rows[4].clicks, 1);
}

TEST_F(ScrollView, RowsOutsideTheViewportTakeNoTouches) {
    // Row 5 hangs below the viewport's bottom (y 560) at offset 0.
    const Vector2 below = RowCentre(5);
    ASSERT_LT(below.y, 560.0f);
    EXPECT_TRUE(HitNames(below).empty());
    input.Tap(below);
    world.Frame(0.02);
    EXPECT_EQ(rows[5].clicks, 0);
    // Scrolled into view, it takes them.
    scroll->SetScrollOffset(Vector2(0.0f, 400.0f));
    EXPECT_EQ(HitNames(RowCentre(5)).front(), "Row5");
}

TEST_F(ScrollView, AShorterListDoesNotMove) {
    scroll->content->sizeDelta = Vector2(600.0f, 500.0f);
    scroll->Refresh();
    EXPECT_EQ(scroll->MaxOffset(), Vector2(0.0f));
    DragBy(Vector2(540.0f, 900.0f), Vector2(0.0f, 300.0f));
    EXPECT_EQ(scroll->scrollOffset(), Vector2(0.0f));
}

TEST_F(ScrollView, ShrinkingTheContentPullsTheOffsetBackInside) {
    scroll->SetScrollOffset(Vector2(0.0f, 1200.0f));
    scroll->content->sizeDelta = Vector2(600.0f, 1000.0f);
    world.Frame(0.02);
    EXPECT_FLOAT_EQ(scroll->scrollOffset().y, 200.0f);
}

TEST_F(ScrollView, ItemsOutsideTheMaskAreLeftOutAndThoseAcrossItAreClippedToIt) {
    std::vector<ui::GraphicItem> items;
    ui::CollectGraphics(EventSystem::Current().RootCanvases(), items);
    int rowItems = 0;
    for (const auto& item : items) {
        const std::string& name = item.graphic->gameObject()->name;
        if (name.rfind("Row", 0) != 0) continue;
        ++rowItems;
        EXPECT_TRUE(item.clipped) << name;
        EXPECT_EQ(item.clip, (Rect{240.0f, 560.0f, 600.0f, 800.0f})) << name;
    }
    EXPECT_EQ(rowItems, 4) << "rows 0 to 3 meet the viewport (row 3 ends exactly on its bottom edge)";
}

TEST(ClipTriangles, TrianglesAreCutAtTheClipEdgesWithUvAndColourInterpolated) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    std::vector<UiVertex> v = {
        // A quad half over the right edge (x 50..150 against a clip ending at 100).
        {{50, 0}, {0, 0}, red}, {{150, 0}, {1, 0}, blue}, {{150, 10}, {1, 1}, blue},
        // Wholly inside: kept as is.
        {{10, 10}, {0, 0}, red}, {{20, 10}, {0, 0}, red}, {{20, 20}, {0, 0}, red},
        // Wholly outside: gone.
        {{200, 0}, {0, 0}, red}, {{210, 0}, {0, 0}, red}, {{210, 5}, {0, 0}, red},
    };
    std::vector<UiVertex> scratch;
    ClipTriangles(v, 0, Rect{0, 0, 100, 100}, scratch);
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(v[i + k].position.x, 100.0f + 1e-4f);
            if (std::abs(v[i + k].position.x - 100.0f) < 1e-4f && v[i + k].position.y == 0.0f) {
                EXPECT_NEAR(v[i + k].uv.x, 0.5f, 1e-4f) << "half way along the bottom edge";
                EXPECT_NEAR(v[i + k].color.r, 0.5f, 1e-4f);
            }
        }
    }
    // The first triangle's part left of x 100: 50 wide, 5 tall at the cut; plus the 50-unit inside one.
    EXPECT_NEAR(area, 0.5f * 50.0f * 5.0f + 50.0f, 1e-3f);
}

}  // namespace
