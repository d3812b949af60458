// Rich-text markup of UI texts, which remote values and translations can carry.
#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view markup = fuzz::TextOf(data, size);
    (void)engine::ParseRichText(markup, engine::Color::White(), 24);
    (void)engine::StripRichText(markup);
    engine::Color color;
    (void)engine::ParseRichTextColor(markup, color);
    return 0;
}
