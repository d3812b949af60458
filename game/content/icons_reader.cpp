// icons.json: the icon set the UI draws its sprites from.
#include <cstdio>
#include <set>

#include "engine/render/text_layout.h"
#include "game/content/content_fields.h"
#include "game/content/icon_defs.h"

namespace {

// Enough for a symbol or a word of two; a longer text would not read at icon size.
constexpr std::size_t kMaxGlyphLength = 3;

// The upper bound is included, and the lower one only with minIncluded. With 0 to 0.5, a rim width
// of 0 is refused while a corner of 0 is accepted, and 0.5 suits both. The value is already in out
// when the check fails, so callers must heed the result.
bool ReadShare(const Field& f, float min, float max, bool minIncluded, float& out) {
    if (!f.Read(out)) return false;
    const bool ok = (minIncluded ? out >= min : out > min) && out <= max;
    char what[96];
    std::snprintf(what, sizeof what, "must be %s %g and at most %g (a share of the icon's size)",
                  minIncluded ? "at least" : "above", static_cast<double>(min), static_cast<double>(max));
    return f.Check(ok, what);
}

// Counts decoded characters, not bytes: a Chinese character takes three bytes in UTF-8 but counts
// as one. The decoder marks bad bytes with U+FFFD, so a glyph that really contains that character
// is refused as well.
bool ReadGlyph(const Field& f, std::string& out) {
    if (!ReadName(f, out)) return false;
    std::u32string decoded;
    engine::DecodeUtf8(out, decoded);
    if (!f.Check(decoded.find(U'\uFFFD') == std::u32string::npos, "is not valid UTF-8")) return false;
    return f.Check(decoded.size() <= kMaxGlyphLength,
                   "has " + std::to_string(decoded.size()) + " characters; an icon shows at most " +
                       std::to_string(kMaxGlyphLength));
}

// Reads one icon and adds it only if every part was right. In the lines below the read stands to
// the left of "&& ok", so it still runs after an earlier fault and reports its own. Swapping the
// two sides would hide later faults.
void ReadIcon(const Field& f, std::set<std::string>& ids, IconSetDef& out) {
    if (!f.IsObject()) return;
    f.OnlyKeys({"id", "shape", "fill", "rim", "rimWidth", "corner", "glyph", "glyphColor", "glyphSize"});
    std::string id;
    engine::SpriteDef def;
    bool ok = ReadUniqueName(f["id"], ids, id);
    std::string shape;
    const Field shapeField = f["shape"];
    if (shapeField.Read(shape)) {
        ok = shapeField.Check(engine::SpriteShapeFromName(shape, def.shape),
                              "\"" + shape + "\" is not one of none, rect, roundedRect, circle, diamond, hexagon") &&
             ok;
    } else {
        ok = false;
    }
    // Decides which keys are required or refused below, so the shape has to be read before them.
    const bool drawsShape = def.shape != engine::SpriteShape::None;
    if (drawsShape) {
        ok = f["fill"].ReadRgba(def.fill) && ok;
    } else if (f["fill"].present()) {
        f["fill"].Error("a \"none\" shape has no fill");
        ok = false;
    }
    if (f["rim"].present()) {
        ok = f["rim"].ReadRgba(def.rim) && ok;
        // Set before the optional rimWidth is read, so a rim without a width gets 0.08 and a given
        // width replaces it.
        def.rimWidth = 0.08f;
        if (f["rimWidth"].present()) ok = ReadShare(f["rimWidth"], 0.0f, 0.5f, false, def.rimWidth) && ok;
        if (!drawsShape) ok = f["rim"].Check(false, "a \"none\" shape has no rim") && ok;
    } else if (f["rimWidth"].present()) {
        f["rimWidth"].Error("needs a \"rim\" colour");
        ok = false;
    }
    if (f["corner"].present()) {
        if (def.shape == engine::SpriteShape::RoundedRect) {
            ok = ReadShare(f["corner"], 0.0f, 0.5f, true, def.corner) && ok;
        } else {
            f["corner"].Error("only a roundedRect has corners");
            ok = false;
        }
    }
    if (f["glyph"].present()) {
        ok = ReadGlyph(f["glyph"], def.glyph) && ok;
        if (f["glyphColor"].present()) ok = f["glyphColor"].ReadRgba(def.glyphColor) && ok;
        if (f["glyphSize"].present()) ok = ReadShare(f["glyphSize"], 0.0f, 1.5f, false, def.glyphSize) && ok;
    } else {
        for (const char* key : {"glyphColor", "glyphSize"}) {
            if (f[key].present()) {
                f[key].Error("needs a \"glyph\"");
                ok = false;
            }
        }
        // Asked only when nothing else was wrong, so an icon that already has a fault does not get
        // this message on top.
        if (ok && !drawsShape) ok = f.Check(false, "draws nothing: a \"none\" shape needs a glyph");
    }
    if (ok) out.icons.emplace_back(id, def);
}

}  // namespace

// Searches in file order. The pointer leads into the icons vector, so it is valid only until that
// vector changes or the set is destroyed. An unknown id gives null.
const engine::SpriteDef* IconSetDef::Find(const std::string& id) const {
    for (const auto& [name, def] : icons) {
        if (name == id) return &def;
    }
    return nullptr;
}

// Clears out first, so nothing from an earlier load remains, then reads the whole list before it
// judges the result.
bool LoadIconDefs(const std::string& assetsDir, IconSetDef& out) {
    out = IconSetDef{};
    FieldErrors errors(kIconsFile);
    Json doc;
    if (!OpenRoot(assetsDir, errors, doc, {"icons"})) return false;
    const Field list = RootField(doc, errors)["icons"];
    if (!list.IsArray()) return false;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) ReadIcon(list.At(i), ids, out);
    // Faulty icons were left out of the set, so going on would also report them as absent in the
    // check of the UI's ids.
    if (!errors.ok()) return false;
    for (const char* id : kUiIconIds) {
        list.Check(out.Find(id) != nullptr, std::string("has no \"") + id + "\", which the UI draws");
    }
    return errors.ok();
}

void RegisterIcons(const IconSetDef& icons) {
    for (const auto& [id, def] : icons.icons) engine::SpriteSet::Register(id, def);
}
