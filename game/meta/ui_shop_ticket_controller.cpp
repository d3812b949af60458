/*
 * Turns a watched video into a fixed payment of gold and a ticket. ButtonWatchAdsgetTicket hands
 * requestVideo two callbacks, which end either in the payment and its reward popup or in the
 * not-available notice. Leaving the shop is separate and left to closeScreen, which has to be set
 * from outside.
 */
#include "game/meta/ui_shop_ticket_controller.h"

#include "engine/log/log.h"
#include "game/persistence/resources_data_controller.h"
#include "game/presentation/notify_manager.h"
#include "game/presentation/reward_ui_manager.h"
#include "game/services/ads_controller.h"

UIShopTicketController::VideoRequest UIShopTicketController::DefaultVideoRequest() {
    return [](std::function<void()> failed, std::function<void(bool)> closed, RewardedPositionType position) {
        AdsController::ShowRewardedVideo(std::move(failed), std::move(closed), position);
    };
}

void UIShopTicketController::ButtonWatchAdsgetTicket() {
    // requestVideo can be replaced, and calling an empty std::function throws, so an empty one
    // gives the notice instead.
    if (!requestVideo) {
        engine::Debug::LogError("UIShopTicketController: no way to ask for a video");
        ShowNotAvailable();
        return;
    }
    // Both callbacks capture nothing, so they touch no member of the shop whenever they run.
    requestVideo([] { ShowNotAvailable(); },
                 [](bool gotRewarded) {
                     if (gotRewarded)
                         BuyTestPackFreeTicket();
                     else
                         ShowNotAvailable();
                 },
                 RewardedPositionType::GetFreeATicket);
}

void UIShopTicketController::BuyTestPackFreeTicket() {
    ResourcesDataController::AddResources(ResourcesType::GOLD, static_cast<float>(kRewardGold));
    ResourcesDataController::AddResources(ResourcesType::VIDEO_TICKET, static_cast<float>(kRewardTickets));
    RewardUIManager::Show(REWARD_TITLE, kRewardGold, kRewardTickets);
}

void UIShopTicketController::ShowNotAvailable() { NotifyManager::Show(NOT_AVAILABLE); }

void UIShopTicketController::HidePopup() {
    if (closeScreen) {
        closeScreen();
        return;
    }
    engine::Debug::LogError("UIShopTicketController.HidePopup: the shop has no way out set");
}
