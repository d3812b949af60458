// INTERIM, to be deleted when the real reward popup is merged: logs what it would show.
#include <string>

#include "engine/core/log.h"
#include "game/presentation/reward_ui_manager.h"

void RewardUIManager::ShowPopup(const std::string& title, int coinAmount, int ticketAmount) {
    Show(title, coinAmount, ticketAmount);
}

void RewardUIManager::Show(const std::string& title, int coinAmount, int ticketAmount) {
    engine::Debug::Log("RewardUIManager (not built yet): " + title + " +" + std::to_string(coinAmount) + " gold +" +
                       std::to_string(ticketAmount) + " tickets");
}
