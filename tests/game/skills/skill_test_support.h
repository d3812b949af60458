#pragma once
// A real run with no enemies and hand-made skill templates: the pool holds only what a
// test puts in it, the hero owns nothing, and the run's stats start plain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/player/base_bullet.h"
#include "game/player/player_physics.h"
#include "game/skills/active_skill.h"
#include "game/skills/player_skills.h"
#include "game/skills/skill_passive_boost_attribute.h"
#include "game/skills/skill_pool.h"
#include "tests/support/game_fixture.h"

// A projectile that stays out until it is returned.
class TestBullet : public BaseBullet {};

// Counts its volleys and re-activations; with a bullet template, each volley launches one copy.
class CountingSkill : public ActiveSkill {
public:
    int volleys = 0;
    bool firing = true;
    engine::Ref<TestBullet> bullet;
    std::vector<int>* reactivated = nullptr;  // ids in the order they were re-activated

    void ReActivate() override {
        if (reactivated) reactivated->push_back(id);
    }

protected:
    bool HasFiringLoop() const override { return firing; }
    engine::Routine GenerateBullet() override {
        ++volleys;
        if (bullet) {
            if (TestBullet* b = bullet->GetPooledInstance<TestBullet>()) RegisterBullet(b);
        }
        co_return;
    }
};

class CountingPassive : public SkillPassiveBoostAttribute {
public:
    std::vector<int>* reactivated = nullptr;
    void ReActivate() override {
        if (reactivated) reactivated->push_back(id);
        SkillPassiveBoostAttribute::ReActivate();
    }
};

class SkillRun : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        empty.enemyWaves.push_back(EnemyWave{});  // nothing spawns by itself
        enemies()->enemyWaveDataSO = &empty;
        StartRun();
        ASSERT_TRUE(skills() && pool()) << "the gameplay scene must give the hero a skill set and its pool";
        skills()->ResetSkill();  // whatever the authored pool's first choice gave
        // Without their popups the choices grant at once, so draws can be checked alone.
        skills()->popupChooseSkill = nullptr;
        skills()->popupChestSkill = nullptr;
        pool()->firstSessionSkill.clear();
        pool()->activeSkills.clear();
        pool()->passiveSkills.clear();
        Frames(1);
        PlayerController* p = pc();
        p->gameplayStats = CharacterStat{};
        p->playerStats = CharacterStat{};
        p->playerStats.maxHP = 100;
        p->playerStats.speed = 5;
        p->_currentHP = 100;
    }

    PlayerSkills* skills() { return pc()->playerSkills.get(); }
    SkillPool* pool() { return skills()->gameData.get(); }
    PlayerPhysics* hero() { return pc()->playerPhysics.get(); }

    // An active template with `levels` levels, every table filled, in the pool.
    CountingSkill* Active(int id, int levels = 10, float cooldown = 1.0f) {
        auto* s = engine::CreateTemplate("Active" + std::to_string(id))->AddComponent<CountingSkill>();
        s->id = id;
        s->dmg.assign(static_cast<std::size_t>(levels), 10.0f);
        s->dps.assign(static_cast<std::size_t>(levels), 1.0f);
        s->speed.assign(static_cast<std::size_t>(levels), 5.0f);
        s->aoe.assign(static_cast<std::size_t>(levels), 2.0f);
        s->cooldown.assign(static_cast<std::size_t>(levels), cooldown);
        s->projectileCount.assign(static_cast<std::size_t>(levels), 1);
        s->pierceCount.assign(static_cast<std::size_t>(levels), 1);
        s->duration.assign(static_cast<std::size_t>(levels), 1.0f);
        s->reactivated = &reactivated;
        pool()->activeSkills.push_back(s);
        return s;
    }
    CountingPassive* Passive(int id, CharacterStatType type = CharacterStatType::GOLD_MULTI, float amount = 0.1f,
                             int maxLevel = 5) {
        auto* s = engine::CreateTemplate("Passive" + std::to_string(id))->AddComponent<CountingPassive>();
        s->id = id;
        s->characterStatType = type;
        s->amountIncrease = amount;
        s->maxLevel = maxLevel;
        s->reactivated = &reactivated;
        pool()->passiveSkills.push_back(s);
        return s;
    }
    TestBullet* BulletTemplate() { return engine::CreateTemplate("TestBullet")->AddComponent<TestBullet>(); }

    // Picks the skill until it reaches the level.
    void PickTo(int id, int level) {
        skills()->AddSkill(id);
        for (int i = 0; i < 50 && skills()->FindPlayerSkill(id) && skills()->FindPlayerSkill(id)->level < level; ++i)
            skills()->AddSkill(id);
    }
    template <class T>
    T* Owned(int id) {
        return dynamic_cast<T*>(skills()->FindPlayerSkill(id));
    }

    EnemyWaveData empty;
    std::vector<int> reactivated;
};
