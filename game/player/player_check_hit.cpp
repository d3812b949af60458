#include "game/player/player_check_hit.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/core/coroutine_extensions.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/player_controller.h"
#include "game/presentation/ui_hp_progress.h"

namespace {
EnemyUnit* EnemyOf(const engine::Collision2D& collision) {
    if (!collision.collider) return nullptr;
    engine::Transform* parent = collision.collider->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<EnemyUnit>() : nullptr;
}
}  // namespace

void PlayerCheckHit::StartTrackingHP() {
    contactsEnemy.clear();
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
    if (EnemyUnit* enemy = EnemyOf(collision)) contactsEnemy[enemy->id] = enemy;
}

void PlayerCheckHit::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (EnemyUnit* enemy = EnemyOf(collision)) contactsEnemy.erase(enemy->id);
}

engine::Routine PlayerCheckHit::CheckContactEnemy() {
    while (true) {
        PlayerController* pc = playerController.get();
        if (pc && !pc->invicible) {
            bool any = false;
            // Damage can end the run and clear the set: walk a copy.
            auto touching = contactsEnemy;
            for (auto& [id, enemy] : touching) {
                if (!enemy) continue;
                pc->TakeDamage(enemy->dmg, false);
                any = true;
            }
            if (any) pc->PlayHitEff();
        }
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    }
}

engine::Routine PlayerCheckHit::CheckPlayerRegenation() {
    while (true) {
        co_await CoroutineExtensions::GetWaitForSeconds(1.0f);
        PlayerController* pc = playerController.get();
        if (pc && pc->playerHpProgress && pc->playerHpProgress->getAmount() < 1.0f) pc->Regenation();
    }
}
