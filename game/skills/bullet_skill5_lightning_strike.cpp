/*
 * Plays the effect, waits strikeDownTime, then hurts the units its circle overlaps and goes back
 * to the pool 0.4 s later. The flash has its own countdown, which the coroutine sets and Update
 * runs down. OnEnable clears both countdown and flash, so a reused copy starts dark.
 */
#include "game/skills/bullet_skill5_lightning_strike.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/player/collider_unit.h"
#include "game/player/player_effects.h"

void BulletSkill5LightningStrike::OnEnable() {
    flashLeft_ = 0.0f;
    if (strikeFlash) strikeFlash->SetActive(false);
}

void BulletSkill5LightningStrike::Update() {
    if (flashLeft_ <= 0.0f) return;
    flashLeft_ -= engine::Time::deltaTime;
    if (flashLeft_ <= 0.0f && strikeFlash) strikeFlash->SetActive(false);
}

void BulletSkill5LightningStrike::Shoot() { StartCoroutine(StrikeTask()); }

engine::Routine BulletSkill5LightningStrike::StrikeTask() {
    if (explodingEff) explodingEff->Play();
    co_await engine::WaitForSeconds{strikeDownTime};
    engine::Vector2 at = physUnit ? physUnit->pos2D() : engine::Vector2(0.0f);
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, aoeRange, targetLayerMask)) {
        auto* unit = UnitOf<BaseModelUnit>(c);
        if (!unit) continue;
        unit->TakeDamage(dmg);
        if (auto* hero = dynamic_cast<PlayerEffects*>(unit)) hero->Stun(1.0f);
    }
    if (strikeFlash) {
        strikeFlash->SetActive(true);
        flashLeft_ = 0.15f;
    }
    // Outlasts the flash's 0.15 s, so Update can hide it before the copy goes back.
    co_await engine::WaitForSeconds{0.4f};
    ReturnToPool();
}
