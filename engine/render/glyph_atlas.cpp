/*
 * Rasterizes glyphs on first use and packs them into one CPU-side RGBA image, which also holds a
 * white patch and a disc. A request for a size is mapped to a bucket, looked up in the glyph
 * cache, drawn and placed if missing, and its measures are scaled back to the size asked for.
 * Writes to the image widen a band of changed rows, which the owner takes to update its texture.
 * OpenFont has to succeed before text gives real measures or pictures; until then metrics fall
 * back to estimates. Cached glyphs are not evicted, so a full atlas stays full.
 */
#include "engine/render/glyph_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

namespace {

constexpr int kDiscSize = 128;
// An empty column and row after each glyph, so that linear filtering at its edge does not pick up
// a neighbour.
constexpr int kPad = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    auto uv = [](int x, int y, int w, int h) {
        const float s = 1.0f / static_cast<float>(kSize);
        return UvRect{{static_cast<float>(x) * s, static_cast<float>(y) * s},
                      {static_cast<float>(x + w) * s, static_cast<float>(y + h) * s}};
    };
    // A 4x4 white patch, sampled at its middle so filtering never reaches its edge.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) std::fill_n(&pixels_[(static_cast<std::size_t>(y) * kSize + x) * 4], 4, 255);
    // Covers texels 1 to 3 of the 4x4 patch, leaving one white texel on each side for the filter.
    white_ = uv(1, 1, 2, 2);
    // An anti-aliased disc for round sprites and the joystick.
    const int dx0 = 8;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            const float r = kDiscSize * 0.5f;
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            // Alpha falls from 1 to 0 across one pixel at the rim. With r = 64, a pixel centre
            // 62.5 away or nearer is fully opaque, one 63 away gets 0.5, stored as 128, and one
            // from 63.5 on is clear.
            const float a = std::clamp(r - 1.0f - d + 0.5f, 0.0f, 1.0f);
            std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * kSize + dx0 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    disc_ = uv(dx0, 0, kDiscSize, kDiscSize);
    shelfX_ = 0;
    // Glyph shelves start at row 129, below the patch and the disc, so packing cannot overwrite
    // them.
    shelfY_ = kDiscSize + kPad;
    shelfH_ = 0;
    MarkDirty(0, kSize);
}

GlyphAtlas::~GlyphAtlas() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

bool GlyphAtlas::OpenFont(const std::string& path, int faceIndex) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("render: SDL_ttf failed to start: ") + TTF_GetError() + "; texts are not drawn");
            return false;
        }
        ttfStarted_ = true;
    }
    TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 32, faceIndex);
    if (!probe) {
        Debug::LogError("render: font " + path + " (face " + std::to_string(faceIndex) +
                        ") cannot be opened: " + TTF_GetError() + "; texts are not drawn");
        return false;
    }
    // Set only after the face has opened, because HasFont tests this path. The probe is kept as
    // the regular font of bucket 32, key 64, rather than opened a second time.
    path_ = path;
    faceIndex_ = faceIndex;
    fonts_[32 * 2] = probe;
    return true;
}

// Steps widen with size: 2 up to 32, 4 up to 64, 8 up to 160. For example 9 gives 10, 37 gives 36,
// 38 gives 40 and 100 gives 104. Results stay between 8 and 160, so callers can divide by them.
int GlyphAtlas::SizeBucket(int px) {
    if (px <= 8) return 8;
    if (px <= 32) return (px + 1) / 2 * 2;
    if (px <= 64) return (px + 2) / 4 * 4;
    if (px <= 160) return (px + 4) / 8 * 8;
    return 160;  // big titles scale up from here
}

TTF_Font* GlyphAtlas::FontFor(int bucket, bool bold) {
    const int key = bucket * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), bucket, faceIndex_);
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_[key] = f;  // a failure is remembered too, so it is not retried every glyph
    return f;
}

void GlyphAtlas::MarkDirty(int y0, int y1) {
    // The band is half-open, and equal ends mean it is empty. Two changes merge into one span:
    // rows 129-150 and 300-320 become 129-320, including the unchanged rows between them.
    if (dirtyY1_ <= dirtyY0_) {
        dirtyY0_ = y0;
        dirtyY1_ = y1;
    } else {
        dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyY1_ = std::max(dirtyY1_, y1);
    }
}

bool GlyphAtlas::TakeDirtyRows(int& firstRow, int& rowCount) {
    if (dirtyY1_ <= dirtyY0_) return false;
    firstRow = dirtyY0_;
    rowCount = dirtyY1_ - dirtyY0_;
    dirtyY0_ = dirtyY1_ = 0;
    return true;
}

// Fills shelves from left to right, each as tall as its tallest glyph. A 20x24 glyph placed at (0,
// 129) moves the next one to x = 21; when a row is full, the next shelf starts at 129 + 24 + 1 =
// 154 if 24 was the tallest. A failure for height still lets a lower glyph fit later.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPad > kSize || h + kPad > kSize) return false;
    if (shelfX_ + w + kPad > kSize) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(char32_t cp, int bucket, bool bold) {
    const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 12) | (static_cast<std::uint64_t>(bucket) << 1) |
                              (bold ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // The entry is stored before anything can fail, so a glyph that cannot be drawn is not tried
    // again. The reference returned stays valid as the map grows, since unordered_map does not
    // move its elements.
    Entry& e = glyphs_[key];
    TTF_Font* font = FontFor(bucket, bold);
    if (!font) return e;
    Uint32 c = static_cast<Uint32>(cp);
    // The question mark's picture is cached under the original code point, so the font is asked
    // only once.
    if (!TTF_GlyphIsProvided32(font, c)) c = U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return e;
    // Stored before drawing, so a space, which has no ink, still moves the pen.
    e.advance = static_cast<float>(advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!s) return e;
    // ARGB8888: alpha is the top byte. Keep only the inked box.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    if (s->format->BytesPerPixel == 4) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
    }
    if (x1 >= x0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (Place(w, h, ax, ay)) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(ay + y) * kSize + ax + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = alphaAt(x0 + x, y0 + y);
                }
            }
            MarkDirty(ay, ay + h);
            const float inv = 1.0f / static_cast<float>(kSize);
            e.drawn = true;
            e.left = static_cast<float>(x0);
            // Height of the ink's top above the baseline: with an ascent of 30 and the first inked
            // row at 8, it is 22.
            e.top = static_cast<float>(TTF_FontAscent(font) - y0);
            e.width = static_cast<float>(w);
            e.height = static_cast<float>(h);
            e.uv = {{static_cast<float>(ax) * inv, static_cast<float>(ay) * inv},
                    {static_cast<float>(ax + w) * inv, static_cast<float>(ay + h) * inv}};
        } else if (!warnedFull_) {
            warnedFull_ = true;
            Debug::LogWarning("render: the glyph atlas is full; new glyphs are not drawn");
        }
    }
    SDL_FreeSurface(s);
    return e;
}

float GlyphAtlas::Advance(char32_t cp, int px, bool bold) {
    if (!HasFont()) return 0.0f;
    const int b = SizeBucket(px);
    // An advance of 18 in bucket 36 becomes 18.5 at 37 pixels. Find may draw the glyph, so merely
    // measuring text can change the atlas.
    return Find(cp, b, bold).advance * static_cast<float>(px) / static_cast<float>(b);
}

float GlyphAtlas::Ascent(int px) {
    const int b = SizeBucket(px);
    TTF_Font* f = HasFont() ? FontFor(b, false) : nullptr;
    return f ? static_cast<float>(TTF_FontAscent(f)) * static_cast<float>(px) / static_cast<float>(b)
             : static_cast<float>(px) * 0.88f;
}

float GlyphAtlas::LineSkip(int px) {
    const int b = SizeBucket(px);
    TTF_Font* f = HasFont() ? FontFor(b, false) : nullptr;
    return f ? static_cast<float>(TTF_FontLineSkip(f)) * static_cast<float>(px) / static_cast<float>(b)
             : static_cast<float>(px) * 1.2f;
}

// False means there is no picture, as for a space or when the atlas is full; `out` is then left
// untouched. Measures are scaled but the texture coordinates are not: at 200 pixels the 160
// bucket's picture is stretched by 1.25.
bool GlyphAtlas::GetGlyph(char32_t cp, int px, bool bold, Glyph& out) {
    if (!HasFont()) return false;
    const int b = SizeBucket(px);
    const Entry& e = Find(cp, b, bold);
    if (!e.drawn) return false;
    const float k = static_cast<float>(px) / static_cast<float>(b);
    out.left = e.left * k;
    out.top = e.top * k;
    out.width = e.width * k;
    out.height = e.height * k;
    out.uv = e.uv;
    return true;
}

}  // namespace engine
