#include "game/content/menu_balances.h"

#include <cmath>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/content/ui_builder.h"
#include "game/persistence/resources_data_controller.h"

namespace {

// Shows one balance, rounded, and follows its change event while shown.
class MenuBalanceText : public engine::Behaviour {
public:
    ResourcesType type = ResourcesType::GOLD;
    std::string label;
    engine::Ref<engine::Text> text;

    void OnEnable() override {
        token_ = ResourcesDataController::OnResourceChange[type].AddListener(this, &MenuBalanceText::Refresh);
        Refresh();
    }
    void OnDisable() override { ResourcesDataController::OnResourceChange[type].RemoveListener(token_); }
    void Refresh() {
        if (text)
            text->SetText(label + " " +
                          std::to_string(static_cast<long long>(std::llround(ResourcesDataController::GetResource(type)))));
    }

private:
    engine::UiEvent<>::Token token_ = 0;
};

}  // namespace

void MakeMenuBalances(engine::GameObject* menu) {
    struct Item {
        const char* name;
        ResourcesType type;
        const char* label;
        float x;
        engine::Color color;
    };
    const Item items[] = {{"GoldBalance", ResourcesType::GOLD, "金币", -140, ui_build::Hex("#ffd166")},
                          {"TicketBalance", ResourcesType::VIDEO_TICKET, "票", 140, ui_build::Hex("#4cc9f0")}};
    for (const Item& item : items) {
        // A dark plate, so the balance reads on the bright day ground.
        engine::GameObject* go = ui_build::Element(item.name, menu, {0.5f, 1.0f}, {item.x, -100}, {260, 80});
        ui_build::AddImage(go, engine::Color{0.05f, 0.05f, 0.1f, 0.6f}, false);
        auto* balance = go->AddComponent<MenuBalanceText>();
        balance->type = item.type;
        balance->label = item.label;
        balance->text = ui_build::AddText(ui_build::Stretched(std::string(item.name) + " Text", go), item.label, 44,
                                          item.color);
    }
}
