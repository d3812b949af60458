#pragma once
// An enemy: walks straight at the hero, hurts it by contact, takes damage and crowd
// control, drops gems or gold when it dies and goes back to its pool. The level-6
// enemy is the boss: its death wins the run.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/circle_collider2d.h"
#include "game/core/enemy_field.h"
#include "game/core/pool_timers.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/pickups/base_collectible_item.h"
#include "game/player/base_model_unit.h"

class EnemyManager;
class HitFlash;
class UIHPprogress;

class EnemyUnit : public BaseModelUnit, public Hostile {
public:
    engine::Ref<EnemyManager> enemyManager;
    int id = 0;
    int level = 0;  // 0-based level index
    float maxHP = 0;
    float hp = 0;
    float dmg = 0;
    float speed = 3;
    engine::Ref<ItemExp> expItem;
    engine::Ref<ItemGold> goldItem;
    float spawnGoldChange = 0;
    engine::Ref<ParticlesPool> destroyFx;
    engine::Ref<ParticlesPool> hitFx;
    engine::Ref<ParticlesPool> stunFx;
    bool isBoss = false;
    std::vector<engine::Ref<engine::GameObject>> allObjectEquip;
    std::vector<EnemyLevelDetail> levelObjDetail;
    std::function<void(EnemyUnit*)> onDeath;
    int expAmount = 0;
    engine::Ref<UIHPprogress> enemyHPBar;
    engine::Ref<HitFlash> hitFlash;  // the model turning pale on each hit
    EnemySkillWave* enemySkills = nullptr;  // an asset; outlives every scene
    engine::Ref<engine::CircleCollider2D> enemyCollider;
    bool disableMove = false;
    float durationSlow = 0;
    int knockBackFrame = 0;
    float durationStun = 0;
    float durationHit = 0;
    std::vector<int> expGr1{1, 1};
    std::vector<int> expGr2{2, 1};
    std::vector<int> expGr3{3, 2};
    std::vector<int> expGr4{3, 3, 1};

    EnemyUnit* InitStat(int levelIndex, float hpValue, float dmgValue, int exp, float multiStatValue, float speedValue,
                        float timeStamp);
    void TakeDamage(float damage) override;
    void Kill() override;
    int spawnId() const override { return id; }
    float ContactDamage() const override { return dmg; }
    void KnockBack(int frames);
    void Slow(float duration);
    void Stun(float duration);
    void RemoveCollider();
    void EnableCollider();
    void StartEnableColliderTask(float duration);
    void SetLocalScale(float value);
    const std::vector<int>& getExpList(int amount) const;
    float TrueSpeed();
    // True from the killing blow until the next InitStat: later hits in the same step do nothing.
    bool isDead() const { return isDead_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::Routine SpawnTask();
    engine::Routine EnableColliderTask(float duration);
    void HitWindowStep();
    void TakeEffect(const engine::Ref<ParticlesPool>& fx);
    void Drop();
    bool isDead_ = false;
};
