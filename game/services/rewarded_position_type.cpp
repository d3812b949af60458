/*
 * Answers from one constant table what a reward reason is called and whether a ticket may pay for
 * it. Both lookups go through Find, which takes the enum's number as the row index, so the rows
 * must stay in value order without gaps.
 */
#include "game/services/rewarded_position_type.h"

namespace {

// The free ticket and the doubled daily gift would pay for themselves with a ticket.
constexpr std::array<RewardedPosition, 14> kPositions{{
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

// The cast turns a negative value into a huge index, so one upper bound covers both ends: 13 gives
// the last row, 14 and -1 give nullptr. Callers then answer "None" or false.
const RewardedPosition* Find(RewardedPositionType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kPositions.size() ? &kPositions[index] : nullptr;
}

}  // namespace

const std::array<RewardedPosition, 14>& RewardedPositions() { return kPositions; }

const char* RewardedPositionTypeName(RewardedPositionType type) {
    const RewardedPosition* p = Find(type);
    return p ? p->name : "None";
}

bool TicketMayPay(RewardedPositionType type) {
    const RewardedPosition* p = Find(type);
    return p && p->ticketPays;
}
