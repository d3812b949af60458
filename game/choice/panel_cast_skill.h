#pragma once
// The cast panel beside the HUD: three one-shot helps, each paid by a rewarded video or
// a ticket: clear the enemies around the hero, collect every item, heal half the hit
// points. Its buttons do nothing while the hero is dead or the run is ending.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/services/rewarded_position_type.h"

class HeroStats;
class PlayerItemCollect;
class PlayerPhysics;

class PanelCastSkill : public engine::Behaviour {
public:
    engine::Ref<HeroStats> playerController;  // taken each time the panel is shown
    engine::Ref<engine::GameObject> btnHeal;
    engine::Ref<engine::GameObject> btnNuke;
    engine::Ref<engine::GameObject> btnCollectAll;
    engine::Ref<PlayerPhysics> playerPhysics;
    engine::Ref<PlayerItemCollect> playerItemCollect;

    void SkillNukeAllEnemy();
    void SkillCollectAllItem();
    void SkillHealing();

    void OnEnable() override;

    // The hero is alive, the run is on and nothing has frozen the game.
    bool CanCast() const;

private:
    void Cast(RewardedPositionType reason, void (PanelCastSkill::*effect)());
    void ApplyNuke();
    void ApplyCollectAll();
    void ApplyHeal();
};
