// INTERIM, to be deleted when the real rewarded-ad gate is merged: a ticket-only gate so
// the run popups link and can be played. A held ticket pays where the reason allows;
// anything else fails with the usual notice. No video is ever shown.
#include <array>

#include "engine/core/log.h"
#include "game/persistence/resources_data_controller.h"
#include "game/presentation/notify_manager.h"
#include "game/services/ads_controller.h"

// The one table behind both lookups below, built on the first call and shared afterwards. A
// reason's row gives its printable name and whether a ticket may pay for it, so a new reason needs
// a row here before a ticket can be spent on it.
const std::array<RewardedPosition, 14>& RewardedPositions() {
    static const std::array<RewardedPosition, 14> positions = {{
        {RewardedPositionType::None, "None", false},
        {RewardedPositionType::GetRewardedSkill, "GetRewardedSkill", true},
        {RewardedPositionType::GetChestSkills, "GetChestSkills", true},
        {RewardedPositionType::Revive, "Revive", true},
        {RewardedPositionType::GetCoins, "GetCoins", true},
        {RewardedPositionType::UpgradeMenuGold, "UpgradeMenuGold", true},
        {RewardedPositionType::UpgradeMenuHealth, "UpgradeMenuHealth", true},
        {RewardedPositionType::UpgradeMenuAttack, "UpgradeMenuAttack", true},
        {RewardedPositionType::UnlockCharacter, "UnlockCharacter", true},
        {RewardedPositionType::SkillNukeEnemy, "SkillNukeEnemy", true},
        {RewardedPositionType::SkillCollectAllItem, "SkillCollectAllItem", true},
        {RewardedPositionType::SkillHealing, "SkillHealing", true},
        {RewardedPositionType::GetFreeATicket, "GetFreeATicket", false},
        {RewardedPositionType::ClaimDailyGiftx2, "ClaimDailyGiftx2", false},
    }};
    return positions;
}

// A linear search by type. A type without a row gets the same "None" as the real None entry, so
// the text alone can't tell the two apart.
const char* RewardedPositionTypeName(RewardedPositionType type) {
    for (const RewardedPosition& p : RewardedPositions())
        if (p.type == type) return p.name;
    return "None";
}

// An unlisted type answers false, so a ticket is never spent on a reason the table doesn't know.
bool TicketMayPay(RewardedPositionType type) {
    for (const RewardedPosition& p : RewardedPositions())
        if (p.type == type) return p.ticketPays;
    return false;
}

namespace {
// Only asks whether one ticket could be spent; the spending is a separate call in
// ShowRewardedVideo, so CanPay can use this check freely.
bool TicketHeld() { return ResourcesDataController::CheckSpendResources(ResourcesType::VIDEO_TICKET, 1.0f); }
}  // namespace

void AdsController::ShowRewardedVideo(std::function<void()> success, RewardedPositionType position) {
    // The reason is tested before the balance. With a ticket held, GetCoins (true in the table) is
    // paid here, while GetFreeATicket (false) goes on to the notice and keeps the ticket.
    if (TicketMayPay(position) && TicketHeld()) {
        // Spent before the reward runs, so a callback that starts another request is checked
        // against the balance left after this one.
        ResourcesDataController::SpendResources(ResourcesType::VIDEO_TICKET, 1.0f);
        if (success) success();
        return;
    }
    NotifyManager::Show("Rewarded not available");
}

void AdsController::ShowRewardedVideoDontUseTicket(std::function<void()>, RewardedPositionType) {
    NotifyManager::Show("Rewarded not available");
}

void AdsController::ShowRewardedVideo(std::function<void()> failed, std::function<void(bool)>, RewardedPositionType) {
    // The failure callback runs before this call returns, so callers must be ready for it at once;
    // the closed callback is never called.
    if (failed) failed();
}

bool AdsController::CanPay(RewardedPositionType position) {
    // The video query runs only when the ticket half is false.
    return (TicketMayPay(position) && TicketHeld()) || IsRewardedVideoAvailable();
}

bool AdsController::IsRequestOpen() { return false; }

void AdsController::InitAllAdsNetwork() { hasCallsdkInitialized = true; }
void AdsController::OnRewardedAdsClose(const std::string&, bool) {}
void AdsController::OnRewardedAdsFail(const std::string&) {}
void AdsController::OnRewardedAdsLoadFail(const std::string& source) {
    engine::Debug::Log("OnRewardedAdsLoadFail " + source);
}
void AdsController::OnAllSdkInitalized(const std::string&) {}
void AdsController::SetupBeforeAds() {}
void AdsController::SetupAfterAds() {}
void AdsController::Awake() {
    if (!Instances) Instances = this;
}
void AdsController::OnDestroy() {}
