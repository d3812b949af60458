#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

// 0x3000 is the full-width space used in CJK text.
bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Punctuation that must not start a line (it stays with the character before it).
bool NoBreakBefore(char32_t cp) {
    static constexpr char32_t kClosers[] = {U',', U'.', U'!', U'?', U';', U':', U')', U']', U'}', U'%',
                                            0x3001, 0x3002, 0xFF0C, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A,
                                            0xFF09, 0x300D, 0x300F, 0x3011, 0x2026};
    return std::find(std::begin(kClosers), std::end(kClosers), cp) != std::end(kClosers);
}

// A line may end right before chars[i].
bool BreakBefore(const std::vector<TextLayoutScratch::Char>& chars, std::size_t i) {
    if (i == 0 || NoBreakBefore(chars[i].cp)) return false;
    const char32_t prev = chars[i - 1].cp;
    return IsSpace(prev) || IsCjk(prev) || IsCjk(chars[i].cp);
}

}  // namespace

bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i++]);
        if (b < 0x80) {
            out.push_back(b);
            continue;
        }
        // The well-formed sequences of the Unicode standard: the second byte's range is
        // narrowed after E0, ED, F0 and F4 so that no overlong form, surrogate or code
        // point past U+10FFFF decodes. C0, C1 and F5..FF never start one.
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out.push_back(0xFFFD);  // a stray continuation byte or a byte that starts nothing
            continue;
        }
        // A sequence cut short reads as one U+FFFD, and the byte that cut it starts afresh.
        bool whole = true;
        for (int k = 0; k < extra && whole; ++k) {
            const unsigned char c = i < s.size() ? static_cast<unsigned char>(s[i]) : 0;  // 0 never fits
            whole = c >= lo && c <= hi;
            if (whole) {
                cp = (cp << 6) | (c & 0x3F);
                ++i;
            }
            lo = 0x80;
            hi = 0xBF;
        }
        out.push_back(whole ? cp : 0xFFFD);
    }
}

void LayOutText(const std::vector<LayoutRun>& runs, const TextBox& box, TextMetrics& metrics,
                std::vector<LaidGlyph>& out, TextLayoutScratch& scratch) {
    out.clear();
    auto& chars = scratch.chars;
    auto& lines = scratch.lines;
    chars.clear();
    lines.clear();
    if (runs.empty()) return;

    std::u32string& decoded = scratch.decoded;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        decoded.clear();
        DecodeUtf8(runs[r].text, decoded);
        for (char32_t cp : decoded) {
            if (cp == U'\r') continue;
            const float adv = cp == U'\n' ? 0.0f : metrics.Advance(cp, runs[r].pixelSize, runs[r].bold);
            chars.push_back({cp, static_cast<int>(r), adv});
        }
    }

    // Break into lines: [begin, end) is shown; spaces where a line wraps are dropped.
    std::size_t begin = 0;
    // The <= lets a text ending in a line break, or an empty one, still get its last empty line.
    // Running out of text sets next to size + 1, which ends the loop.
    while (begin <= chars.size()) {
        std::size_t i = begin;
        float width = 0.0f;
        std::size_t lastBreak = begin;  // best wrap point found so far (begin: none)
        std::size_t end = chars.size();
        std::size_t next = chars.size() + 1;
        for (; i < chars.size(); ++i) {
            if (chars[i].cp == U'\n') {
                end = i;
                next = i + 1;
                break;
            }
            if (i > begin && BreakBefore(chars, i)) lastBreak = i;
            // The small slack keeps rounding in the sum from wrapping a line that fits exactly.
            const bool fits = width + chars[i].advance <= box.width + 1e-3f;
            // A space never starts a wrap; it may hang over the edge and is trimmed below. The i >
            // begin test puts at least one character on each line, so a box narrower than a glyph
            // cannot stall the loop.
            if (box.wrap && !fits && !IsSpace(chars[i].cp) && i > begin) {
                // With advances of 10 and a width of 30, "ab cd" overflows at c and wraps there,
                // showing "ab". Three CJK characters and a full stop wrap before the third, which
                // moves down with its stop.
                end = lastBreak > begin ? lastBreak : i;
                next = end;
                break;
            }
            width += chars[i].advance;
        }
        // Trailing spaces take no room; the next line does not start with the wrapping space.
        std::size_t shownEnd = end;
        while (shownEnd > begin && IsSpace(chars[shownEnd - 1].cp)) --shownEnd;
        // Equal only after a wrap: a line break sets next to end + 1, so spaces typed after it
        // stay as indentation.
        if (next <= chars.size() && next == end)
            while (next < chars.size() && IsSpace(chars[next].cp)) ++next;
        float w = 0.0f;
        for (std::size_t k = begin; k < shownEnd; ++k) w += chars[k].advance;
        lines.push_back({begin, shownEnd, w});
        begin = next;
    }

    // Each line is as tall as its biggest run; an empty line takes the size of the run it sits in.
    auto lineSize = [&](const TextLayoutScratch::Line& l) {
        int size = 0;
        for (std::size_t k = l.begin; k < l.end; ++k) size = std::max(size, runs[chars[k].run].pixelSize);
        if (size == 0) size = runs[l.begin < chars.size() ? chars[l.begin].run : runs.size() - 1].pixelSize;
        return size;
    };
    float total = 0.0f;
    for (const auto& l : lines) total += metrics.LineSkip(lineSize(l));

    const int a = static_cast<int>(box.alignment);
    // Anchors count row by row, three to a row: 5 gives column 2, row 1, which is right and
    // middle.
    const int column = a % 3, row = a / 3;
    // Text taller than the box is not cut: 140 of lines centred in 100 start at -20 and stick out
    // equally at both ends.
    float top = row == 0 ? 0.0f : row == 1 ? (box.height - total) * 0.5f : box.height - total;
    for (const auto& l : lines) {
        const int size = lineSize(l);
        const float baseline = top + metrics.Ascent(size);
        float x = column == 0 ? 0.0f : column == 1 ? (box.width - l.width) * 0.5f : box.width - l.width;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const auto& c = chars[k];
            const LayoutRun& run = runs[c.run];
            if (!IsSpace(c.cp)) out.push_back({c.cp, x, baseline, run.pixelSize, run.bold, run.color});
            x += c.advance;
        }
        top += metrics.LineSkip(size);
    }
}

}  // namespace engine
