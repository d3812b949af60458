// An enemy's area attack in a live run: the warning, the strike prepareTime later on a
// ring around the hero, the return to its pool, and what a strike does to the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemies/enemy_bullet_unit.h"
#include "game/player/player_movement.h"
#include "game/skills/bullet_skill5_lightning_strike.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

using engine::Vector3;

// Launches area attacks from a motionless host enemy and follows them frame by frame through
// warning, strike and return to the pool. Launch takes a pooled copy and initialises it, which
// also picks a random spot near the hero; tests that need a certain hit or miss move the bullet
// afterwards. The strike is recognised by its exploding effect starting to play, and the later
// waits are counted from that frame.
class AreaAttack : public EnemyRun {
protected:
    void SetUp() override {
        EnemyRun::SetUp();
        host = Spawn(MakeTemplate(), {30.0f, 0.0f});
        // Keeps the host where it was placed, so it does not walk up to the hero during the longer
        // runs.
        host->speed = 0;
    }
    // As the wave routine launches: a copy from the template's pool, then InitStat.
    EnemyBulletUnit* Launch(EnemyBulletUnit* tmpl, float dmg, float multi) {
        auto* a = tmpl->GetPooledInstance<EnemyBulletUnit>();
        // A pool that yields no copy gives null here, which the tests assert on before using the
        // attack.
        return a ? a->InitStat(host, dmg, multi) : nullptr;
    }
    BulletSkill5LightningStrike* Bolt(EnemyBulletUnit* a) {
        // The cast is unchecked, so it relies on the attack template's bullet being a lightning
        // strike.
        return static_cast<BulletSkill5LightningStrike*>(a->bullet.get());
    }
    void PutStrikeOnHero(EnemyBulletUnit* a, float dx) {
        const Vector3 hero = pc()->pos3D();
        // Call this after Launch, which chooses its own position. The shift is along x only, so dx
        // is the whole distance to the hero.
        a->bullet->SetPositon3D(hero.x + dx, hero.y, hero.z);
    }

    EnemyUnit* host = nullptr;
};

TEST_F(AreaAttack, TheStrikeFollowsTheWarningAfterPrepareTimeAndTheAttackIsPooledHalfASecondLater) {
    constexpr float kDefault = -1.0f;  // leave prepareTime as authored by default: 2 s
    struct Case {
        float prepareTime;
        int strikeFrame;
    };
    // Frames are 0.02 s long: 2 s / 0.02 gives 100 and 0.6 s / 0.02 gives 30.
    const Case cases[] = {{kDefault, 100}, {0.6f, 30}};
    for (const Case& c : cases) {
        AttackTemplateDef def;
        if (c.prepareTime != kDefault) def.prepareTime = c.prepareTime;
        EnemyBulletUnit* a = Launch(MakeAttackTemplate(def), 1.0f, 1.0f);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->host.get(), host);
        EXPECT_TRUE(a->warningEff->isPlaying()) << "the marker shows at once";
        EXPECT_FALSE(Bolt(a)->explodingEff->isPlaying());

        const int struck = FramesUntil([&] { return Bolt(a)->explodingEff->isPlaying(); }, 200);
        EXPECT_NEAR(struck, c.strikeFrame, 1) << "prepareTime " << c.prepareTime << " in 0.02 s frames";
        EXPECT_TRUE(a->gameObject()->activeSelf());
        // FramesUntil counts from one again, so this number is measured from the strike: 0.5 s /
        // 0.02 is 25 frames.
        const int pooled = FramesUntil([&] { return a->isInPool(); }, 100);
        EXPECT_NEAR(pooled, 25, 1) << "0.5 s after the strike";
        EXPECT_FALSE(a->gameObject()->activeSelf());
    }
}

TEST_F(AreaAttack, StrikesLandOnTheRingOneToFifteenAroundTheHero) {
    EnemyBulletUnit* tmpl = MakeAttackTemplate(AttackTemplateDef{});
    float nearest = 100, widest = 0;
    for (int i = 0; i < 1000; ++i) {
        EnemyBulletUnit* a = Launch(tmpl, 1.0f, 1.0f);
        ASSERT_NE(a, nullptr);
        const Vector3 d = a->bullet->physUnit->pos3D() - pc()->pos3D();
        // The ring is square, so its distance is the larger of the two axis offsets. An offset of
        // (3, -12) lies on ring 12, although its straight length is about 12.4.
        const float ring = std::max(std::fabs(d.x), std::fabs(d.z));
        nearest = std::min(nearest, ring);
        widest = std::max(widest, ring);
        EXPECT_NEAR(d.y, 0.0f, 1e-4f);
        a->ReturnToPool();  // the next launch reuses the copy
    }
    EXPECT_GE(nearest, 1.0f - 1e-4f);
    EXPECT_LT(nearest, 1.5f) << "the offsets reach the inner edge";
    EXPECT_LE(widest, 15.0f + 1e-4f);
    EXPECT_GT(widest, 14.5f) << "and the outer one";
}

TEST_F(AreaAttack, AStrikeOnTheHeroHurtsThroughArmourAndStunsForOneSecondAndAMissDoesNothing) {
    PlayerController* p = pc();
    p->playerStats.armorMulti = 0.5f;
    ASSERT_FLOAT_EQ(p->GetDamageReduction(), 0.5f) << "half the damage goes through";
    AttackTemplateDef def;
    def.bullet.aoeRange = 2.5f;
    EnemyBulletUnit* tmpl = MakeAttackTemplate(def);

    struct Case {
        const char* what;
        float dx;
        float loss;
        bool stunned;
    };
    // The area reaches 2.5, so 6 away misses and 1 away hits. The hit starts from 10 × 3 = 30, and
    // half of it passes the armour, a loss of 15.
    const Case cases[] = {{"a miss", 6.0f, 0.0f, false}, {"a hit", 1.0f, 10.0f * 3.0f * 0.5f, true}};
    for (const Case& c : cases) {
        // Health and stun start afresh for each case, so the loss below belongs to this strike
        // alone.
        p->_currentHP = 1000;
        p->playerMovement->durationStun = 0;
        EnemyBulletUnit* a = Launch(tmpl, 10.0f, 3.0f);
        ASSERT_NE(a, nullptr);
        PutStrikeOnHero(a, c.dx);
        EXPECT_FLOAT_EQ(a->bullet->dmg, 30.0f) << "dmg × multiplier";
        const int landed = FramesUntil([&] { return Bolt(a)->explodingEff->isPlaying(); }, 200);
        // FramesUntil returns 201 when the strike never came, which this limit catches.
        ASSERT_LE(landed, 200) << c.what;
        // Damage is not expected in the frame the effect starts but after strikeDownTime. Rounding
        // keeps a quotient just under a whole number from losing a frame, and one more frame is
        // added as margin.
        Frames(static_cast<int>(std::lround(def.bullet.strikeDownTime / 0.02f)) + 1);
        EXPECT_NEAR(1000.0f - p->_currentHP, c.loss, 1e-3f) << c.what;
        if (c.stunned) {
            // The stun may already have run down for a few frames when it is read, so a little
            // under the full second is accepted.
            EXPECT_GT(p->playerMovement->durationStun, 0.9f) << c.what;
            EXPECT_LE(p->playerMovement->durationStun, 1.0f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(p->playerMovement->durationStun, 0.0f) << c.what;
        }
        Seconds(1.0);  // the attack is back in its pool
        EXPECT_TRUE(a->isInPool()) << c.what;
    }
}

}  // namespace
