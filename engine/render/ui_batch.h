#pragma once
// Turns the shown UI (images, texts, joysticks) into one triangle list in drawing order,
// every vertex textured from one atlas that also holds a white patch and a disc, so the
// whole UI is a single draw. Pure CPU: glyph pictures and metrics come through GlyphSource.
//
// Sprites: there are no art files. An id registered in the SpriteSet (engine/ui/sprite_set.h)
// draws its shape, rim and glyph in the rectangle, tinted by the image's colour (a filled
// image still shows only its share, as a plain fill); ids starting with "circle" draw a
// disc filling the rectangle; any other id draws a plain rectangle.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class Joystick;

struct UvRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
};

struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 uv;
    Color color;
};

class GlyphSource : public TextMetrics {
public:
    // A glyph's picture at a pixel size, placed from the pen on the baseline: `left`
    // right of the pen, `top` above the baseline, in pixels.
    struct Glyph {
        float left = 0, top = 0, width = 0, height = 0;
        UvRect uv;
    };
    // False when there is nothing to draw (a blank or missing glyph).
    virtual bool GetGlyph(char32_t codepoint, int pixelSize, bool bold, Glyph& out) = 0;
    virtual UvRect WhiteUv() const = 0;
    virtual UvRect DiscUv() const = 0;
    // False: texts are skipped (no font).
    virtual bool HasFont() const = 0;
};

// The triangles of a radial fill of `amount` in [0, 1] over the rectangle, swept from
// `origin` (0 bottom, 1 right, 2 top, 3 left) around its centre; three points a triangle.
void RadialFillTriangles(const Rect& rect, float amount, int origin, bool clockwise, std::vector<Vector2>& out);

// Cuts the triangles from `first` on to the clip rectangle (screen pixels), in place:
// triangles inside stay as they are, those across an edge are cut there (position, uv and
// colour interpolated), those outside go. Done on the CPU so the UI stays one draw.
void ClipTriangles(std::vector<UiVertex>& vertices, std::size_t first, const Rect& clip,
                   std::vector<UiVertex>& scratch);

class UiBatchBuilder {
public:
    // Replaces the batch with the items' triangles; joysticks draw above the last item of
    // the canvas they live in. Items under a mask are clipped to it.
    void Build(const std::vector<ui::GraphicItem>& items, GlyphSource& glyphs);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    int quadCount() const { return quads_; }
    int glyphCount() const { return glyphs_; }

private:
    struct CachedText {
        std::string text;
        Color color;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true, rich = true;
        float width = 0, height = 0, scale = 0;
        std::vector<LaidGlyph> glyphs;
        std::uint64_t usedFrame = 0;
    };

    void AddImage(const ui::GraphicItem& item, const Image& image, GlyphSource& glyphs);
    void AddIcon(const RectGeometry& g, const SpriteDef& icon, Color tint, GlyphSource& glyphs);
    void AddIconGlyph(const RectGeometry& g, const SpriteDef& icon, Color tint, GlyphSource& glyphs);
    // Triangles in local units, all of one flat colour except where a band fades.
    void AddFan(const RectGeometry& g, const std::vector<Vector2>& outline, Color c, Vector2 uv);
    void AddBand(const RectGeometry& g, const std::vector<Vector2>& outer, Color outerColor,
                 const std::vector<Vector2>& inner, Color innerColor, Vector2 uv);
    void AddText(const ui::GraphicItem& item, const Text& text, GlyphSource& glyphs);
    void AddJoystick(const Joystick& joystick, float alpha, GlyphSource& glyphs);
    void AddDisc(Vector2 centre, float radius, Color color, GlyphSource& glyphs);
    // Local points of the item's rectangle, textured by where they sit in it.
    void AddLocalTriangles(const RectGeometry& g, const std::vector<Vector2>& points, const UvRect& uv, Color c);
    void Vertex(Vector2 screen, Vector2 uv, Color c) { vertices_.push_back({screen, uv, c}); }
    const CachedText& LaidOut(const Text& text, float width, float height, float scale, GlyphSource& glyphs);

    std::vector<UiVertex> vertices_;
    std::vector<UiVertex> clipScratch_;
    std::vector<Vector2> points_;
    std::vector<const Joystick*> joysticks_;
    std::unordered_map<const Text*, CachedText> texts_;
    std::vector<LayoutRun> runs_;
    std::vector<Vector2> outline_, inner_, fringe_;
    std::vector<LaidGlyph> iconGlyphs_;
    std::vector<GlyphSource::Glyph> iconPictures_;
    TextLayoutScratch scratch_;
    std::uint64_t frame_ = 0;
    int quads_ = 0;
    int glyphs_ = 0;
};

}  // namespace engine
