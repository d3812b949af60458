/*
 * Splits marked-up text into runs of equal style. ParseRichText builds a Parser, whose Run hands
 * each bracketed piece to ReadTag; a tag that Apply accepts changes the list of open tags and so
 * the current style, while other characters go through Append as plain text. StripRichText joins
 * the text of those same runs, so both functions agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <optional>

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    unsigned rgba;
};

// The tag names our rich text knows.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},   {"blue", 0x0000ffff},     {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},  {"green", 0x008000ff},
    {"grey", 0x808080ff},      {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},   {"maroon", 0x800000ff},  {"navy", 0x000080ff},     {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff},  {"red", 0xff0000ff},      {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},      {"white", 0xffffffff},   {"yellow", 0xffff00ff},
};

// The bytes run red, green, blue, alpha from the highest down: 0xffa500ff gives 1.0, about 0.647,
// 0.0 and 1.0.
Color FromRgba(unsigned v) {
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

// tolower needs a value that fits an unsigned char, and a UTF-8 byte may be negative as a plain
// char, hence the casts.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes off one pair of matching quotes. The length check keeps a lone quote character from
// serving as both ends.
std::string_view Unquote(std::string_view v) {
    const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    return quoted ? v.substr(1, v.size() - 2) : v;
}

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
};

// Reads the tag between '<' and '>' (exclusive); nothing when it is not a known, well-formed tag.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag{};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body, value;
    const std::size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
    }
    // Kept apart from an empty value, so that "b=" is rejected where "b" is accepted.
    const bool hasValue = eq != std::string_view::npos;
    if (EqualsIgnoreCase(name, "b")) {
        tag.kind = TagKind::Bold;
        return hasValue ? std::nullopt : std::optional<Tag>(tag);
    }
    if (EqualsIgnoreCase(name, "i")) {
        tag.kind = TagKind::Italic;
        return hasValue ? std::nullopt : std::optional<Tag>(tag);
    }
    if (EqualsIgnoreCase(name, "color")) {
        tag.kind = TagKind::Color;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        if (!hasValue || !ParseRichTextColor(value, tag.color)) return std::nullopt;
        return tag;
    }
    if (EqualsIgnoreCase(name, "size")) {
        tag.kind = TagKind::Size;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        // At most six digits keep n within 999999, so the loop cannot overflow a 32-bit int; "40"
        // goes 4, then 4 * 10 + 0.
        if (!hasValue || value.empty() || value.size() > 6) return std::nullopt;
        int n = 0;
        for (char c : value) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n <= 0) return std::nullopt;
        tag.size = n;
        return tag;
    }
    return std::nullopt;
}

class Parser {
public:
    Parser(Color base, int baseSize) : base_(base), baseSize_(baseSize) { style_ = Style(); }

    void Run(std::string_view s) {
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                const std::size_t close = s.find('>', i + 1);
                if (close != std::string_view::npos) {
                    std::string_view body = s.substr(i + 1, close - i - 1);
                    // A '<' inside means this one was a literal: the tag starts at the later '<'.
                    if (body.find('<') == std::string_view::npos) {
                        // When the tag is unknown or closes nothing, only the '<' is appended
                        // below and scanning resumes at the character after it.
                        if (auto tag = ReadTag(body); tag && Apply(*tag)) {
                            i = close + 1;
                            continue;
                        }
                    }
                }
            }
            Append(s[i]);
            ++i;
        }
    }

    std::vector<TextRun> runs;

private:
    bool Apply(const Tag& tag) {
        if (!tag.closing) {
            open_.push_back(tag);
            style_ = Style();
            return true;
        }
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->kind == tag.kind) {
                // A reverse iterator's base() is one past its element, so the next one's base() is
                // the element itself. Tags opened later stay: with bold then italic open, closing
                // bold leaves italic in force.
                open_.erase(std::next(it).base());
                style_ = Style();
                return true;
            }
        }
        return false;  // nothing to close: keep it as text
    }

    TextRun Style() const {
        TextRun r;
        r.color = base_;
        r.size = baseSize_;
        // Tags are applied oldest first, so the innermost colour and size win, while bold and
        // italic only ever switch on.
        for (const Tag& t : open_) {
            switch (t.kind) {
                case TagKind::Color:
                    r.color = t.color;
                    // The alpha of outer colour tags does not count: a tag alpha of 0.5 over a
                    // base alpha of 0.5 gives 0.25 at any depth.
                    r.color.a *= base_.a;
                    break;
                case TagKind::Bold: r.bold = true; break;
                case TagKind::Italic: r.italic = true; break;
                case TagKind::Size: r.size = t.size; break;
            }
        }
        return r;
    }

    void Append(char c) {
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == style_.color && last.bold == style_.bold && last.italic == style_.italic &&
                last.size == style_.size) {
                last.text.push_back(c);
                return;
            }
        }
        // The text of style_ is empty, so the copy starts a fresh run and gets its first character
        // at once.
        runs.push_back(style_);
        runs.back().text.push_back(c);
    }

    Color base_;
    int baseSize_;
    std::vector<Tag> open_;
    TextRun style_;  // the style of the text that follows, for the tags open now
};

}  // namespace

// Writes out only on success; on false the caller's colour stays as it was.
bool ParseRichTextColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        unsigned v = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return false;
            v = (v << 4) | static_cast<unsigned>(d);
        }
        // Without alpha digits the colour is opaque: #ff8000 reads as 0xff8000 and becomes
        // 0xff8000ff.
        if (hex.size() == 6) v = (v << 8) | 0xffu;
        out = FromRgba(v);
        return true;
    }
    for (const NamedColor& n : kNamedColors) {
        if (EqualsIgnoreCase(value, n.name)) {
            out = FromRgba(n.rgba);
            return true;
        }
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor, int baseSize) {
    Parser p(baseColor, baseSize);
    p.Run(markup);
    // runs is a member of p, so returning it without the move would copy the whole vector.
    return std::move(p.runs);
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const TextRun& r : ParseRichText(markup)) out += r.text;
    return out;
}

}  // namespace engine
