#pragma once
// The game's icon set (assets/icons.json): every sprite id the UI names, drawn from a
// shape and a glyph (engine/ui/sprite_set.h), since the game has no art files.
//
//   {"icons": [
//     {"id": "skill_fire_ball", "shape": "circle", "fill": "#e85d04", "rim": "#ffba08",
//      "rimWidth": 0.09, "glyph": "火", "glyphColor": "#ffffff", "glyphSize": 0.58},
//     {"id": "icon_heart", "shape": "none", "glyph": "♥", "glyphColor": "#e63946"}]}
//
// `id` and `shape` are required, and `fill` unless the shape is "none". The rest are
// optional: `rim` (a colour; `rimWidth` then defaults to 0.08), `corner` (roundedRect
// only), `glyph` with `glyphColor` and `glyphSize`. Sizes are shares of the icon's shorter
// side. Colours are "#RRGGBB" or "#RRGGBBAA". The UI's own icons (kUiIconIds) must all
// be there, and the loader checks every skill's iconSkill against the set.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/sprite_set.h"

inline constexpr const char* kIconsFile = "icons.json";

// Sprite ids the game's screens name directly.
inline constexpr const char* kUiIconIds[] = {"icon_lock", "icon_gold", "icon_ticket", "icon_video", "icon_pause",
                                             "icon_gift", "icon_heart", "icon_gem",   "icon_chest", "icon_pointer"};

struct IconSetDef {
    std::vector<std::pair<std::string, engine::SpriteDef>> icons;  // in file order

    const engine::SpriteDef* Find(const std::string& id) const;
};

// False, with one error line per problem, when the file is missing or malformed.
bool LoadIconDefs(const std::string& assetsDir, IconSetDef& out);
// Hands the set to the UI renderer (an icon of the same id is replaced).
void RegisterIcons(const IconSetDef& icons);
