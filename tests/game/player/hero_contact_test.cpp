// The hero on the flat plane: joystick movement with stun and slow, contact damage from
// touching enemies every 0.1 s (and none once they leave), regeneration, and the kill-all rings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/device/device.h"
#include "engine/input/joystick.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_unit.h"
#include "game/player/player_animator.h"
#include "game/player/player_check_hit.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "game/presentation/ui_hp_progress.h"
#include "tests/support/game_fixture.h"

namespace {

// Starts a run in which no enemy appears by itself, places hand-made enemies around the hero and
// watches health, speed and contacts as game time passes. Enemies come from one shared template
// and walk to the hero; the hero's hit check then lists them by spawn id while they touch, and
// their damage arrives in ticks. Tests wait for that list to fill before taking a health reading,
// then compare it with a later one. The empty wave data has to be in place before the run starts,
// and the hero's armour reduction and regeneration are zeroed after it, so that losses match the
// raw damage.
class Hero : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        enemies()->enemyWaveDataSO = &empty;  // nothing spawns by itself
        empty.enemyWaves.push_back(EnemyWave{});
        StartRun();
        EnemyTemplateDef def;
        def.name = "Touchy";
        def.speed = 3.0f;
        def.levelObjDetail = {{0.5f, {}}};
        touchy = MakeEnemyTemplate(def, session.content().effects);
        pc()->playerStats.armorMulti = 0;
        pc()->playerStats.regen = 0;
    }
    EnemyUnit* SpawnAt(engine::Vector2 offset, float dmg) {
        EnemyUnit* e = enemies()->InitEnemy(touchy);
        // Offsets are measured from where the hero is now, on the flat plane, so spawning works
        // wherever the run has put the hero.
        const engine::Vector2 hero = pc()->playerPhysics->pos2D();
        e->SetPositon2D(hero.x + offset.x, hero.y + offset.y);
        e->InitStat(0, 1000.0f, dmg, 1, 1.0f, -1.0f, 0.0f);
        // Contacts are keyed by spawn id. Without this step two enemies would share an id, and the
        // list could not hold both.
        ++enemies()->numberEnemy;  // as the wave routine does: the next id
        return e;
    }
    float Speed() { return engine::math::Magnitude(pc()->playerPhysics->velocity()); }

    EnemyWaveData empty;
    EnemyUnit* touchy = nullptr;
};

TEST_F(Hero, TwoTouchingEnemiesDealTheirDamageEveryTenthOfASecond) {
    PlayerController* p = pc();
    p->playerStats.maxHP = 1000;
    p->_currentHP = 1000;
    SpawnAt({1.2f, 0.0f}, 5.0f);
    SpawnAt({-1.2f, 0.0f}, 5.0f);
    ASSERT_TRUE(RunUntil([&] { return p->playerCheckHit->contactsEnemy.size() == 2; }, 50)) << "both reach the hero";
    // Read once both enemies touch, so their walk to the hero does not count toward the measured
    // second.
    const float hp0 = p->_currentHP;
    const auto buzz0 = engine::Handheld::vibrateCount();
    Seconds(1.0);
    // The tolerance of 10 is one whole tick, because the second may begin or end between ticks.
    EXPECT_NEAR(hp0 - p->_currentHP, 100.0f, 10.0f) << "10 ticks × 2 enemies × 5";
    // The counter is shared by the whole process, so the difference is what matters. Two enemies
    // in one tick still give a single vibration.
    EXPECT_NEAR(static_cast<double>(engine::Handheld::vibrateCount() - buzz0), 10.0, 1.0) << "one feedback per tick";

    p->invicible = true;
    const float shielded = p->_currentHP;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(p->_currentHP, shielded) << "the shield stops contact damage";
    p->invicible = false;
    Seconds(0.2);
    // The enemies stayed in contact under the shield, so damage resumes without a new touch.
    EXPECT_LT(p->_currentHP, shielded);
}

// Runs its action once, from inside the physics engine's report of the next contact.
class OnNextContact : public engine::Behaviour {
public:
    std::function<void()> action;
    void OnCollisionEnter2D(const engine::Collision2D&) override {
        if (!action) return;
        // The action is moved out and cleared before it runs, because running it may cause another
        // contact report that would come back in here. The empty action also tells the waiting
        // test that it has run.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

// How an enemy that was touching the hero leaves it.
enum class Way { WalksOff, DiesAndIsPooled, DiesAndIsHandedOutAgainFarAway, DiesAndIsHandedOutAgainInOneContactReport };
struct Leaving {
    const char* name;
    Way way;
};
// The test framework finds this by argument type and uses it to name the case in failure messages.
void PrintTo(const Leaving& c, std::ostream* os) { *os << c.name; }

class EnemyLeaves : public Hero, public ::testing::WithParamInterface<Leaving> {
protected:
    // A failed ASSERT leaves only this function, so the caller has to check HasFatalFailure before
    // going on.
    void Leave(EnemyUnit* e) {
        switch (GetParam().way) {
            case Way::WalksOff: {
                e->speed = -e->speed;  // backs away from the hero
                Seconds(1.0);
                // Confirms that the enemy really left; otherwise a missing loss of health could
                // not be told from contact damage that is broken.
                const engine::Vector2 gap = e->physUnit->pos2D() - pc()->playerPhysics->pos2D();
                ASSERT_GT(engine::math::Magnitude(gap), 3.0f) << "it must be well clear of the hero";
                break;
            }
            case Way::DiesAndIsPooled:
                e->Kill();
                ASSERT_TRUE(e->isInPool());
                break;
            case Way::DiesAndIsHandedOutAgainFarAway:
                KillAndHandOutAgain(e);
                break;
            case Way::DiesAndIsHandedOutAgainInOneContactReport: {
                // While the engine reports contacts it holds collider changes back, so the copy
                // is out again before its old contact could end: only the handle can tell.
                auto* hook = pc()->playerCheckHit->gameObject()->AddComponent<OnNextContact>();
                // The kill and the new spawn happen inside the physics report, which the second
                // enemy's arrival sets off.
                hook->action = [this, e] { KillAndHandOutAgain(e); };
                SpawnAt({-1.2f, 0.0f}, 0.0f);  // a harmless second enemy whose arrival is reported
                ASSERT_TRUE(RunUntil([&] { return !hook->action; }, 50)) << "the second enemy reaches the hero";
                break;
            }
        }
    }
    void KillAndHandOutAgain(EnemyUnit* e) {
        e->Kill();
        // Thirty units away but with its damage kept at 5, so a contact wrongly carried over from
        // its previous life would still hurt and be caught.
        EnemyUnit* again = SpawnAt({0.0f, 30.0f}, 5.0f);
        // The address is the same in both lives, so comparing pointers cannot tell the new enemy
        // from the old one.
        ASSERT_EQ(again, e) << "the pool hands the same copy out again";
        // Standing still keeps it from walking back to the hero during the measured second.
        again->speed = 0;
    }
};

TEST_P(EnemyLeaves, AndStopsHurtingTheHero) {
    PlayerController* p = pc();
    p->playerStats.maxHP = 1000;
    p->_currentHP = 1000;
    EnemyUnit* e = SpawnAt({1.2f, 0.0f}, 5.0f);
    ASSERT_TRUE(RunUntil([&] { return p->playerCheckHit->contactsEnemy.size() == 1; }, 50)) << "it reaches the hero";
    const float touching = p->_currentHP;
    Seconds(0.5);
    ASSERT_LT(p->_currentHP, touching) << "it hurts while it touches";

    Leave(e);
    ASSERT_FALSE(HasFatalFailure());
    // Lets the contact end and any pending tick finish before the reading that must then stay
    // unchanged.
    Frames(2);
    const float left = p->_currentHP;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(p->_currentHP, left);
    // The list need not be empty, because the harmless second enemy may still be touching; only
    // the one that left must be absent.
    for (const auto& [id, contact] : p->playerCheckHit->contactsEnemy)
        EXPECT_NE(contact.get(), static_cast<Hostile*>(e)) << "still in contact under spawn id " << id;
}

INSTANTIATE_TEST_SUITE_P(Ways, EnemyLeaves,
                         ::testing::Values(Leaving{"WalksOff", Way::WalksOff},
                                           Leaving{"DiesAndIsPooled", Way::DiesAndIsPooled},
                                           Leaving{"DiesAndIsHandedOutAgainFarAway",
                                                   Way::DiesAndIsHandedOutAgainFarAway},
                                           Leaving{"DiesAndIsHandedOutAgainInOneContactReport",
                                                   Way::DiesAndIsHandedOutAgainInOneContactReport}),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

TEST_F(Hero, EndingTheRunStopsTheTicksAndANewRunStartsWithNoContacts) {
    PlayerController* p = pc();
    p->playerStats.maxHP = 1000;
    p->_currentHP = 1000;
    SpawnAt({1.2f, 0.0f}, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !p->playerCheckHit->contactsEnemy.empty(); }, 50));
    p->GiveUp();
    const float after = p->_currentHP;
    Frames(30);
    EXPECT_FLOAT_EQ(p->_currentHP, after);
    // Called directly in place of a whole new run: starting the tracking is what drops contacts
    // left over from the last one.
    p->playerCheckHit->StartTrackingHP();
    EXPECT_TRUE(p->playerCheckHit->contactsEnemy.empty());
}

TEST_F(Hero, RegenerationHealsOnlyAWoundedHeroWithARegenStat) {
    PlayerController* p = pc();
    p->playerStats.maxHP = 150;
    p->_currentHP = 150;
    p->playerStats.regen = 1.0f;  // 1/15 of max HP a second
    p->playerHpProgress->SetAmount(1.0f);
    // Starts with a hero at full health, so two seconds of regeneration must not lift it past the
    // maximum of 150.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(p->_currentHP, 150.0f);
    // 150 - 60 leaves 90, and the next tick adds 150 / 15 = 10, which makes 100.
    p->TakeDamage(60.0f, true);
    Seconds(1.0);
    EXPECT_NEAR(p->_currentHP, 100.0f, 1e-3f) << "one tick heals 10";
    p->playerStats.regen = 0;
    Seconds(2.0);
    EXPECT_NEAR(p->_currentHP, 100.0f, 1e-3f) << "no regen stat, no heal";
}

TEST_F(Hero, TheStickMovesAtFullSpeedOutsideTheDeadZoneAndStunStopsIt) {
    PlayerController* p = pc();
    PlayerMovement* m = p->playerMovement.get();
    const float full = p->GetSpeed();
    ASSERT_GT(full, 0.0f);
    input.SetGamepadConnected(true);
    struct Case {
        float x, y, speed;
    };
    // The stick's length does not scale the speed: (0.3, -0.4) has length 0.5 and still gives full
    // speed, while (0.05, 0.05), about 0.07 long, falls in the dead zone.
    const Case cases[] = {{1, 0, full}, {0.5f, 0, full}, {0.3f, -0.4f, full}, {0.05f, 0.05f, 0.0f}};
    for (const Case& c : cases) {
        input.SetStick(c.x, c.y);
        Frames(3);
        EXPECT_NEAR(Speed(), c.speed, 1e-3f) << "stick " << c.x << ", " << c.y;
    }
    input.SetStick(0, 0);
    Frames(20);
    ASSERT_TRUE(m->playerAnimator && m->playerAnimator->animator);
    EXPECT_FLOAT_EQ(m->playerAnimator->animator->GetFloat("Walk"), 0.0f) << "standing still";
    input.SetStick(1, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(m->playerAnimator->animator->GetFloat("Walk"), 1.0f) << "walking from the first step with input";
    m->Slow(1.0f, 0.3f);
    Frames(3);
    // A slow of 0.3 takes that share away and leaves 0.7 of full speed.
    EXPECT_NEAR(Speed(), 0.7f * full, 1e-3f);
    m->Stun(0.5f);
    Frames(3);
    EXPECT_NEAR(Speed(), 0.0f, 1e-3f) << "stunned with the stick held";
    const float slowLeft = m->durationSlow;
    Frames(5);
    EXPECT_FLOAT_EQ(m->durationSlow, slowLeft) << "a stun holds the slow timer still";
    // Both effects must go: if the slow survived, the speed would come back as 0.7 of full.
    m->RemoveAllStatus();
    Frames(2);
    EXPECT_NEAR(Speed(), full, 1e-3f);
    input.SetStick(0, 0);
}

TEST_F(Hero, TheKillAllRingsReachTwentyNineUnitsButNotThirtyOne) {
    EnemyUnit* near = SpawnAt({29.0f + 0.5f, 0.0f}, 0.0f);  // its collider reaches 29 units out
    EnemyUnit* far = SpawnAt({0.0f, 31.0f + 0.5f}, 0.0f);   // its collider stays 31 units out
    // Neither enemy may walk, or the far one could come within reach while the rings spread.
    near->speed = far->speed = 0;
    Frames(2);
    pc()->playerMovement->physUnit->SetVelocity({0, 0});
    pc()->playerPhysics->KillAllCloseEnemy();
    Seconds(0.7);
    EXPECT_TRUE(near->isDead());
    EXPECT_FALSE(far->isDead());
    // The near enemy counts as one kill, even though several rings may pass over it.
    EXPECT_EQ(pc()->creatureKilled, 1);
}

TEST_F(Hero, TheModelAndItsFlatProxyFollowTheGroundPlaneRule) {
    Fake2dPhysUnit* unit = pc()->playerPhysics.get();
    pc()->playerPhysics->SetIsAlive(false);  // hold still
    unit->SetPos2D({3.0f, -4.0f});
    // A flat (x, y) becomes (x, 0, y) for the model and (x, y, 0) for the physics proxy, so flat y
    // is the model's z.
    EXPECT_EQ(unit->mainObj->position(), engine::Vector3(3.0f, 0.0f, -4.0f));
    EXPECT_EQ(unit->obj2d->position(), engine::Vector3(3.0f, -4.0f, 0.0f));
    unit->SetPos3D({3.0f, 7.0f, -4.0f});
    EXPECT_FLOAT_EQ(unit->pos3D().y, 7.0f);
    Frames(1);
    EXPECT_NEAR(unit->pos3D().y, 0.0f, 1e-6f) << "the next frame's sync puts the model back on the ground";
    // Covers axis, diagonal and uneven directions. (-3, 4) has length 5, so the model must face
    // (-0.6, 0, 0.8).
    for (engine::Vector2 dir : {engine::Vector2(1, 0), engine::Vector2(0, -1), engine::Vector2(-3, 4), engine::Vector2(-1, -1)}) {
        unit->LookAt(unit->pos2D() + dir);
        const engine::Vector3 f = unit->mainObj->forward();
        const engine::Vector2 want = engine::math::Normalize(dir);
        EXPECT_NEAR(f.x, want.x, 1e-5f) << dir.x << ", " << dir.y;
        EXPECT_NEAR(f.z, want.y, 1e-5f) << dir.x << ", " << dir.y;
        EXPECT_NEAR(f.y, 0.0f, 1e-6f);
    }
    const engine::Quaternion before = unit->mainObj->rotation();
    // Looking at its own position gives a zero-length direction, which has no angle, so the
    // rotation must stay exactly as it was.
    unit->LookAt(unit->pos3D());
    EXPECT_EQ(unit->mainObj->rotation(), before) << "no direction keeps the facing";
}

}  // namespace
