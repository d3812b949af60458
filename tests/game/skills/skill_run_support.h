#pragma once
// A run with an empty timeline in which tests build skills and projectiles from the
// game's own skill kinds, hand-place enemies, and watch hit points frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "game/content/skill_kinds.h"
#include "game/skills/active_skill.h"
#include "tests/game/enemies/enemy_test_support.h"

class SkillRunB : public EnemyRun {
protected:
    // One level of plain values; tests change what they look at.
    static ActiveSkillDef Def(const std::string& kind) {
        ActiveSkillDef d;
        d.name = "Test " + kind;
        d.kind = kind;
        d.id = 77;
        d.skillName = "name of " + kind;
        d.skillDescription = "about " + kind;
        d.iconSkill = "icon_" + kind;
        d.dmg = {10};
        d.dps = {20};
        d.speed = {4};
        d.aoe = {2};
        d.cooldown = {1};
        d.projectileCount = {1};
        d.pierceCount = {3};
        d.duration = {2};
        for (const auto& [name, value] : AllSkillKinds().at(kind).bulletValues) d.bullet[name] = value;
        return d;
    }
    // The skill template of the kind, as the content builder makes it.
    template <class S>
    S* Build(const ActiveSkillDef& def) {
        ActiveSkill* made = AllSkillKinds().at(def.kind).build(def, session.content().effects);
        return dynamic_cast<S*>(made);
    }
    // An owned copy in the run, as the hero's skill set makes it (not yet activated).
    template <class S>
    S* Own(const S* tmpl) {
        S* s = engine::Instantiate(*tmpl);
        s->host = pc()->playerPhysics.get();
        s->level = 0;
        return s;
    }
    // A still enemy that colliders can find (its collider comes on one physics step after spawning).
    EnemyUnit* Still(engine::Vector2 offset, float hp = 10000.0f, int level = 0) {
        if (!enemyTemplate) enemyTemplate = MakeTemplate();
        EnemyUnit* e = Spawn(enemyTemplate, offset, level, hp, 1, 0.0f);
        return e;
    }
    engine::Vector3 Hero3D() { return pc()->pos3D(); }

    // Frames run while watching: called after each one.
    void Watch(int frames, const std::function<void(int)>& each) {
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            each(i);
        }
    }

    EnemyUnit* enemyTemplate = nullptr;
};

// The hit points an enemy lost, one entry per frame in which it lost any.
struct HpLog {
    struct Drop {
        int frame;
        float amount;
    };
    EnemyUnit* enemy = nullptr;
    float last = 0;
    std::vector<Drop> drops;

    explicit HpLog(EnemyUnit* e) : enemy(e), last(e->hp) {}
    void Look(int frame) {
        if (enemy->hp < last - 1e-4f) drops.push_back({frame, last - enemy->hp});
        last = enemy->hp;
    }
    float Total() const {
        float t = 0;
        for (const Drop& d : drops) t += d.amount;
        return t;
    }
};
