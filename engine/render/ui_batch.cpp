/*
 * Turns a frame's list of UI graphics into one stream of coloured, textured triangles in drawing
 * order. Build sends each item to AddImage or AddText, clips just the triangles that item added,
 * and holds joysticks back until their canvas is done. Shapes are worked out in the graphic's
 * local units (y up) and mapped by ToScreen, while text is laid out in pixels (y down) and mapped
 * at the end. Solid shapes sample the glyph source's white patch, so they share the stream with
 * text. Text layouts are cached between frames and dropped once a frame does not use them.
 */
#include "engine/render/ui_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/joystick.h"
#include "engine/render/icon_shapes.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

// f runs from 0 to 1 on each axis across the picture.
Vector2 LerpUv(const UvRect& uv, Vector2 f) { return uv.min + (uv.max - uv.min) * f; }

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

}  // namespace

// Appends triangles from the rectangle's centre covering `amount` of a full turn. Origins 0 to 3
// start at the bottom, right, top and left. Nothing is added for a zero amount or a rectangle
// without area.
void RadialFillTriangles(const Rect& rect, float amount, int origin, bool clockwise, std::vector<Vector2>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const Vector2 c = rect.center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    const float start = (static_cast<float>(origin & 3) - 1.0f) * 0.5f * kPi;  // 0 bottom: -90 degrees
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;
    auto boundary = [&](float s) {
        const float a = start + dir * s;
        const float dx = std::cos(a), dy = std::sin(a);
        // Distance along the ray to the vertical sides, and next to the horizontal ones; the
        // nearer is where it leaves the rectangle. A ray parallel to a pair of sides gets a huge
        // distance instead of a division by zero.
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2(c.x + dx * t, c.y + dy * t);
    };
    // The sweep bends at every corner it passes: split there so each triangle has one straight outer edge.
    float stops[6];
    // Room for the start, up to four corners and the end.
    int n = 0;
    stops[n++] = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float corner = std::atan2((k & 2) ? hh : -hh, (k & 1) ? hw : -hw);
        // How far the sweep has turned on reaching this corner, wrapped into one turn. On a square
        // filled clockwise by half from the bottom, the left corners come at 45 and 135 degrees
        // and are kept; the right ones, at 225 and 315, lie past the 180 degree sweep.
        float s = std::fmod((corner - start) * dir, 2.0f * kPi);
        if (s < 0.0f) s += 2.0f * kPi;
        if (s > 0.0f && s < sweep) stops[n++] = s;
    }
    for (int i = 2; i < n; ++i)  // at most four corners: insertion sort
        for (int j = i; j > 1 && stops[j - 1] > stops[j]; --j) std::swap(stops[j - 1], stops[j]);
    // Goes in after the sort, since the corners kept are all smaller than the sweep.
    stops[n++] = sweep;
    for (int i = 0; i + 1 < n; ++i) {
        out.push_back(c);
        out.push_back(boundary(stops[i]));
        out.push_back(boundary(stops[i + 1]));
    }
}

// Items must come grouped by canvas, in drawing order: a change of canvas is what releases the
// joysticks gathered so far.
void UiBatchBuilder::Build(const std::vector<ui::GraphicItem>& items, GlyphSource& glyphs) {
    ++frame_;
    vertices_.clear();
    joysticks_.clear();
    quads_ = 0;
    glyphs_ = 0;
    float joystickAlpha = 1.0f;
    // Joysticks go on top of the other graphics of their canvas but below the next canvas. They
    // are added after the per-item clipping, so an item's clip rectangle does not cut them.
    auto flushJoysticks = [&] {
        for (const Joystick* j : joysticks_) AddJoystick(*j, joystickAlpha, glyphs);
        joysticks_.clear();
    };
    const Canvas* canvas = nullptr;
    for (const ui::GraphicItem& item : items) {
        if (item.canvas != canvas) {
            flushJoysticks();
            canvas = item.canvas;
        }
        // Marks where this item's triangles begin, so clipping leaves earlier items alone.
        const std::size_t first = vertices_.size();
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(item, *image, glyphs);
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            AddText(item, *text, glyphs);
        }
        if (item.clipped) ClipTriangles(vertices_, first, item.clip, clipScratch_);
        // A joystick is found through a graphic on its own object; the search keeps it from being
        // drawn twice when several graphics share that object.
        if (const auto* j = item.graphic->gameObject()->GetComponent<Joystick>();
            j && j->isActiveAndEnabled() && std::find(joysticks_.begin(), joysticks_.end(), j) == joysticks_.end()) {
            joysticks_.push_back(j);
            joystickAlpha = item.group.alpha;
        }
    }
    flushJoysticks();
    // Texts not drawn this frame let go of their layouts.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // The Text pointer serves only as a key here and is not followed, so an entry whose Text
        // is gone can still be erased.
        it = it->second.usedFrame == frame_ ? std::next(it) : texts_.erase(it);
    }
}

namespace {

// Blends position, uv and colour alike, so a cut edge shows the same picture and shade as before
// the cut.
UiVertex Between(const UiVertex& a, const UiVertex& b, float t) {
    UiVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.color = Color{a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                    a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
    return v;
}

// Keeps the part of the polygon on the inside of one edge: inside(v) >= 0.
template <class Side>
void ClipAgainst(const std::vector<UiVertex>& in, std::vector<UiVertex>& out, Side side) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % in.size()];
        const float da = side(a.position), db = side(b.position);
        if (da >= 0.0f) out.push_back(a);
        // The edge crosses the border here. The signed distances differ in sign, so the divisor is
        // not zero: 3 inside and 1 outside give t = 3 / 4.
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(Between(a, b, da / (da - db)));
    }
}

}  // namespace

// Clips the triangles from `first` to the end against an upright rectangle; `first` must be the
// start of a triangle. Results gather in scratch because one triangle can grow to seven corners,
// so five triangles, and writing in place would overrun those not yet read.
void ClipTriangles(std::vector<UiVertex>& vertices, std::size_t first, const Rect& clip,
                   std::vector<UiVertex>& scratch) {
    const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
    scratch.clear();
    std::vector<UiVertex> poly, next;
    for (std::size_t i = first; i + 2 < vertices.size(); i += 3) {
        const UiVertex* t = &vertices[i];
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            const Vector2 p = t[k].position;
            inside = inside && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
        }
        // Wholly inside triangles are copied as they are, skipping the four cuts.
        if (inside) {
            scratch.insert(scratch.end(), t, t + 3);
            continue;
        }
        poly.assign(t, t + 3);
        // Each pass cuts against one side and swaps the two buffers' roles; after four passes the
        // result is back in poly, and it is empty if the triangle lay outside.
        ClipAgainst(poly, next, [x0](Vector2 p) { return p.x - x0; });
        ClipAgainst(next, poly, [x1](Vector2 p) { return x1 - p.x; });
        ClipAgainst(poly, next, [y0](Vector2 p) { return p.y - y0; });
        ClipAgainst(next, poly, [y1](Vector2 p) { return y1 - p.y; });
        // Cutting a triangle by straight sides leaves a convex polygon, so a fan from its first
        // corner fills it.
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
            scratch.push_back(poly[0]);
            scratch.push_back(poly[k]);
            scratch.push_back(poly[k + 1]);
        }
    }
    vertices.resize(first);
    vertices.insert(vertices.end(), scratch.begin(), scratch.end());
}

// Takes each uv from the point's place in the whole rectangle, so a partly filled image shows part
// of its picture instead of squeezing all of it in. In a rectangle 200 wide starting at -100, x =
// 0 maps to the middle. The floor on width and height avoids dividing by zero.
void UiBatchBuilder::AddLocalTriangles(const RectGeometry& g, const std::vector<Vector2>& points, const UvRect& uv,
                                       Color c) {
    const Rect& r = g.rect;
    for (Vector2 p : points) {
        const Vector2 f((p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f));
        Vertex(g.ToScreen(p), LerpUv(uv, f), c);
    }
}

// Simple images whose sprite is a known icon are drawn as shapes; the rest become textured
// triangles, cut down first if the image is a filled one.
void UiBatchBuilder::AddImage(const ui::GraphicItem& item, const Image& image, GlyphSource& glyphs) {
    const Color color = Faded(image.color, item.group.alpha);
    if (color.a <= 0.0f) return;
    if (image.type == Image::Type::Simple) {
        if (const SpriteDef* icon = SpriteSet::Lookup(image.sprite)) {
            AddIcon(item.geometry, *icon, color, glyphs);
            ++quads_;
            return;
        }
    }
    const bool disc = SpriteSet::IsDisc(image.sprite);
    const UvRect uv = disc ? glyphs.DiscUv() : glyphs.WhiteUv();
    const Rect& r = item.geometry.rect;
    points_.clear();
    Rect shown = r;
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        RadialFillTriangles(r, image.fillAmount(), image.fillOrigin, image.fillClockwise, points_);
    } else {
        if (image.type == Image::Type::Filled) {
            const float amount = image.fillAmount();
            if (amount <= 0.0f) return;
            if (image.fillMethod == Image::FillMethod::Horizontal) {
                shown.width = r.width * amount;
                // Origin 1 keeps the far side fixed: a quarter of a bar from 0 to 200 is 50 wide
                // and starts at 150. The vertical case does the same with the top.
                if (image.fillOrigin == 1) shown.x = r.x + r.width - shown.width;
            } else {
                shown.height = r.height * amount;
                if (image.fillOrigin == 1) shown.y = r.y + r.height - shown.height;
            }
        }
        const Vector2 a = shown.min(), b = shown.max();
        for (Vector2 p : {a, Vector2(b.x, a.y), b, a, b, Vector2(a.x, b.y)}) points_.push_back(p);
    }
    // A radial fill of zero adds no points; leaving here keeps it out of the quad count.
    if (points_.empty()) return;
    AddLocalTriangles(item.geometry, points_, uv, color);
    ++quads_;
}

// Fills an outline with triangles around the average of its points. Every stretch of the outline
// must be in plain view of that average, as in a convex shape, or triangles would overlap or spill
// outside.
void UiBatchBuilder::AddFan(const RectGeometry& g, const std::vector<Vector2>& outline, Color c, Vector2 uv) {
    if (outline.size() < 3 || c.a <= 0.0f) return;
    Vector2 centre(0.0f);
    for (Vector2 p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    const Vector2 mid = g.ToScreen(centre);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vertex(mid, uv, c);
        Vertex(g.ToScreen(outline[i]), uv, c);
        Vertex(g.ToScreen(outline[(i + 1) % outline.size()]), uv, c);
    }
}

// Fills the strip between two closed outlines, blending from one colour to the other. Points are
// paired by index, so outlines of different length are refused. "Inner" may also be the larger
// loop, as it is for the fade around an icon.
void UiBatchBuilder::AddBand(const RectGeometry& g, const std::vector<Vector2>& outer, Color outerColor,
                             const std::vector<Vector2>& inner, Color innerColor, Vector2 uv) {
    if (outer.size() < 3 || outer.size() != inner.size()) return;
    if (outerColor.a <= 0.0f && innerColor.a <= 0.0f) return;
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        const Vector2 a = g.ToScreen(outer[i]), b = g.ToScreen(outer[j]);
        const Vector2 d = g.ToScreen(inner[j]), e = g.ToScreen(inner[i]);
        Vertex(a, uv, outerColor);
        Vertex(b, uv, outerColor);
        Vertex(d, uv, innerColor);
        Vertex(a, uv, outerColor);
        Vertex(d, uv, innerColor);
        Vertex(e, uv, innerColor);
    }
}

// Draws in layers: rim, fill, soft edge, then the glyph on top. Corner and rim sizes are fractions
// of the shorter side, so an icon looks alike at any size.
void UiBatchBuilder::AddIcon(const RectGeometry& g, const SpriteDef& icon, Color tint, GlyphSource& glyphs) {
    const Rect& r = g.rect;
    const float side = std::min(r.width, r.height);
    const float scale = g.ScaleX();
    // Written as negated comparisons so that a NaN is turned away too; scale is a divisor further
    // down.
    if (!(side > 0.0f) || !(scale > 1e-6f)) return;
    const UvRect white = glyphs.WhiteUv();
    // The middle of the white patch, away from its edges, where texture filtering could mix in
    // neighbouring pixels.
    const Vector2 uv = (white.min + white.max) * 0.5f;
    const float corner = icon.corner * side;
    // Half the side at most: a rim any wider would pass the middle.
    const float rim = icon.hasRim() ? std::min(icon.rimWidth * side, side * 0.5f) : 0.0f;
    const Color fill = Tinted(icon.fill, tint);
    const Color edge = rim > 0.0f ? Tinted(icon.rim, tint) : fill;
    IconShapeOutline(icon.shape, r, corner, 0.0f, outline_);
    if (!outline_.empty()) {
        if (rim > 0.0f) {
            IconShapeOutline(icon.shape, r, corner, rim, inner_);
            AddBand(g, outline_, edge, inner_, edge, uv);
            AddFan(g, inner_, fill, uv);
        } else {
            AddFan(g, outline_, fill, uv);
        }
        // A one-pixel fade outside the edge keeps the polygons from looking jagged.
        IconShapeOutline(icon.shape, r, corner, -1.0f / scale, fringe_);
        // The fade starts in the colour it touches, the rim's or the fill's, and ends at zero
        // alpha. The outset is one pixel in local units: at scale 2 that is half a unit.
        AddBand(g, outline_, edge, fringe_, Faded(edge, 0.0f), uv);
    }
    AddIconGlyph(g, icon, tint, glyphs);
}

void UiBatchBuilder::AddIconGlyph(const RectGeometry& g, const SpriteDef& icon, Color tint, GlyphSource& glyphs) {
    if (icon.glyph.empty() || !glyphs.HasFont()) return;
    const Color color = Tinted(icon.glyphColor, tint);
    if (color.a <= 0.0f) return;
    const Rect& r = g.rect;
    const float scale = g.ScaleX();
    // The size is in screen pixels: glyphSize 0.5 in a 64 x 48 image at scale 2 gives 48. The
    // floor of 1 keeps tiny icons from asking for size 0.
    const int px = std::max(1, static_cast<int>(std::lround(icon.glyphSize * std::min(r.width, r.height) * scale)));
    runs_.clear();
    runs_.push_back({icon.glyph, color, px, false});
    // The huge box without wrapping leaves the symbol unbroken; its position is corrected from the
    // measured bounds below.
    LayOutText(runs_, {1e6f, 1e6f, TextAnchor::UpperLeft, false}, glyphs, iconGlyphs_, scratch_);
    // Centred by the pictures drawn, not the line box, so a symbol sits in the middle of its shape.
    iconPictures_.clear();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const LaidGlyph& lg : iconGlyphs_) {
        GlyphSource::Glyph gl;
        // A glyph without a picture gets zero size, which the bounds and the drawing loop below
        // both skip.
        if (!glyphs.GetGlyph(lg.codepoint, lg.pixelSize, lg.bold, gl)) gl.width = gl.height = 0;
        gl.left += lg.x;
        gl.top = lg.baseline - gl.top;  // now the picture's top, down from the layout's top
        iconPictures_.push_back(gl);
        if (gl.width <= 0.0f || gl.height <= 0.0f) continue;
        x0 = std::min(x0, gl.left);
        x1 = std::max(x1, gl.left + gl.width);
        y0 = std::min(y0, gl.top);
        y1 = std::max(y1, gl.top + gl.height);
    }
    // No picture had any size, so the bounds are still inside out and there is nothing to centre.
    if (x1 < x0) return;
    const Vector2 centre = r.center();
    // The middle of the drawn bounds is moved onto the image's centre. With pictures spanning x 10
    // to 30 and scale 2, the right edge lands (30 - 20) / 2 = 5 units right of centre.
    const float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
    // Layout pixels (y down) to the image's local units (y up).
    auto at = [&](float x, float y) { return g.ToScreen({centre.x + (x - mx) / scale, centre.y - (y - my) / scale}); };
    for (const GlyphSource::Glyph& gl : iconPictures_) {
        if (gl.width <= 0.0f || gl.height <= 0.0f) continue;
        const float gx0 = gl.left, gx1 = gl.left + gl.width, gy0 = gl.top, gy1 = gl.top + gl.height;
        const Vector2 p00 = at(gx0, gy0), p10 = at(gx1, gy0), p11 = at(gx1, gy1), p01 = at(gx0, gy1);
        const UvRect& uv = gl.uv;  // uv.min is the picture's top-left
        Vertex(p00, uv.min, color);
        Vertex(p10, {uv.max.x, uv.min.y}, color);
        Vertex(p11, uv.max, color);
        Vertex(p00, uv.min, color);
        Vertex(p11, uv.max, color);
        Vertex(p01, {uv.min.x, uv.max.y}, color);
        ++glyphs_;
    }
}

// Gives the text's glyphs in layout pixels, laying them out again only when a compared input has
// changed. Group alpha and screen position are not among these, since AddText applies them while
// drawing; a fading or moving label therefore reuses its layout.
const UiBatchBuilder::CachedText& UiBatchBuilder::LaidOut(const Text& text, float width, float height, float scale,
                                                          GlyphSource& glyphs) {
    CachedText& c = texts_[&text];
    // Set before the early return, so that a reused layout also survives the clean-up at the end
    // of Build.
    c.usedFrame = frame_;
    if (c.scale == scale && c.width == width && c.height == height && c.fontSize == text.fontSize &&
        c.color == text.color && c.alignment == text.alignment && c.wrap == text.wrapping &&
        c.rich == text.richText && c.text == text.text())
        return c;
    c.text = text.text();
    c.color = text.color;
    c.fontSize = text.fontSize;
    c.alignment = text.alignment;
    c.wrap = text.wrapping;
    c.rich = text.richText;
    c.width = width;
    c.height = height;
    c.scale = scale;
    // runs_ holds views of text, so this list has to live until LayOutText returns.
    const std::vector<TextRun> runs = text.runs();
    runs_.clear();
    for (const TextRun& r : runs) {
        // Rounded to whole pixels: size 14 at scale 1.5 becomes 21. The box is scaled by the same
        // factor, so lines wrap in pixels as well.
        const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.size) * scale)));
        runs_.push_back({r.text, r.color, px, r.bold});
    }
    LayOutText(runs_, {width * scale, height * scale, text.alignment, text.wrapping}, glyphs, c.glyphs, scratch_);
    return c;
}

void UiBatchBuilder::AddText(const ui::GraphicItem& item, const Text& text, GlyphSource& glyphs) {
    if (!glyphs.HasFont() || text.text().empty() || item.group.alpha <= 0.0f) return;
    const RectGeometry& g = item.geometry;
    const float scale = g.ScaleX();
    if (!(scale > 1e-6f)) return;
    const CachedText& laid = LaidOut(text, g.rect.width, g.rect.height, scale, glyphs);
    // Layout pixels (x right, y down from the top edge) to screen: an affine map.
    const Vector2 origin = g.ToScreen({g.rect.x, g.rect.y + g.rect.height});
    // The screen step for one layout pixel to the right, with ay the step for one down. Applying
    // the two steps per corner carries any rotation of the text along without a ToScreen call for
    // each.
    const Vector2 ax = g.ToScreen({g.rect.x + 1.0f / scale, g.rect.y + g.rect.height}) - origin;
    const Vector2 ay = g.ToScreen({g.rect.x, g.rect.y + g.rect.height - 1.0f / scale}) - origin;
    auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
    GlyphSource::Glyph gl;
    for (const LaidGlyph& lg : laid.glyphs) {
        // A glyph that cannot be had is left out; the others keep their places, since the layout
        // has already set them.
        if (!glyphs.GetGlyph(lg.codepoint, lg.pixelSize, lg.bold, gl)) continue;
        const Color c = Faded(lg.color, item.group.alpha);
        const float x0 = lg.x + gl.left, x1 = x0 + gl.width;
        // gl.top counts up from the baseline while y grows down: baseline 20 and top 15 put the
        // picture's upper edge at 5.
        const float y0 = lg.baseline - gl.top, y1 = y0 + gl.height;
        const Vector2 p00 = at(x0, y0), p10 = at(x1, y0), p11 = at(x1, y1), p01 = at(x0, y1);
        const UvRect& uv = gl.uv;  // uv.min is the picture's top-left
        Vertex(p00, uv.min, c);
        Vertex(p10, {uv.max.x, uv.min.y}, c);
        Vertex(p11, uv.max, c);
        Vertex(p00, uv.min, c);
        Vertex(p11, uv.max, c);
        Vertex(p01, {uv.min.x, uv.max.y}, c);
        ++glyphs_;
    }
}

// Centre and radius are used as screen coordinates, with no ToScreen in between.
void UiBatchBuilder::AddDisc(Vector2 centre, float radius, Color color, GlyphSource& glyphs) {
    if (radius <= 0.0f || color.a <= 0.0f) return;
    const UvRect uv = glyphs.DiscUv();
    const Vector2 a = centre - Vector2(radius), b = centre + Vector2(radius);
    Vertex(a, uv.min, color);
    Vertex({b.x, a.y}, {uv.max.x, uv.min.y}, color);
    Vertex(b, uv.max, color);
    Vertex(a, uv.min, color);
    Vertex(b, uv.max, color);
    Vertex({a.x, b.y}, {uv.min.x, uv.max.y}, color);
    ++quads_;
}

void UiBatchBuilder::AddJoystick(const Joystick& joystick, float alpha, GlyphSource& glyphs) {
    const Joystick::Visual v = joystick.visual();
    if (!v.shown) return;
    // The base goes in first so that the more opaque handle lies over it. At a group alpha of 0.5
    // the two come out at 0.11 and 0.275.
    AddDisc(v.baseCenter, v.baseRadius, {1.0f, 1.0f, 1.0f, 0.22f * alpha}, glyphs);
    AddDisc(v.handleCenter, v.handleRadius, {1.0f, 1.0f, 1.0f, 0.55f * alpha}, glyphs);
}

}  // namespace engine
