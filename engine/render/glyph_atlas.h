#pragma once
// The UI's one texture, kept on the CPU: a white patch, a disc, and the glyphs drawn so
// far with SDL2_ttf, cached by (code point, pixel size bucket, bold). The renderer uploads
// the rows that changed. Sizes are bucketed so a tweened font size does not fill the atlas:
// glyphs are drawn at the bucket's size and scaled to the size asked for.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ui_batch.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas final : public GlyphSource {
public:
    static constexpr int kSize = 2048;

    GlyphAtlas();
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // One log line when the font cannot be opened; texts are then skipped.
    bool OpenFont(const std::string& path, int faceIndex);

    float Advance(char32_t codepoint, int pixelSize, bool bold) override;
    float Ascent(int pixelSize) override;
    float LineSkip(int pixelSize) override;
    bool GetGlyph(char32_t codepoint, int pixelSize, bool bold, Glyph& out) override;
    UvRect WhiteUv() const override { return white_; }
    UvRect DiscUv() const override { return disc_; }
    bool HasFont() const override { return !path_.empty(); }

    // RGBA8, kSize x kSize, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The band of rows changed since the last call; false when nothing changed.
    bool TakeDirtyRows(int& firstRow, int& rowCount);

    static int SizeBucket(int pixelSize);

private:
    struct Entry {
        bool drawn = false;  // has a picture in the atlas
        float advance = 0;
        float left = 0, top = 0, width = 0, height = 0;
        UvRect uv;
    };
    TTF_Font* FontFor(int bucket, bool bold);
    const Entry& Find(char32_t codepoint, int bucket, bool bold);
    bool Place(int w, int h, int& x, int& y);
    void MarkDirty(int y0, int y1);

    std::vector<std::uint8_t> pixels_;
    std::string path_;
    int faceIndex_ = 0;
    std::map<int, TTF_Font*> fonts_;  // key: bucket * 2 + bold
    std::unordered_map<std::uint64_t, Entry> glyphs_;
    UvRect white_, disc_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int dirtyY0_ = 0, dirtyY1_ = 0;
    bool warnedFull_ = false;
    bool ttfStarted_ = false;
};

}  // namespace engine
