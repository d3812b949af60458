#pragma once
// A UI text: the string, its size, colour, alignment in its rectangle, wrapping, and
// optional rich-text markup (see rich_text.h). Tests read plainText() to see what the
// player reads.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text final : public Graphic {
public:
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wraps at the rectangle's width; otherwise lines run past it.
    bool wrapping = true;
    bool richText = true;
    // Font id; empty uses the game's default font.
    std::string font;

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    // Styled runs of the shown text; one run in the text's own style when richText is off.
    std::vector<TextRun> runs() const;
    // The shown text without markup.
    std::string plainText() const;

private:
    std::string text_;
};

}  // namespace engine
