#pragma once
// Lays styled text out in a box: lines broken at spaces, or between any two CJK
// characters (Chinese has no spaces), or inside a word too long for a line; each line
// aligned left, centre or right and the block top, middle or bottom. Pure CPU, no
// font library: the font's numbers come through TextMetrics, so tests use a fake.
// Units are pixels; x grows right, y grows down from the box's top edge.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/text.h"

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t codepoint, int pixelSize, bool bold) = 0;
    // Baseline below the line's top, and the distance from one line's top to the next.
    virtual float Ascent(int pixelSize) = 0;
    virtual float LineSkip(int pixelSize) = 0;
};

struct LayoutRun {
    std::string_view text;  // UTF-8
    Color color;
    int pixelSize = 16;
    bool bold = false;
};

struct LaidGlyph {
    char32_t codepoint = 0;
    float x = 0;         // pen position on the baseline
    float baseline = 0;  // below the box's top edge
    int pixelSize = 16;
    bool bold = false;
    Color color;
};

struct TextBox {
    float width = 0;
    float height = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

// Reuses `out` (cleared first); spaces and line breaks make no glyphs. `scratch` keeps
// its capacity between calls so steady frames allocate nothing.
struct TextLayoutScratch {
    struct Char {
        char32_t cp;
        int run;
        float advance;
    };
    std::vector<Char> chars;
    struct Line {
        std::size_t begin, end;  // chars shown on the line
        float width;
    };
    std::vector<Line> lines;
    std::u32string decoded;
};
void LayOutText(const std::vector<LayoutRun>& runs, const TextBox& box, TextMetrics& metrics,
                std::vector<LaidGlyph>& out, TextLayoutScratch& scratch);

// Appends the code points of UTF-8 text, strictly: overlong forms, surrogates, code points
// past U+10FFFF, cut-short sequences and stray continuation bytes read as U+FFFD (one for
// each stray byte or for each ill-formed sequence's longest valid start).
void DecodeUtf8(std::string_view text, std::u32string& out);
// Ideographs, kana, hangul and full-width forms: a line may break on either side.
bool IsCjk(char32_t cp);

}  // namespace engine
