#pragma once
// A reward gate the test plays by hand: it says whether it can pay, keeps the request it
// was given open until the test finishes it, rewarded or not.
#include <functional>

#include "game/services/reward_gate.h"

class FakeRewardGate {
public:
    bool canPay = true;
    int requests = 0;
    RewardedPositionType lastPosition = RewardedPositionType::None;

    FakeRewardGate() {
        RewardGate::Use({[this](std::function<void()> success, RewardedPositionType position) {
                             ++requests;
                             lastPosition = position;
                             pending_ = std::move(success);
                             open_ = true;
                         },
                         [this](RewardedPositionType) { return canPay; }, [this] { return open_; }});
    }
    ~FakeRewardGate() { RewardGate::UseAdsController(); }
    FakeRewardGate(const FakeRewardGate&) = delete;
    FakeRewardGate& operator=(const FakeRewardGate&) = delete;

    bool open() const { return open_; }
    // Ends the open request; the success action runs only when rewarded.
    void Finish(bool rewarded) {
        open_ = false;
        auto success = std::move(pending_);
        pending_ = nullptr;
        if (rewarded && success) success();
    }

private:
    std::function<void()> pending_;
    bool open_ = false;
};
