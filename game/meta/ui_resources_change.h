#pragma once
// UIResourcesChange: a balance display. While shown it follows its currency's change
// event and shows the balance rounded to a whole number (halves to the even neighbour).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/persistence/resources_data_controller.h"

class UIResourcesChange : public engine::Behaviour {
public:
    ResourcesType resourcesType = ResourcesType::GOLD;
    engine::Ref<engine::Text> amount;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Refresh();
    // Listening to the currency's change event now.
    bool isListening() const { return listening_; }

    // The balance as shown: the nearest whole number, halves to the even one (2.5 → "2",
    // 3.5 → "4"); a balance that is not a finite number shows "0".
    static std::string AmountText(float balance);

private:
    void StopListening();
    ResourcesDataController::ChangeEvent::Token token_ = 0;
    ResourcesType listenedType_ = ResourcesType::GOLD;
    bool listening_ = false;
};
