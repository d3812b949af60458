/*
 * Picks one of two icons by whether a single ticket is affordable, and listens to the ticket
 * balance only between enabling and disabling. Enabling draws once before any change arrives;
 * disabling and destroying share one guarded way out.
 */
#include "game/meta/icon_video_ticket_currency.h"

void IconVideoTicketCurrency::OnEnable() {
    Refresh();
    // Drops an earlier subscription first, or its token would be overwritten and could no longer
    // be removed.
    StopListening();
    token_ = ResourcesDataController::OnResourceChange[ResourcesType::VIDEO_TICKET].AddListener(
        this, &IconVideoTicketCurrency::Refresh);
    listening_ = true;
}

void IconVideoTicketCurrency::OnDisable() { StopListening(); }

void IconVideoTicketCurrency::OnDestroy() { StopListening(); }

void IconVideoTicketCurrency::StopListening() {
    if (!listening_) return;
    listening_ = false;
    // Looks the event up with find, because operator[] would create an entry just to remove from
    // it.
    auto it = ResourcesDataController::OnResourceChange.find(ResourcesType::VIDEO_TICKET);
    if (it != ResourcesDataController::OnResourceChange.end()) it->second.RemoveListener(token_);
}

void IconVideoTicketCurrency::Refresh() {
    // The same test the ad gate makes before it spends a ticket instead of a video.
    const bool ticket = ResourcesDataController::CheckSpendResources(ResourcesType::VIDEO_TICKET, 1.0f);
    if (iconTicket) iconTicket->SetActive(ticket);
    if (iconVideo) iconVideo->SetActive(!ticket);
}
