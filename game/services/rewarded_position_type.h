#pragma once
// Why a rewarded video (or a ticket in its place) is asked for.
#include <array>

enum class RewardedPositionType {
    None = 0,
    GetRewardedSkill = 1,
    GetChestSkills = 2,
    Revive = 3,
    GetCoins = 4,
    UpgradeMenuGold = 5,
    UpgradeMenuHealth = 6,
    UpgradeMenuAttack = 7,
    UnlockCharacter = 8,
    SkillNukeEnemy = 9,
    SkillCollectAllItem = 10,
    SkillHealing = 11,
    GetFreeATicket = 12,
    ClaimDailyGiftx2 = 13,
};

struct RewardedPosition {
    RewardedPositionType type;
    const char* name;
    bool ticketPays;  // a held video ticket may stand in for the video
};

// Every reason, in value order.
const std::array<RewardedPosition, 14>& RewardedPositions();
const char* RewardedPositionTypeName(RewardedPositionType type);
bool TicketMayPay(RewardedPositionType type);
