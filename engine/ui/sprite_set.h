#pragma once
// The game's named sprites. There are no art files: a sprite is a cheap shape with its own
// fill, an optional rim, and an optional glyph (a short UTF-8 text drawn with the UI font),
// all fitted into the rectangle of the Image that names it. The Image's colour multiplies
// the whole icon: white shows it as authored, alpha fades it.
//
// Process-wide, like the layer names: content registers its set once at start; the UI
// renderer looks ids up every frame. An id never registered draws as a plain rectangle
// (ids starting with "circle" as a disc), and the first look-up of such an id logs one
// warning, once per id.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

enum class SpriteShape { None, Rect, RoundedRect, Circle, Diamond, Hexagon };

// "none", "rect", "roundedRect", "circle", "diamond", "hexagon".
bool SpriteShapeFromName(const std::string& name, SpriteShape& out);
const char* SpriteShapeName(SpriteShape shape);

struct SpriteDef {
    SpriteShape shape = SpriteShape::Rect;
    Color fill = Color::White();
    // Drawn as a band inside the shape's edge; none when rimWidth is 0.
    Color rim = Color::Clear();
    float rimWidth = 0.0f;  // share of the rectangle's shorter side
    float corner = 0.25f;   // a rounded rectangle's corner radius, share of the shorter side
    std::string glyph;      // UTF-8; empty draws no glyph
    Color glyphColor = Color::White();
    float glyphSize = 0.6f;  // the glyph's font size, share of the shorter side

    bool hasRim() const { return rimWidth > 0.0f && rim.a > 0.0f; }
};

class SpriteSet {
public:
    // Adds the sprite, or replaces the one of the same id.
    static void Register(const std::string& id, const SpriteDef& def);
    // Null when the id was never registered; no warning.
    static const SpriteDef* Find(std::string_view id);
    // As Find, but an unregistered id that is not empty and not a "circle…" id logs one
    // warning the first time it is asked for.
    static const SpriteDef* Lookup(std::string_view id);
    static bool IsDisc(std::string_view id) { return id.substr(0, 6) == "circle"; }
    static std::size_t size();
    // Forgets every sprite and every warning given (for tests and a reload).
    static void Clear();
};

}  // namespace engine
