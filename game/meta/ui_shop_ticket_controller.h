#pragma once
// UIShopTicketController: the ticket shop ("ShopTicket", opened over "Gameplay"). Its
// watch button always asks for a video (never a ticket): a video watched to its reward
// pays 250 gold and 1 ticket and shows the reward popup; a failure or an early close
// shows "Rewarded not available". Its close button leaves the shop.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/services/rewarded_position_type.h"

class UIShopTicketController : public engine::Behaviour {
public:
    static constexpr int kRewardGold = 250;
    static constexpr int kRewardTickets = 1;
    static constexpr const char* REWARD_TITLE = "收到的奖励";
    static constexpr const char* NOT_AVAILABLE = "Rewarded not available";

    using VideoRequest = std::function<void(std::function<void()> failed, std::function<void(bool)> closed,
                                            RewardedPositionType position)>;
    // How a video is asked for: the ad gate's core request unless replaced.
    VideoRequest requestVideo = DefaultVideoRequest();
    // Leaves the shop; the scene that builds the shop sets it (the scene loader lives
    // beyond what this folder may reach).
    std::function<void()> closeScreen;

    // The watch button.
    void ButtonWatchAdsgetTicket();
    // The close button.
    void HidePopup();

    // The reward of a video watched to its end; it needs no shop on screen, since the
    // gate's answer may come after the shop is gone.
    static void BuyTestPackFreeTicket();
    static void ShowNotAvailable();

private:
    static VideoRequest DefaultVideoRequest();
};
