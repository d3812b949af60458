/*
 * Hands a reward to a popup object, reusing the last one made if it is hidden and otherwise
 * copying the template under parentPopup. The popup is put in front of its siblings before it is
 * filled and shown. The static Show finds the manager in the scene and falls back to a log line.
 */
#include "game/presentation/reward_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "game/presentation/popup_reward.h"

void RewardUIManager::ShowPopup(const std::string& title, int coinAmount, int ticketAmount) {
    PopupReward* popup = popupRewardInstances.get();
    if (popup && popup->gameObject()->activeSelf()) popup = nullptr;  // still open: it stays, a new one goes over it
    if (!popup) {
        if (!popupRewardTemplate) {
            engine::Debug::LogError("RewardUIManager.ShowPopup: no popup template (\"" + title + "\" not shown)");
            return;
        }
        engine::GameObject* copy = engine::Instantiate(*popupRewardTemplate, parentPopup.get());
        popup = copy ? copy->GetComponent<PopupReward>() : nullptr;
        if (!popup) {
            engine::Debug::LogError("RewardUIManager.ShowPopup: the popup template has no PopupReward");
            // A copy without the component can't be shown or reused, so it is not left in the
            // scene.
            if (copy) engine::Destroy(copy);
            return;
        }
        // Only the newest popup is remembered; an older one still open keeps working but is not
        // picked for reuse.
        popupRewardInstances = popup;
    }
    // Over every popup made before it, reused or new.
    popup->transform()->SetAsLastSibling();
    popup->ShowPopup(title, coinAmount, ticketAmount);
}

void RewardUIManager::Show(const std::string& title, int coinAmount, int ticketAmount) {
    RewardUIManager* found = engine::FindObjectOfType<RewardUIManager>(true);
    if (found && found->isActiveAndEnabled()) {
        found->ShowPopup(title, coinAmount, ticketAmount);
        return;
    }
    engine::Debug::Log(engine::StrFormat("Reward popup (no reward popup on screen): %s, gold %d, tickets %d",
                                         title.c_str(), coinAmount, ticketAmount));
}
