/*
 * Turns a sprite shape, a rectangle and an inset into a list of polygon points. Straight-edged
 * shapes compute their corners directly, while round parts are sampled by Arc. Sizes are clamped
 * at zero, so a large inset collapses a shape instead of turning it inside out, and the point
 * count stays the same.
 */
#include "engine/render/icon_shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;

// Appends segments + 1 points, both ends included; `segments` must not be zero. A zero radius
// repeats the centre, which keeps the count.
void Arc(Vector2 centre, float radius, float from, float to, int segments, std::vector<Vector2>& out) {
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
}

}  // namespace

void IconShapeOutline(SpriteShape shape, const Rect& rect, float cornerRadius, float inset, std::vector<Vector2>& out) {
    out.clear();
    const Vector2 c = rect.center();
    const float hw = std::max(rect.width * 0.5f - inset, 0.0f);
    const float hh = std::max(rect.height * 0.5f - inset, 0.0f);
    const float half = std::min(rect.width, rect.height) * 0.5f;
    switch (shape) {
        case SpriteShape::None:
            return;
        case SpriteShape::Rect:
            out = {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
            return;
        case SpriteShape::RoundedRect: {
            // The corner centres stay put, so the inset outline is the same shape with a smaller radius.
            const float r0 = std::clamp(cornerRadius, 0.0f, half);
            const float cx = rect.width * 0.5f - r0, cy = rect.height * 0.5f - r0;
            const float r = std::max(r0 - inset, 0.0f);
            Arc({c.x + cx, c.y - cy}, r, -0.5f * kPi, 0.0f, kCornerSegments, out);
            Arc({c.x + cx, c.y + cy}, r, 0.0f, 0.5f * kPi, kCornerSegments, out);
            Arc({c.x - cx, c.y + cy}, r, 0.5f * kPi, kPi, kCornerSegments, out);
            Arc({c.x - cx, c.y - cy}, r, kPi, 1.5f * kPi, kCornerSegments, out);
            // With width 100, radius 10 and inset 15, the arcs collapse to points 40 from the
            // centre, but the edge belongs at 35; clamping pulls them in without dropping any.
            if (r0 - inset < 0.0f) {  // inset past the corners' centres: plain rectangle points
                for (Vector2& p : out) {
                    p.x = c.x + std::clamp(p.x - c.x, -hw, hw);
                    p.y = c.y + std::clamp(p.y - c.y, -hh, hh);
                }
            }
            return;
        }
        case SpriteShape::Circle:
            // Stops one step short of the full turn, at 47/48, so the 48 points hold no duplicate
            // of the first.
            Arc(c, std::max(half - inset, 0.0f), 0.0f, 2.0f * kPi * (1.0f - 1.0f / kCircleSegments),
                kCircleSegments - 1, out);
            return;
        case SpriteShape::Hexagon: {
            // Pointy top; moving each edge in by `inset` shrinks the corner radius by inset / cos 30°.
            const float r = std::max(half - inset / std::cos(kPi / 6.0f), 0.0f);
            for (int k = 0; k < 6; ++k) {
                const float a = 0.5f * kPi + static_cast<float>(k) * kPi / 3.0f;
                out.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
            }
            return;
        }
        case SpriteShape::Diamond: {
            const float a = rect.width * 0.5f, b = rect.height * 0.5f;
            const float edge = std::sqrt(a * a + b * b);
            // Moving a slanted edge in by `inset` shortens each half-diagonal by more than that.
            // For a = 30, b = 40 the edge is 50, and an inset of 6 takes 7.5 off a and 10 off b,
            // keeping the proportions. The zero checks avoid dividing by a flat side.
            const float da = b > 0.0f ? std::max(a - inset * edge / b, 0.0f) : 0.0f;
            const float db = a > 0.0f ? std::max(b - inset * edge / a, 0.0f) : 0.0f;
            out = {{c.x, c.y - db}, {c.x + da, c.y}, {c.x, c.y + db}, {c.x - da, c.y}};
            return;
        }
    }
}

}  // namespace engine
