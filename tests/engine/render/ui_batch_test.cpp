// The UI triangle list: radial fills, draw order, texts and joysticks, with a fake glyph source.
#include "engine/render/ui_batch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object_api.h"
#include "engine/input/joystick.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

float Area(const std::vector<Vector2>& t) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

TEST(RadialFillTest, CoversTheRightShareOfTheRectangle) {
    const Rect square{0, 0, 100, 100}, wide{10, 20, 200, 50};
    std::vector<Vector2> t;
    struct Case {
        Rect rect;
        float amount;
        int origin;
        float area;
    };
    const Case cases[] = {
        {square, 1.0f, 0, 10000}, {wide, 1.0f, 2, 10000}, {square, 0.25f, 0, 2500}, {square, 0.125f, 1, 1250},
        {wide, 0.5f, 0, 5000},    {wide, 0.5f, 3, 5000},  {square, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " from " << c.origin);
        t.clear();
        RadialFillTriangles(c.rect, c.amount, c.origin, true, t);
        EXPECT_NEAR(Area(t), c.area, 0.5f);
        for (Vector2 p : t) EXPECT_TRUE(Rect({c.rect.x - 0.01f, c.rect.y - 0.01f, c.rect.width + 0.02f,
                                               c.rect.height + 0.02f}).Contains(p));
    }
}

TEST(RadialFillTest, ClockwiseFromTheBottomFillsTheLeftHalfFirst) {
    for (bool clockwise : {true, false}) {
        std::vector<Vector2> t;
        RadialFillTriangles({0, 0, 100, 100}, 0.5f, 0, clockwise, t);
        for (Vector2 p : t) {
            if (clockwise) EXPECT_LE(p.x, 50.001f);
            else EXPECT_GE(p.x, 49.999f);
        }
    }
}

class FakeGlyphs final : public GlyphSource {
public:
    float Advance(char32_t, int px, bool) override { return static_cast<float>(px); }
    float Ascent(int px) override { return static_cast<float>(px); }
    float LineSkip(int px) override { return static_cast<float>(px); }
    bool GetGlyph(char32_t, int px, bool, Glyph& out) override {
        out = {0, static_cast<float>(px), static_cast<float>(px), static_cast<float>(px), {{0.5f, 0.5f}, {0.6f, 0.6f}}};
        return true;
    }
    UvRect WhiteUv() const override { return {{0, 0}, {0.01f, 0.01f}}; }
    UvRect DiscUv() const override { return {{0.2f, 0.2f}, {0.3f, 0.3f}}; }
    bool HasFont() const override { return true; }
};

class UiBatchTest : public ::testing::Test {
protected:
    UiBatchTest() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world_.LoadFirstScene("Boot");
        Screen::SetSize(400, 400);
        canvas_ = CreateGameObject("Canvas");
        canvas_->AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    GameObject* Element(Vector2 at, Vector2 size) {
        GameObject* go = CreateGameObject("E");
        go->transform()->SetParent(canvas_->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return go;
    }
    void Build() {
        items_.clear();
        ui::CollectGraphics(EventSystem::Current().RootCanvases(), items_);
        batch_.Build(items_, glyphs_);
    }

    World world_;
    GameObject* canvas_ = nullptr;
    FakeGlyphs glyphs_;
    std::vector<ui::GraphicItem> items_;
    UiBatchBuilder batch_;
};

TEST_F(UiBatchTest, ItemsKeepTheirDrawingOrderAndSpritesPickTheirPatch) {
    auto* back = Element({0, 0}, {100, 50})->AddComponent<Image>();
    back->color = {1, 0, 0, 1};
    auto* front = Element({10, 10}, {20, 20})->AddComponent<Image>();
    front->color = {0, 0, 1, 0.5f};
    front->sprite = "circle_small";
    Build();
    const auto& v = batch_.vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(batch_.quadCount(), 2);
    EXPECT_EQ(v[0].color, back->color);
    EXPECT_EQ(v[6].color, front->color);
    for (int i = 0; i < 6; ++i) EXPECT_LE(v[static_cast<std::size_t>(i)].uv.x, 0.01f);
    for (int i = 6; i < 12; ++i) EXPECT_GE(v[static_cast<std::size_t>(i)].uv.x, 0.2f);
    EXPECT_EQ(v[8].position, Vector2(30, 30));  // the far corner of the front image
}

TEST_F(UiBatchTest, FilledImagesShowOnlyTheirShare) {
    auto* bar = Element({0, 0}, {100, 20})->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = 1;
    bar->SetFillAmount(0.25f);
    Build();
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : batch_.vertices()) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 75.0f);
    EXPECT_FLOAT_EQ(maxX, 100.0f);
    bar->SetFillAmount(0.0f);
    Build();
    EXPECT_TRUE(batch_.vertices().empty());
}

TEST_F(UiBatchTest, TextsBecomeGlyphQuadsAndFollowTheirText) {
    auto* text = Element({0, 300}, {200, 50})->AddComponent<Text>();
    text->fontSize = 10;
    text->SetText("ab c");
    Build();
    EXPECT_EQ(batch_.glyphCount(), 3);
    ASSERT_EQ(batch_.vertices().size(), 18u);
    // Upper-left: the first glyph's top edge is the box's top edge.
    EXPECT_FLOAT_EQ(batch_.vertices()[0].position.y, 350.0f);
    EXPECT_FLOAT_EQ(batch_.vertices()[0].position.x, 0.0f);
    text->SetText("abcd e");
    Build();
    EXPECT_EQ(batch_.glyphCount(), 5);
}

TEST_F(UiBatchTest, AJoystickDrawsAboveTheRestOfItsCanvas) {
    GameObject* stick = Element({0, 0}, {400, 200});
    stick->AddComponent<Joystick>()->mode = Joystick::Mode::Fixed;
    Element({0, 0}, {50, 50})->AddComponent<Image>()->color = {0, 1, 0, 1};
    Build();
    const auto& v = batch_.vertices();
    // The green image, then base and handle discs (the joystick's own clear image draws nothing).
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, (Color{0, 1, 0, 1}));
    for (std::size_t i = 6; i < 18; ++i) EXPECT_GE(v[i].uv.x, 0.2f);
    EXPECT_NEAR((v[6].position.x + v[8].position.x) * 0.5f, 200.0f, 1e-3f);  // the base, centred
}

}  // namespace
