// The UI triangle list: radial fills, draw order, texts and joysticks, with a fake glyph source.
#include "engine/render/ui_batch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object_api.h"
#include "engine/input/joystick.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/text.h"
#include "engine/view/screen.h"

namespace {

using namespace engine;

constexpr float kPiForTests = 3.14159265f;

// Sums half the absolute cross product of two edges of each triangle, so winding doesn't matter.
// Overlapping triangles count twice, which lets an area check notice a doubled fill. The condition
// i + 2 < size() handles an empty list without unsigned underflow and ignores an incomplete last
// triangle.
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
    // An eighth of the square is the triangle between the centre, the middle of an edge and a
    // corner: 50 * 50 / 2 = 1250. For the wide rectangle only full and half fills are listed; a
    // line through the centre halves any rectangle, so both origins give 5000.
    const Case cases[] = {
        {square, 1.0f, 0, 10000}, {wide, 1.0f, 2, 10000}, {square, 0.25f, 0, 2500}, {square, 0.125f, 1, 1250},
        {wide, 0.5f, 0, 5000},    {wide, 0.5f, 3, 5000},  {square, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " from " << c.origin);
        // The vector is shared by all cases, so it is emptied to measure one fill at a time.
        t.clear();
        RadialFillTriangles(c.rect, c.amount, c.origin, true, t);
        EXPECT_NEAR(Area(t), c.area, 0.5f);
        // The rectangle is widened by 0.01 on each side, so that rounding doesn't push points on
        // the edge outside.
        for (Vector2 p : t) EXPECT_TRUE(Rect({c.rect.x - 0.01f, c.rect.y - 0.01f, c.rect.width + 0.02f,
                                               c.rect.height + 0.02f}).Contains(p));
    }
}

// Origin 0 is the middle of the bottom edge. Both directions meet on the vertical line x = 50,
// hence the small tolerance on either side of it.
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
    // The scene is loaded by name, so it has to be registered first. With a constant pixel size on
    // the canvas, one canvas unit is one pixel, and the tests can compare vertex positions with
    // element positions directly.
    UiBatchTest() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world_.LoadFirstScene("Boot");
        Screen::SetSize(400, 400);
        canvas_ = CreateGameObject("Canvas");
        canvas_->AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    // Adds a child to the canvas with anchors and pivot in the lower-left corner. That makes "at"
    // the element's lower-left corner measured from the canvas's own, with y growing upwards: an
    // element at (10, 10) of size (20, 20) ends at (30, 30).
    GameObject* Element(Vector2 at, Vector2 size) {
        GameObject* go = CreateGameObject("E");
        go->transform()->SetParent(canvas_->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return go;
    }
    // Runs the whole path from the current root canvases through the collected items to vertices.
    // Tests call it again after changing an element, so the item list starts empty each time.
    void Build() {
        items_.clear();
        ui::CollectGraphics(EventSystem::Current().RootCanvases(), items_);
        batch_.Build(items_, glyphs_);
    }

    // Declared first and so destroyed last, after the items and the batch made from its objects.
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
    // Each plain image is two triangles of three vertices, so the first image owns vertices 0 to 5
    // and the second 6 to 11.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(batch_.quadCount(), 2);
    EXPECT_EQ(v[0].color, back->color);
    EXPECT_EQ(v[6].color, front->color);
    // The image without a sprite samples the white patch; "circle_small" samples the disc patch.
    for (int i = 0; i < 6; ++i) EXPECT_LE(v[static_cast<std::size_t>(i)].uv.x, 0.01f);
    for (int i = 6; i < 12; ++i) EXPECT_GE(v[static_cast<std::size_t>(i)].uv.x, 0.2f);
    EXPECT_EQ(v[8].position, Vector2(30, 30));  // the far corner of the front image
}

TEST_F(UiBatchTest, FilledImagesShowOnlyTheirShare) {
    auto* bar = Element({0, 0}, {100, 20})->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // Origin 1 fills from the right, so a quarter of the 100 px bar covers x from 75 to 100.
    bar->fillOrigin = 1;
    bar->SetFillAmount(0.25f);
    Build();
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : batch_.vertices()) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 75.0f);
    EXPECT_FLOAT_EQ(maxX, 100.0f);
    bar->SetFillAmount(0.0f);
    Build();
    // An empty fill produces no vertices at all, not a quad of zero width.
    EXPECT_TRUE(batch_.vertices().empty());
}

TEST_F(UiBatchTest, TextsBecomeGlyphQuadsAndFollowTheirText) {
    auto* text = Element({0, 300}, {200, 50})->AddComponent<Text>();
    text->fontSize = 10;
    text->SetText("ab c");
    Build();
    // The space moves the pen but draws no quad: three glyphs of six vertices make 18.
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
    // The joystick is added before the green image, so sibling order alone would put it
    // underneath.
    GameObject* stick = Element({0, 0}, {400, 200});
    stick->AddComponent<Joystick>()->mode = Joystick::Mode::Fixed;
    Element({0, 0}, {50, 50})->AddComponent<Image>()->color = {0, 1, 0, 1};
    Build();
    const auto& v = batch_.vertices();
    // The green image, then base and handle discs (the joystick's own clear image draws nothing).
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, (Color{0, 1, 0, 1}));
    for (std::size_t i = 6; i < 18; ++i) EXPECT_GE(v[i].uv.x, 0.2f);
    // Vertices 0 and 2 of a quad are opposite corners, so their mean is its centre: half of the
    // 400 px wide stick area.
    EXPECT_NEAR((v[6].position.x + v[8].position.x) * 0.5f, 200.0f, 1e-3f);  // the base, centred
}

// The vertices of one colour, as triangles (the batch writes three a triangle, each of one colour
// except the fading edge, whose triangles mix their colours).
std::vector<Vector2> TrianglesOf(const std::vector<UiVertex>& v, Color c) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        // Colours are compared exactly, and all three vertices must match, which leaves out the
        // triangles of the fading edge.
        if (v[i].color == c && v[i + 1].color == c && v[i + 2].color == c)
            for (std::size_t k = 0; k < 3; ++k) out.push_back(v[i + k].position);
    }
    return out;
}

TEST_F(UiBatchTest, ARegisteredSpriteDrawsItsShapeRimAndGlyphTintedByTheImage) {
    // The sprite set is shared by the whole test program. It is cleared at the start as well as at
    // the end, because a failed ASSERT leaves the test before the last line.
    SpriteSet::Clear();
    SpriteDef def;
    def.shape = SpriteShape::Circle;
    def.fill = {1, 0, 0, 1};
    def.rim = {0, 0, 1, 1};
    // Rim width and glyph size are fractions of the icon's size: on this 100 px icon the rim is 10
    // px wide and the glyph 50 px.
    def.rimWidth = 0.1f;
    def.glyph = "雷";
    def.glyphColor = {0, 1, 0, 1};
    def.glyphSize = 0.5f;
    SpriteSet::Register("test_icon", def);
    auto* icon = Element({100, 100}, {100, 100})->AddComponent<Image>();
    icon->sprite = "test_icon";
    // The tint is multiplied into each part's own colour, so the red fill {1, 0, 0, 1} reaches the
    // vertices as {1, 0, 0, 0.5}. The lookups below use these tinted colours.
    icon->color = {1, 1, 1, 0.5f};  // fades the whole icon
    Build();
    const auto& v = batch_.vertices();
    // The whole shape counts as one quad, however many triangles its fill, rim and edge take.
    EXPECT_EQ(batch_.quadCount(), 1);
    EXPECT_EQ(batch_.glyphCount(), 1);
    const Vector2 centre(150, 150);

    const std::vector<Vector2> fill = TrianglesOf(v, {1, 0, 0, 0.5f});
    // The circle is built from straight-edged triangles, so its area only comes close to pi * r *
    // r; the tolerance of 40 is under one percent of about 5027.
    EXPECT_NEAR(Area(fill), kPiForTests * 40 * 40, 40.0f);  // inside the rim: radius 50 - 10
    for (Vector2 p : fill) EXPECT_LE(glm::length(p - centre), 40.01f);
    const std::vector<Vector2> rim = TrianglesOf(v, {0, 0, 1, 0.5f});
    EXPECT_NEAR(Area(rim), kPiForTests * (50 * 50 - 40 * 40), 40.0f);
    for (Vector2 p : rim) {
        EXPECT_GE(glm::length(p - centre), 39.99f);
        EXPECT_LE(glm::length(p - centre), 50.01f);
    }
    // The glyph: one 50-pixel picture centred on the icon, in the glyph's own colour.
    const std::vector<Vector2> glyph = TrianglesOf(v, {0, 1, 0, 0.5f});
    ASSERT_EQ(glyph.size(), 6u);
    EXPECT_NEAR(Area(glyph), 2500.0f, 0.01f);
    for (Vector2 p : glyph) {
        EXPECT_NEAR(std::abs(p.x - centre.x), 25.0f, 1e-3f);
        EXPECT_NEAR(std::abs(p.y - centre.y), 25.0f, 1e-3f);
    }
    // Nothing outside the circle but its one-pixel fading edge.
    for (const UiVertex& u : v) EXPECT_LE(glm::length(u.position - centre), 51.01f);
    SpriteSet::Clear();
}

TEST_F(UiBatchTest, AnUnknownSpriteDrawsAPlainRectangleAndAFilledIconOnlyItsShare) {
    SpriteSet::Clear();
    SpriteSet::Register("test_hex", {.shape = SpriteShape::Hexagon, .glyph = "力"});
    auto* unknown = Element({0, 0}, {40, 40})->AddComponent<Image>();
    unknown->sprite = "test_nothing";
    auto* bar = Element({0, 100}, {100, 20})->AddComponent<Image>();
    bar->sprite = "test_hex";
    bar->type = Image::Type::Filled;
    // A partly filled icon drops its shape and glyph and becomes a plain bar: half of 100 x 20 is
    // 1000, with six vertices and no glyph.
    bar->SetFillAmount(0.5f);
    LogCapture log;
    // Keeps the expected warning out of the test output; it is switched back on right after the
    // builds.
    Debug::echoToStderr = false;
    Build();
    // The second build meets the unknown sprite again, and the counts below show that its warning
    // is logged only once.
    Build();
    Debug::echoToStderr = true;
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"test_nothing\""), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    const auto& v = batch_.vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(batch_.glyphCount(), 0);
    // The unknown sprite still draws its full 40 x 40 rectangle in the image's default white.
    EXPECT_EQ(Area(TrianglesOf(std::vector<UiVertex>(v.begin(), v.begin() + 6), Color::White())), 1600.0f);
    EXPECT_EQ(Area(TrianglesOf(std::vector<UiVertex>(v.begin() + 6, v.end()), Color::White())), 1000.0f);
    SpriteSet::Clear();
}

}  // namespace
