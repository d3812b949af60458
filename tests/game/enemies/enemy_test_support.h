#pragma once
// A run with an empty timeline: tests spawn their own enemies at chosen spots around
// the hero and step the game one physics step per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/content/unit_templates.h"
#include "game/enemies/enemy_unit.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/player/player_physics.h"
#include "game/skills/player_skills.h"
#include "tests/support/game_fixture.h"

class EnemyRun : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        empty.enemyWaves.push_back(EnemyWave{});  // nothing spawns by itself
        enemies()->enemyWaveDataSO = &empty;
        StartRun();
        // The run hands the hero a first skill; these tests place their own.
        if (auto* skills = engine::FindObjectOfType<PlayerSkills>()) skills->ResetSkill();
        PlayerController* p = pc();
        p->playerStats.regen = 0;
        p->playerStats.armorMulti = 0;
        p->playerStats.maxHP = 1000;
        p->_currentHP = 1000;
    }

    EnemyUnit* MakeTemplate(const EnemyTemplateDef& def = {}) {
        return MakeEnemyTemplate(def, session.content().effects);
    }
    // As the wave routine spawns, but at hero + offset and with no contact damage.
    EnemyUnit* Spawn(EnemyUnit* tmpl, engine::Vector2 offset, int level = 0, float hp = 100.0f, int exp = 1,
                     float speed = -1.0f) {
        EnemyUnit* e = enemies()->InitEnemy(tmpl);
        if (!e) return nullptr;
        const engine::Vector2 hero = Hero2D();
        e->SetPositon2D(hero.x + offset.x, hero.y + offset.y);
        e->InitStat(level, hp, 0.0f, exp, 1.0f, speed, 0.0f);
        ++enemies()->numberEnemy;
        return e;
    }
    engine::Vector2 Hero2D() { return pc()->playerPhysics->pos2D(); }

    // Velocity along the line to the hero: positive closing in, negative backing off.
    float Approach(EnemyUnit* e) {
        const engine::Vector2 d = Hero2D() - e->physUnit->pos2D();
        const float len = engine::math::Magnitude(d);
        if (len <= 1e-5f) return 0.0f;
        const engine::Vector2 v = e->physUnit->velocity();
        return (v.x * d.x + v.y * d.y) / len;
    }
    // How the enemy moved in the last step: 'f' full speed at the hero, 's' slowed (0.6),
    // '0' standing, 'a' full speed away, '?' anything else.
    char Gait(EnemyUnit* e) {
        const float a = Approach(e), s = e->speed, tol = 1e-3f;
        if (std::fabs(a - s) < tol) return 'f';
        if (std::fabs(a - 0.6f * s) < tol) return 's';
        if (std::fabs(a) < tol) return '0';
        if (std::fabs(a + s) < tol) return 'a';
        return '?';
    }
    // Frames run until the condition held; max + 1 when it never did.
    int FramesUntil(const std::function<bool()>& done, int max) {
        for (int i = 1; i <= max; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return max + 1;
    }

    EnemyWaveData empty;
};
