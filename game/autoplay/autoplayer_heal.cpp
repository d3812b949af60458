// The cast panel's heal when the hero runs low.
#include "game/autoplay/autoplayer.h"
#include "game/choice/panel_cast_skill.h"
#include "game/flow/player_controller.h"
#include "game/services/reward_gate.h"

bool Autoplayer::HealWhenLow(PlayerController* pc) {
    const float maxHP = pc->GetMaxHP();
    if (maxHP <= 0 || pc->_currentHP > kHealBelow * maxHP) return false;
    if (!RewardGate::CanPay(RewardedPositionType::SkillHealing)) return false;
    PanelCastSkill* panel = castPanel_.get();
    if (!panel || !panel->gameObject()->activeInHierarchy()) return false;
    if (!panel->btnHeal || !panel->btnHeal->activeInHierarchy()) return false;
    // Once per moment of real time: a request under way freezes the field meanwhile.
    if (!Wait(0.5)) return false;
    return input_.TapObject(*panel->btnHeal);
}
