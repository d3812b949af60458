/*
 * Carries one enemy from spawn to death. InitStat refills its stats and starts SpawnTask, which a
 * fixed step later shows the level's look and turns the collider on. FixedUpdate steers toward the
 * target at TrueSpeed, reports to the manager and runs the hit window. TakeDamage ends the life:
 * it drops loot, calls onDeath, moves the body away and pools it, or for the boss wins the run and
 * destroys it. InitStat must run on each reuse, because it is what clears isDead_.
 */
#include "game/enemies/enemy_unit.h"

#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/enemies/enemy_manager.h"
#include "game/player/utils.h"
#include "game/presentation/ui_hp_progress.h"
#include "game/presentation/hit_flash.h"

using engine::Vector2;
using engine::Vector3;

EnemyUnit* EnemyUnit::InitStat(int levelIndex, float hpValue, float dmgValue, int exp, float multiStatValue,
                               float speedValue, float /*timeStamp*/) {
    isDead_ = false;
    level = levelIndex;
    maxHP = hp = hpValue * multiStatValue;
    dmg = dmgValue * multiStatValue;
    expAmount = exp;
    // -1 (kKeepTemplateSpeed) leaves speed as it stands.
    if (speedValue != -1.0f) speed = speedValue;
    isBoss = levelIndex == 5;
    if (enemySkills && enemyManager) {
        EnemySkills record;
        record.host = this;
        record.dmgLevel = &enemySkills->dmgLevel;
        record.skillWaves = &enemySkills->enemySkillWaves;
        enemyManager->LoadEnenmySkill(record);
    }
    if (enemyHPBar) enemyHPBar->SetAmount(1.0f);
    StartCoroutine(SpawnTask());
    return this;
}

void EnemyUnit::Awake() {
    BaseModelUnit::Awake();
    enemyManager = engine::FindObjectOfType<EnemyManager>(true);
}

engine::Routine EnemyUnit::SpawnTask() {
    // Pieces are hidden first, since a reused enemy may still wear those of its last level.
    for (auto& piece : allObjectEquip)
        if (piece) piece->SetActive(false);
    co_await engine::WaitForFixedUpdate{};
    if (level >= 0 && static_cast<std::size_t>(level) < levelObjDetail.size()) {
        EnemyLevelDetail& look = levelObjDetail[static_cast<std::size_t>(level)];
        for (auto& piece : look.levelObj)
            if (piece) piece->SetActive(true);
        SetLocalScale(look.scaleValue);
    }
    EnableCollider();
}

void EnemyUnit::FixedUpdate() {
    // Without a living target the enemy stops, and the slow, stun and hit timers stop with it.
    if (!target || !target->IsAlive()) {
        if (physUnit) physUnit->SetVelocity(Vector2(0.0f));
        return;
    }
    if (!disableMove && physUnit) {
        Vector2 d = target->pos2D() - physUnit->pos2D();
        const float dist = engine::math::Magnitude(d);
        // Avoids dividing by zero when the enemy stands on the target.
        Vector2 dir = dist <= 0.00001f ? Vector2(0.0f) : d / dist;
        physUnit->SetVelocity(dir * TrueSpeed());
        physUnit->LookAt(target->pos3D());
        if (enemyManager) enemyManager->UpdateDistanceEnemy(this);
    }
    HitWindowStep();
}

void EnemyUnit::Update() {
    if (!disableMove && physUnit) physUnit->Validate3DPos();
}

// Each call uses up one step of one effect, so it must run just once per fixed step. Knockback
// comes before slow and slow before stun: a stun received while slowed starts counting when the
// slow ends.
float EnemyUnit::TrueSpeed() {
    const float step = engine::Time::fixedDeltaTime;
    if (knockBackFrame > 0) {
        --knockBackFrame;
        return -speed;
    }
    if (durationSlow > 0) {
        durationSlow -= step;
        return speed * 0.6f;
    }
    if (durationStun > 0) {
        durationStun -= step;
        return 0.0f;
    }
    return speed;
}

// hitFx plays when the window closes, not at the blow, and blows that land meanwhile don't extend
// it.
void EnemyUnit::HitWindowStep() {
    if (durationHit <= 0) return;
    durationHit -= engine::Time::fixedDeltaTime;
    if (durationHit <= 0) TakeEffect(hitFx);
}

void EnemyUnit::TakeEffect(const engine::Ref<ParticlesPool>& fx) {
    if (!fx || !physUnit || !physUnit->mainObj) return;
    if (auto* copy = fx->GetPooledInstance<ParticlesPool>(physUnit->pos3D()))
        copy->transform()->SetLocalScale(physUnit->mainObj->localScale());
}

void EnemyUnit::TakeDamage(float damage) {
    // A second blow in the step that killed it must not drop, count or pool it again.
    if (isDead_) return;
    hp -= damage;
    if (durationHit <= 0) durationHit = 0.3f;
    if (damage > 0 && hitFlash) hitFlash->Flash();
    if (enemyHPBar && maxHP != 0) enemyHPBar->SetAmount(hp / maxHP);
    if (hp > 0) return;

    // Set before the callback below, so damage it causes returns at the guard above.
    isDead_ = true;
    Drop();
    TakeEffect(destroyFx);
    if (onDeath) {
        // The callback is moved out first so that it stays alive while it runs, even if onDeath is
        // reassigned.
        auto callback = std::move(onDeath);
        onDeath = nullptr;
        callback(this);
    }
    if (physUnit) {
        // Comes after Drop and TakeEffect, which read the position where the enemy died.
        Vector2 away = (target ? target->pos2D() : physUnit->pos2D()) + Vector2(1000.0f, 1000.0f);
        physUnit->SetPos2D(away);
    }
    if (!isBoss) {
        ReturnToPool();
        return;
    }
    isBoss = false;
    if (playerController) playerController->WinGame();
    engine::Destroy(gameObject());
}

void EnemyUnit::Drop() {
    if (!expItem || !goldItem || !physUnit) return;
    Vector3 at = physUnit->pos3D();
    // One roll decides between a single gold item and the gems, never both.
    if (engine::Random::value() < spawnGoldChange) {
        goldItem->GetPooledInstance<ItemGold>(at);
        return;
    }
    for (int v : getExpList(expAmount)) {
        Vector2 o = Utils::GetRandomPosBetweenRange(0.0f, 1.0f);
        if (auto* gem = expItem->GetPooledInstance<ItemExp>(at + Vector3(o.x, 0.0f, o.y))) gem->SetAmountExp(v);
    }
}

void EnemyUnit::Kill() {
    if (!isBoss) TakeDamage(maxHP);
}

void EnemyUnit::KnockBack(int frames) {
    if (knockBackFrame > 0) return;
    knockBackFrame = frames;
}

// A new duration replaces what is left, even when it is shorter.
void EnemyUnit::Slow(float duration) { durationSlow = duration; }

void EnemyUnit::Stun(float duration) {
    durationStun = duration;
    TakeEffect(stunFx);
}

void EnemyUnit::RemoveCollider() {
    disableMove = true;
    if (enemyCollider) enemyCollider->SetEnabled(false);
}

void EnemyUnit::EnableCollider() {
    disableMove = false;
    if (enemyCollider) enemyCollider->SetEnabled(true);
}

void EnemyUnit::StartEnableColliderTask(float duration) { StartCoroutine(EnableColliderTask(duration)); }

engine::Routine EnemyUnit::EnableColliderTask(float duration) {
    co_await engine::WaitForSeconds{duration};
    if (physUnit) physUnit->Validate2DPos();
    EnableCollider();
}

void EnemyUnit::SetLocalScale(float value) {
    if (physUnit && physUnit->mainObj) physUnit->mainObj->SetLocalScale(Vector3(value));
    if (enemyCollider) enemyCollider->SetRadius(value);
}

// Splits the amount into gems: by default 5 gives 3 + 2 and 7 gives 3 + 3 + 1. Amounts not listed
// use expGr1.
const std::vector<int>& EnemyUnit::getExpList(int amount) const {
    switch (amount) {
        case 3: return expGr2;
        case 5: return expGr3;
        case 7: return expGr4;
        default: return expGr1;
    }
}
