#pragma once
// The door to the rewarded-ad gate for the run's popups and panels. By default every call
// goes to the AdsController statics; tests put a fake behind it to play out a request by hand.
#include <functional>

#include "game/services/rewarded_position_type.h"

class RewardGate {
public:
    struct Backend {
        std::function<void(std::function<void()> success, RewardedPositionType position)> request;
        std::function<bool(RewardedPositionType position)> canPay;
        std::function<bool()> requestOpen;
    };

    // A ticket or a video pays; success runs only when the reward was earned.
    static void Request(std::function<void()> success, RewardedPositionType position);
    // A held ticket or a ready video could pay for this reason now.
    static bool CanPay(RewardedPositionType position);
    // A video request is under way.
    static bool RequestOpen();

    // Replaces the gate (tests); an empty member keeps the AdsController's answer.
    static void Use(Backend backend);
    static void UseAdsController();
};
