#pragma once
// Small builders for the game's screen-space UI trees (scenes and tests share them).
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ui_build {

// A screen canvas that fits the portrait reference into any window shape.
engine::GameObject* Canvas(const std::string& name, int sortOrder);
// Anchored at `anchor` of its parent (0..1 each way), offset from there, of the given size.
engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size);
// Fills its parent.
engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent);
engine::Image* AddImage(engine::GameObject* go, engine::Color color, bool raycastTarget = true);
engine::Text* AddText(engine::GameObject* go, const std::string& text, float size, engine::Color color);
// A bar: a dark back and a horizontally filled front; returns the front.
engine::Image* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 offset,
                   engine::Vector2 size, engine::Color fill);
// A coloured button with a centred label.
engine::Button* LabelButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size, const std::string& label,
                            engine::Color color);
engine::Color Hex(const char* rrggbb, float alpha = 1.0f);

// The dimmed full-screen backdrop behind a popup's card.
inline const engine::Color kPopupBackdrop{0.02f, 0.02f, 0.06f, 0.78f};
// A popup's opening: the card grows in from a little smaller, on real time (the game may be
// frozen); the popup restarts it by `id` each time it opens.
void AddPopupOpening(engine::GameObject* card, const char* id);

}  // namespace ui_build
