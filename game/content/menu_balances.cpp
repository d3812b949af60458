#include "game/content/menu_balances.h"

#include <utility>

#include "engine/ui/rect_transform.h"
#include "game/content/currency_widgets.h"

void MakeMenuBalances(engine::GameObject* menu) {
    // Narrowed a little so both fit between the corner controls of a portrait screen.
    for (auto [type, x] : {std::pair{ResourcesType::GOLD, -140.0f}, std::pair{ResourcesType::VIDEO_TICKET, 140.0f}}) {
        engine::GameObject* pill = BalanceDisplay(menu, {0.5f, 1.0f}, {x, -100}, type);
        if (auto* rt = pill->GetComponent<engine::RectTransform>()) rt->sizeDelta.x = 265.0f;
    }
}
