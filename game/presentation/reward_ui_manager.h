#pragma once
// RewardUIManager: the reward popup (a title, "+{0}" gold and ticket lines, a close
// control). A popup still on screen stays, and a new one is made over it; one made before
// and now hidden is used again. It lives in the first scene, on the notices' canvas.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/singleton.h"

class PopupReward;

class RewardUIManager : public Singleton<RewardUIManager> {
public:
    engine::Ref<engine::GameObject> popupRewardTemplate;  // an inactive tree with a PopupReward
    engine::Ref<engine::Transform> parentPopup;
    engine::Ref<PopupReward> popupRewardInstances;  // the popup made last

    void ShowPopup(const std::string& title, int coinAmount, int ticketAmount);

    // Shows the popup through the scene's manager, or logs when there is none.
    static void Show(const std::string& title, int coinAmount, int ticketAmount);
};
