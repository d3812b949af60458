#pragma once
// The revive offer: the game stands frozen while a bar counts reviveTime seconds of real
// time down; a rewarded video (or a ticket) brings the hero back, the decline control or
// the end of the count ends the run in defeat. The count holds while a video request is
// open, and a reward that arrives after the offer ended grants nothing.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class PlayerController;

class PopupRevive : public engine::Behaviour {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_REVIVE";

    float reviveTime = 5;
    engine::Ref<engine::Image> progress;
    std::function<void()> onReviveFail;
    bool reviveSucess = false;
    engine::Ref<engine::GameObject> popup;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Button> btnRevive;  // bound to WatchRewardRevivePlayer
    engine::Ref<engine::Button> btnClose;   // the decline control, bound to ClosePopup

    void ShowPopup(std::function<void()> onFail);
    void WatchRewardRevivePlayer();
    void ClosePopup();
    bool isOpen() const;
    // An offer is running (from ShowPopup until the revive or ClosePopup).
    bool isOfferOpen() const { return offerOpen_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRewarded();
    engine::Tween countdown_;
    bool offerOpen_ = false;
};
