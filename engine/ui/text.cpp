/*
 * Turns the stored string into styled runs or plain text, parsing markup afresh on each call when
 * richText is on.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::SetText(std::string value) { text_ = std::move(value); }

std::vector<TextRun> Text::runs() const {
    if (richText) return ParseRichText(text_, color, fontSize);
    if (text_.empty()) return {};
    TextRun run;
    run.text = text_;
    run.color = color;
    run.size = fontSize;
    return {run};
}

std::string Text::plainText() const { return richText ? StripRichText(text_) : text_; }

}  // namespace engine
