#pragma once
// A run with an empty timeline and hand-made enemies, with the missile, orb and frost
// skills built from their kinds as the content builder builds them, and owned by the
// hero as a pick would own them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "game/content/skill_kinds.h"
#include "game/skills/active_skill.h"
#include "tests/game/enemies/enemy_test_support.h"

class SkillRunA : public EnemyRun {
protected:
    // One level; every table one entry long, sensible values the tests override.
    static ActiveSkillDef Def(const std::string& kind) {
        ActiveSkillDef d;
        d.name = "Test " + kind;
        d.kind = kind;
        d.id = 900;
        d.skillName = "name";
        d.skillDescription = "what it does";
        d.iconSkill = "icon";
        d.dmg = {10};
        d.dps = {5};
        d.speed = {4};
        d.aoe = {3};
        d.cooldown = {1};
        d.duration = {2};
        d.projectileCount = {1};
        d.pierceCount = {3};
        d.color = engine::Color{0.4f, 0.8f, 1.0f, 1.0f};
        return d;
    }
    // The template of the kind, as the content builder makes it from the record.
    template <class S>
    S* Template(const ActiveSkillDef& def) {
        const SkillKind& kind = AllSkillKinds().at(def.kind);
        ActiveSkill* made = kind.build(def, session.content().effects);
        return dynamic_cast<S*>(made);
    }
    // A copy owned by the hero, as a pick makes it (no Activate yet).
    template <class S>
    S* Own(const ActiveSkillDef& def) {
        S* tmpl = Template<S>(def);
        if (!tmpl) return nullptr;
        S* copy = engine::Instantiate(*tmpl);
        copy->level = 0;
        copy->host = pc()->playerPhysics.get();
        return copy;
    }
    // The shown copies of a projectile kind.
    template <class B>
    static std::vector<B*> Shown() {
        std::vector<B*> out;
        for (B* b : engine::FindObjectsOfType<B>())
            if (b->gameObject()->activeInHierarchy()) out.push_back(b);
        return out;
    }
    engine::Vector3 Hero3D() { return pc()->playerPhysics->pos3D(); }
    // A standing enemy at hero + offset, with a lot of hit points.
    EnemyUnit* Dummy(engine::Vector2 offset, float hp = 10000.0f) {
        if (!dummyTemplate) dummyTemplate = MakeTemplate();
        EnemyUnit* e = Spawn(dummyTemplate, offset, 0, hp, 1, 0.0f);
        Frames(1);  // its collider comes on one physics step after spawning
        return e;
    }
    float Lost(const EnemyUnit* e) const { return e->maxHP - e->hp; }

    EnemyUnit* dummyTemplate = nullptr;
};
