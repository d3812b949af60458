/*
 * Two endless coroutines work on the hero's life: one turns the current enemy contacts into
 * damage, the other calls for regeneration. The collision callbacks add and remove contacts by
 * spawn id, and the damage loop drops the stale ones before each pass. Neither loop runs until
 * StartTrackingHP is called.
 */
#include "game/player/player_check_hit.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/core/coroutine_extensions.h"
#include "game/player/collider_unit.h"

namespace {
Hostile* EnemyOf(const engine::Collision2D& collision) { return UnitOf<Hostile>(collision.collider); }
}  // namespace

void PlayerCheckHit::StartTrackingHP() {
    contactsEnemy.clear();
    // Without this a second start would leave the earlier loops running beside the new ones, and
    // each contact would hurt twice as often.
    StopTrackingHP();
    contactRoutine_ = StartCoroutine(CheckContactEnemy());
    regenRoutine_ = StartCoroutine(CheckPlayerRegenation());
}

void PlayerCheckHit::StopTrackingHP() {
    if (contactRoutine_) StopCoroutine(contactRoutine_);
    if (regenRoutine_) StopCoroutine(regenRoutine_);
    contactRoutine_ = {};
    regenRoutine_ = {};
}

void PlayerCheckHit::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (Hostile* enemy = EnemyOf(collision)) contactsEnemy[enemy->spawnId()] = enemy;
}

void PlayerCheckHit::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (Hostile* enemy = EnemyOf(collision)) contactsEnemy.erase(enemy->spawnId());
}

void PlayerCheckHit::ForgetGoneContacts() {
    // A copy pooled and handed out again under a new id never ends the contact under its old one.
    for (auto it = contactsEnemy.begin(); it != contactsEnemy.end();) {
        if (it->second)
            ++it;
        else
            it = contactsEnemy.erase(it);
    }
}

engine::Routine PlayerCheckHit::CheckContactEnemy() {
    while (true) {
        ForgetGoneContacts();
        HeroRun* run = playerController.get();
        if (run && !run->isInvincible()) {
            bool any = false;
            // Damage can end the run and clear the set: walk a copy.
            auto touching = contactsEnemy;
            for (auto& [id, contact] : touching) {
                // Resolved only when its turn comes, since an earlier hit in this pass can have
                // changed which enemies are still out of their pools.
                Hostile* enemy = contact.get();
                if (!enemy) continue;
                run->TakeDamage(enemy->ContactDamage(), false);
                any = true;
            }
            // One hit effect per pass, however many enemies dealt damage.
            if (any) run->PlayHitEff();
        }
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    }
}

engine::Routine PlayerCheckHit::CheckPlayerRegenation() {
    while (true) {
        // The wait comes first, so regeneration begins a second after tracking starts.
        co_await CoroutineExtensions::GetWaitForSeconds(1.0f);
        HeroRun* run = playerController.get();
        if (run && run->lifeShown() < 1.0f) run->Regenation();
    }
}
