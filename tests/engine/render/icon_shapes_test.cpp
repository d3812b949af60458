// The sprite shapes' outlines: their areas, their bounds, and insets that keep the point count.
#include "engine/render/icon_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

constexpr float kPi = 3.14159265f;

// Shoelace: positive for a counter-clockwise polygon.
float SignedArea(const std::vector<Vector2>& p) {
    // Sums the cross product of each edge's two end points. The modulo joins the last point back
    // to the first, so the polygon need not repeat its start. The unit square (0,0), (1,0), (1,1),
    // (0,1) sums to 2 and returns 1. The same points in reverse give -1, and an empty list gives
    // 0.
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// One outline to build and the area it must enclose. A positive inset shrinks the shape and a
// negative one grows it, as in DiamondOutward.
struct ShapeCase {
    const char* name;
    SpriteShape shape;
    Rect rect;
    float corner;
    float inset;
    float area;  // the expected area of the outline
    float tolerance;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const float kHex = 1.5f * std::sqrt(3.0f);  // a regular hexagon's area over its corner radius squared
// The areas are worked out by hand. A rounded corner of radius r loses (4 - pi) * r * r over the
// four corners. With an inset of 4, the 100 x 60 box becomes 92 x 52 and its radius 10 becomes 6,
// hence the 36. When the inset passes the radius (5 against 3), the corners are expected to be
// sharp. Curved shapes get wide tolerances because straight segments only approximate an arc.
const ShapeCase kShapes[] = {
    {"Rect", SpriteShape::Rect, {10, 20, 80, 40}, 0, 0, 3200, 0.01f},
    {"RectInset", SpriteShape::Rect, {10, 20, 80, 40}, 0, 5, 70 * 30, 0.01f},
    {"RoundedRect", SpriteShape::RoundedRect, {0, 0, 100, 60}, 10, 0, 6000 - (4 - kPi) * 100, 3.0f},
    {"RoundedRectInset", SpriteShape::RoundedRect, {0, 0, 100, 60}, 10, 4, 92 * 52 - (4 - kPi) * 36, 2.0f},
    {"RoundedRectInsetPastItsCorners", SpriteShape::RoundedRect, {0, 0, 100, 60}, 3, 5, 90 * 50, 0.5f},
    {"CircleInTheShorterSide", SpriteShape::Circle, {0, 0, 200, 100}, 0, 0, kPi * 2500, 25.0f},
    {"CircleInset", SpriteShape::Circle, {0, 0, 100, 100}, 0, 10, kPi * 1600, 16.0f},
    {"HexagonInTheShorterSide", SpriteShape::Hexagon, {0, 0, 100, 140}, 0, 0, kHex * 2500, 0.5f},
    // Every edge moves in by 5: the inner hexagon's corner radius is 50 - 5 / cos 30°.
    {"HexagonInset", SpriteShape::Hexagon, {0, 0, 100, 100}, 0, 5,
     kHex * (50 - 5 / std::cos(kPi / 6)) * (50 - 5 / std::cos(kPi / 6)), 0.5f},
    {"Diamond", SpriteShape::Diamond, {0, 0, 120, 80}, 0, 0, 4800, 0.01f},
    {"DiamondOutward", SpriteShape::Diamond, {0, 0, 100, 100}, 0, -1,
     2 * (50 + std::sqrt(2.0f)) * (50 + std::sqrt(2.0f)), 0.05f},
};

class IconShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(IconShapes, EncloseTheirAreaCounterClockwiseInsideTheRectangle) {
    const ShapeCase& c = GetParam();
    std::vector<Vector2> outline, plain;
    IconShapeOutline(c.shape, c.rect, c.corner, c.inset, outline);
    IconShapeOutline(c.shape, c.rect, c.corner, 0.0f, plain);
    ASSERT_GE(outline.size(), 4u);
    EXPECT_EQ(outline.size(), plain.size());  // a rim pairs the two point by point
    EXPECT_NEAR(SignedArea(outline), c.area, c.tolerance);
    // Outward insets may leave the rectangle. The diamond's edges move out by 1, which pushes its
    // tips out by the square root of 2, about 1.41, just under the 1.5 allowed here. For a zero or
    // positive inset the slack is only the 0.01 for rounding.
    const float grow = std::max(-c.inset, 0.0f) * 1.5f + 0.01f;
    for (Vector2 p : outline) {
        EXPECT_GE(p.x, c.rect.x - grow);
        EXPECT_LE(p.x, c.rect.x + c.rect.width + grow);
        EXPECT_GE(p.y, c.rect.y - grow);
        EXPECT_LE(p.y, c.rect.y + c.rect.height + grow);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, IconShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(IconShapeNone, HasNoOutline) {
    // The list starts with a point in it, so the test also proves that old contents are cleared
    // and not just left unextended.
    std::vector<Vector2> outline{{1, 1}};
    IconShapeOutline(SpriteShape::None, {0, 0, 10, 10}, 0, 0, outline);
    EXPECT_TRUE(outline.empty());
}

}  // namespace
