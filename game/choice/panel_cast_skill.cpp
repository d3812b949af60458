#include "game/choice/panel_cast_skill.h"

#include "engine/core/object_api.h"
#include "game/pickups/player_item_collect.h"
#include "game/player/hero_stats.h"
#include "game/player/player_physics.h"
#include "game/services/reward_gate.h"

void PanelCastSkill::OnEnable() {
    playerController = engine::FindObjectOfType<HeroStats>();
    if (engine::GameObject* heal = btnHeal.get()) heal->SetActive(true);
    if (engine::GameObject* collect = btnCollectAll.get()) collect->SetActive(true);
}

bool PanelCastSkill::CanCast() const {
    const HeroStats* run = playerController.get();
    return run && run->isPlayerAlive() && run->isRunOn() && !run->isFrozen();
}

void PanelCastSkill::Cast(RewardedPositionType reason, void (PanelCastSkill::*effect)()) {
    // A dead hero, a run that is ending or a popup on top: nothing to pay for.
    if (!CanCast()) return;
    // One help at a time: a second press while a video is asked for would queue a second payment.
    if (RewardGate::RequestOpen()) return;
    engine::Ref<PanelCastSkill> self = this;
    RewardGate::Request(
        [self, effect] {
            PanelCastSkill* panel = self.get();
            if (!panel) return;
            HeroStats* run = panel->playerController.get();
            if (!run) return;
            run->AddRewardedWatch();
            // The video may end after the hero fell or the run closed: the help is then moot.
            if (run->isPlayerAlive() && run->isRunOn()) (panel->*effect)();
        },
        reason);
}

void PanelCastSkill::SkillNukeAllEnemy() { Cast(RewardedPositionType::SkillNukeEnemy, &PanelCastSkill::ApplyNuke); }

void PanelCastSkill::SkillCollectAllItem() {
    Cast(RewardedPositionType::SkillCollectAllItem, &PanelCastSkill::ApplyCollectAll);
}

void PanelCastSkill::SkillHealing() { Cast(RewardedPositionType::SkillHealing, &PanelCastSkill::ApplyHeal); }

void PanelCastSkill::ApplyNuke() {
    if (!playerPhysics) playerPhysics = engine::FindObjectOfType<PlayerPhysics>();
    if (PlayerPhysics* physics = playerPhysics.get()) physics->KillAllCloseEnemy();
}

void PanelCastSkill::ApplyCollectAll() {
    if (!playerItemCollect) playerItemCollect = engine::FindObjectOfType<PlayerItemCollect>();
    if (PlayerItemCollect* collect = playerItemCollect.get()) collect->CollectAllItem();
}

void PanelCastSkill::ApplyHeal() {
    // Pure, so armour does not shrink it; the hit points stop at the maximum.
    if (HeroStats* run = playerController.get()) run->TakeDamage(-0.5f * run->GetMaxHP(), true);
}
