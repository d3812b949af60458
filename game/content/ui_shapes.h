#pragma once
// Shapes the screens draw their panels and icons from (there are no art files): rounded
// rectangles made of non-overlapping pieces, so a translucent colour stays even.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"

namespace ui_shapes {

// Fills `element` (which has a RectTransform) with a rounded rectangle of the given corner
// radius: a middle band, two side bands and four quarter discs.
void FillRounded(engine::GameObject* element, float radius, engine::Color color, bool raycastTarget = true);
// A new rounded element anchored at `anchor` of its parent, offset from there.
engine::GameObject* Rounded(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size, float radius, engine::Color color,
                            bool raycastTarget = true);
// A round-cornered button with a centred label.
engine::Button* RoundedButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                              engine::Vector2 offset, engine::Vector2 size, const std::string& label,
                              engine::Color color);

}  // namespace ui_shapes
