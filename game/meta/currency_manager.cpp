/*
 * Puts a starting zero in the coin text if one is assigned.
 */
#include "game/meta/currency_manager.h"

void CurrencyManager::Start() {
    if (txtCoin) txtCoin->SetText("0");
}
