#pragma once
// The currency pieces every screen shares: the icons (drawn from shapes and glyphs), a
// balance display, and the ticket-or-video icon for rewarded buttons.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/persistence/resources_data_controller.h"

class IconVideoTicketCurrency;

namespace currency_ui {

// A gold disc with "金" (GOLD) or a ticket-coloured rounded card with "票" (VIDEO_TICKET),
// `size` canvas units across, centred at `offset` from `anchor` of its parent.
engine::GameObject* CurrencyIcon(const std::string& name, engine::GameObject* parent, ResourcesType type,
                                 engine::Vector2 anchor, engine::Vector2 offset, float size);
// A dark red disc with a white "▶": a video will play.
engine::GameObject* VideoIcon(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                              engine::Vector2 offset, float size);

}  // namespace currency_ui

// A balance pill (icon and number) 300×96, centred at `offset` from `anchor` of its parent.
// The returned object carries the UIResourcesChange that keeps the number up to date.
engine::GameObject* BalanceDisplay(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 offset,
                                   ResourcesType type);

// Adds a ticket-or-video icon inside a rewarded button, near its left edge and sized to its
// height; the returned component shows the ticket icon while a ticket would pay.
IconVideoTicketCurrency* VideoOrTicketIcon(engine::GameObject* parentButton);
