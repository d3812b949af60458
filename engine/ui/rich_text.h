#pragma once
// Rich-text markup of UI texts, split into runs of equal style:
//   <color=name> or <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>
//   <b> ... </b>, <i> ... </i>, <size=N> ... </size>
// Tags nest; a closing tag ends the latest open tag of its kind. A tag left open runs to
// the end of the text. Anything that is not a well-formed known tag (an unknown name, a
// colour that does not parse, a closing tag with nothing open) stays in the text as written.
// Tag and colour names are case-insensitive.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct TextRun {
    std::string text;
    // The tag's colour, or the text's own colour outside colour tags. A tag colour's alpha
    // is multiplied by the text colour's alpha, so fading the text fades every run.
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // the text's own font size outside size tags
    bool operator==(const TextRun&) const = default;
};

// Runs in order; adjacent runs of the same style are merged and empty ones dropped.
std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor = Color::White(), int baseSize = 0);
// The text without its recognised tags.
std::string StripRichText(std::string_view markup);
// A colour name (red, yellow, ...) or #RRGGBB / #RRGGBBAA.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace engine
