#pragma once
// IconVideoTicketCurrency: on a rewarded button, shows the ticket icon when one video
// ticket would pay for the reward and the video icon otherwise, and flips the moment
// the ticket balance changes while it is shown.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/persistence/resources_data_controller.h"

class IconVideoTicketCurrency : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> iconVideo;
    engine::Ref<engine::GameObject> iconTicket;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Refresh();
    bool isListening() const { return listening_; }

private:
    void StopListening();
    ResourcesDataController::ChangeEvent::Token token_ = 0;
    bool listening_ = false;
};
