// The hero's sweep on its collection range, the heart and chest spawners, collect-all,
// and the drops of slain enemies.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_unit.h"
#include "game/player/player_physics.h"
#include "tests/game/pickups/pickup_test_support.h"

namespace {

using engine::Vector3;

// Goes by the isCollecting flag alone and not by whether a gem is in its pool. The collect-all
// test relies on this: gems that arrive while it is still counting must keep the flag set.
int Lying(const std::vector<ItemExp*>& gems) {
    return static_cast<int>(std::count_if(gems.begin(), gems.end(), [](ItemExp* g) { return !g->isCollecting; }));
}

TEST_F(PickupRun, AGemJustOutsideTheRangeStaysUntilARangeBonusTakesItOnTheNextSweep) {
    // A gem is touched when its collider meets the range, so the reach is the range plus the
    // collider's radius.
    const float reach = pc()->GetCollectRange() + items().gem->itemCollider->radius();
    ItemExp* gem = DropGem(Vector3(reach + 0.3f, 0, 0));
    ASSERT_NE(gem, nullptr);
    Frames(60);
    EXPECT_FALSE(gem->isCollecting) << "just outside the range";
    // Scales the range by slightly more than the gap needs. With a range of 3 and a radius of 0.5,
    // the reach is 3.5 and the range grows by 3 * 0.6 / 3.5 = 0.51, more than the 0.3 that was
    // missing.
    pc()->gameplayStats.collectRangeMulti *= (reach + 0.6f) / reach;  // a passive's bonus
    Frames(6);  // one sweep later
    EXPECT_TRUE(gem->isCollecting);
    // The right side is the range before the bonus, so the sweep must have taken over the new
    // value.
    EXPECT_GT(collect()->range, reach - items().gem->itemCollider->radius());
}

TEST_F(PickupRun, TheSweepFollowsTheHeroAwayFromWhereTheRunStarted) {
    pc()->playerPhysics->SetPos2D(engine::Vector2(40.0f, -25.0f));
    // Gives the game time to carry the new physics position over to the hero, since DropGem places
    // its gem relative to Hero().
    Frames(2);
    ASSERT_GT(engine::math::Magnitude(Hero()), 40.0f) << "the hero must have left the start";
    ItemExp* gem = DropGem(Vector3(1.0f, 0, 0));
    ASSERT_NE(gem, nullptr);
    const float exp = pc()->CurrentExp();
    Seconds(2.0);
    EXPECT_TRUE(gem->isInPool());
    EXPECT_GT(pc()->CurrentExp(), exp);
}

TEST_F(PickupRun, TheSweepWaitsHalfASecondAfterTheRunStarts) {
    // The sweep is already running from the set-up; stopping it first makes the wait begin again
    // at this point.
    collect()->StopCollectItem();
    collect()->StartCollectItem();
    ItemExp* gem = DropGem(Vector3(1, 0, 0));
    ASSERT_NE(gem, nullptr);
    // 24 steps are 0.48 s, just under the wait, and two more make 0.52 s.
    Frames(24);
    EXPECT_FALSE(gem->isCollecting);
    Frames(2);
    EXPECT_TRUE(gem->isCollecting);
}

class HeartSpawner : public PickupRun {
protected:
    // Restarts the spawners with a heart check every second.
    void Restart(float spawnChange) {
        // Changes the shared templates, then restarts the spawners so that they begin with these
        // values. The value is both the first chance and the amount added after each failed check.
        items().heart->spawnChange = spawnChange;
        items().heart->delayCheckSpawn = 1;
        // 1000 s is far longer than these tests run, so no chest falls among the hearts.
        items().chest->delayCheckSpawn = 1000;
        collect()->StopCollectItem();
        collect()->StartCollectItem();
    }
    static int Hearts() { return static_cast<int>(engine::FindObjectsOfType<ItemHeart>().size()); }
};

TEST_F(HeartSpawner, AHurtHerosChanceGrowsByItsStepUntilAHeartFallsThenStartsOver) {
    // Hearts are rolled for only when the hero is hurt, so the life is brought well under full
    // first.
    pc()->TakeDamage(0.5f * pc()->GetMaxHP(), true);
    ASSERT_LT(pc()->lifeShown(), 0.8f);
    Restart(0.25f);
    int placed = 0, failedInARow = 0;
    float chance = collect()->heartChance();
    EXPECT_FLOAT_EQ(chance, 0.25f);
    for (int check = 0; check < 24; ++check) {
        const int before = Hearts();
        // 50 steps of 0.02 s are one second, which is one heart check.
        Frames(50);
        const float now = collect()->heartChance();
        if (Hearts() > before) {
            ++placed;
            failedInARow = 0;
            EXPECT_FLOAT_EQ(now, 0.25f) << "back to the step after a heart";
        } else {
            ++failedInARow;
            EXPECT_FLOAT_EQ(now, chance + 0.25f) << "0.25, 0.5, 0.75, 1.0 over failed checks";
            // Three failures bring the chance from 0.25 to 1.0, and the next check then cannot
            // fail, so three in a row is the most possible.
            EXPECT_LT(failedInARow, 4) << "the fourth check rolls against 1.0";
        }
        chance = now;
    }
    // At worst every fourth check places a heart, and 24 / 4 = 6.
    EXPECT_GE(placed, 6);
    for (ItemHeart* h : engine::FindObjectsOfType<ItemHeart>()) {
        const Vector3 d = h->transform()->position() - Hero();
        // The larger of the two axis distances, because hearts fall in a square ring around the
        // hero: a corner at (20, 20) is allowed although it is over 28 units away.
        const float far = std::max(std::fabs(d.x), std::fabs(d.z));
        EXPECT_GE(far, 15.0f - 1e-3f);
        EXPECT_LE(far, 20.0f + 1e-3f);
    }
}

TEST_F(HeartSpawner, AtFullHealthNoHeartFallsAndTheChanceStandsStill) {
    // With a chance of 1.0, a single roll would place a heart, so none in 20 checks shows that no
    // roll took place.
    Restart(1.0f);
    Frames(50 * 20);
    EXPECT_EQ(Hearts(), 0);
    EXPECT_FLOAT_EQ(collect()->heartChance(), 1.0f);
}

TEST_F(HeartSpawner, ChestsFallFifteenSecondsPlusTheirDelayInThenEveryDelay) {
    items().chest->delayCheckSpawn = 5;
    items().heart->delayCheckSpawn = 1000;
    collect()->StopCollectItem();
    collect()->StartCollectItem();
    auto chests = [] { return engine::FindObjectsOfType<ItemChest>().size(); };
    // 15 s plus the delay of 5 s is 20 s, or 1000 steps. The count is read five steps before that
    // and five after.
    Frames(50 * 20 - 5);
    EXPECT_EQ(chests(), 0u);
    Frames(10);
    EXPECT_EQ(chests(), 1u);
    Frames(50 * 5);
    EXPECT_EQ(chests(), 2u) << "whether or not the first was taken";
}

TEST_F(HeartSpawner, OnceStoppedNothingIsSweptOrPlaced) {
    pc()->TakeDamage(0.5f * pc()->GetMaxHP(), true);
    // A hurt hero and a chance of 1.0 would bring a heart at the first check, so an empty field
    // can only come from the stop.
    Restart(1.0f);
    collect()->StopCollectItem();
    ItemExp* gem = DropGem(Vector3(1, 0, 0));
    ASSERT_NE(gem, nullptr);
    Frames(50 * 5);
    EXPECT_FALSE(gem->isCollecting);
    EXPECT_EQ(Hearts(), 0);
    collect()->StartCollectItem();
    // 55 steps are 1.1 s: past the half second before the first sweep and past the first heart
    // check, but short of the second.
    Frames(55);  // one heart check, five sweeps
    EXPECT_TRUE(gem->isCollecting) << "started afresh for the next run";
    EXPECT_EQ(Hearts(), 1);
}

TEST_F(PickupRun, CollectAllStartsThreeHundredAtOnceThenOneAPhysicsStep) {
    std::vector<ItemExp*> gems;
    for (int i = 0; i < 450; ++i) {
        // Spreads the gems around a circle 30 units from the hero, outside the collection range,
        // so that the sweep takes none of them.
        const float a = static_cast<float>(i) * 0.37f;
        gems.push_back(DropGem(Vector3(30.0f * std::cos(a), 0, 30.0f * std::sin(a))));
        ASSERT_NE(gems.back(), nullptr);
    }
    // A level-up would freeze the game part-way, and with it collect-all's steps.
    pc()->CurentLevel = 1000000;
    Frames(1);
    ASSERT_EQ(Lying(gems), 450);
    collect()->CollectAllItem();
    Frames(1);
    // The first 300 of 450 start together, which leaves 150 for the single steps.
    EXPECT_EQ(Lying(gems), 150);
    for (int step = 1; step <= 150; ++step) {
        Frames(1);
        // Checked after each step, so two starts in one step, or a step without any, fail at once
        // and not only in the final total.
        ASSERT_EQ(Lying(gems), 150 - step) << "after step " << step;
    }
}

TEST_F(PickupRun, CollectAllWithNoGemOrGoldLeavesHeartsAndChestsAlone) {
    ASSERT_TRUE(collect()->allItemCanCollect.empty());
    ItemHeart* heart = items().heart->GetPooledInstance<ItemHeart>(Hero() + Vector3(12, 0, 0));
    ItemChest* chest = DropChest(Vector3(0, 0, 12));
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(chest, nullptr);
    // Two seconds, enough for the chest to land; a chest still in the air would not show whether a
    // lying one is left alone.
    Frames(100);
    ASSERT_TRUE(chest->isLying());
    const float exp = pc()->CurrentExp();
    collect()->CollectAllItem();
    Frames(100);
    EXPECT_FALSE(heart->isCollecting);
    EXPECT_TRUE(chest->isLying());
    EXPECT_EQ(pc()->CurrentExp(), exp);
}

TEST_F(PickupRun, CollectAllSkipsAnItemThatWentBackToItsPoolAfterTheCopy) {
    std::vector<ItemExp*> gems;
    for (int i = 0; i < 3; ++i) gems.push_back(DropGem(Vector3(25.0f, 0, 5.0f * static_cast<float>(i))));
    Frames(1);
    collect()->CollectAllItem();
    // No frame has run since the call, so this gem is already among those to be started but has
    // not begun to fly. Starting it now would move an object that lies in its pool.
    gems[1]->ReturnToPool();
    Frames(1);
    EXPECT_TRUE(gems[0]->isCollecting);
    EXPECT_TRUE(gems[2]->isCollecting);
    EXPECT_FALSE(gems[1]->isCollecting);
    EXPECT_TRUE(gems[1]->isInPool());
    EXPECT_FALSE(gems[1]->isFlying());
}

TEST_F(PickupRun, ItemsListThemselvesForCollectAllWhileTheyLie) {
    ItemExp* gem = DropGem(Vector3(25, 0, 0));
    ItemGold* gold = items().gold->GetPooledInstance<ItemGold>(Hero() + Vector3(-25, 0, 0));
    ItemHeart* heart = items().heart->GetPooledInstance<ItemHeart>(Hero() + Vector3(0, 0, 25));
    ASSERT_TRUE(gem && gold && heart);
    auto listed = [&](BaseCollectibleItem* item) {
        // The list holds references to the items, so each is compared through its raw pointer.
        for (const auto& r : collect()->allItemCanCollect)
            if (r.get() == item) return true;
        return false;
    };
    EXPECT_TRUE(listed(gem));
    EXPECT_TRUE(listed(gold));
    // Hearts stay off the list, which is why collect-all leaves them lying.
    EXPECT_FALSE(listed(heart));
    gem->ReturnToPool();
    // Checked without a frame in between: the item must leave the list as part of going back to
    // its pool.
    EXPECT_FALSE(listed(gem));
    EXPECT_TRUE(listed(gold));
}

TEST_F(PickupRun, EverySlainEnemyOfTheTimelineDropsGemsOrGoldAtItsBody) {
    const EnemyWaveData* waves = session.content().waves;
    ASSERT_NE(waves, nullptr);
    // The templates of all the waves are checked here, while the kill below is played out only
    // with the first wave's enemy.
    for (const EnemyWave& w : waves->enemyWaves) {
        ASSERT_NE(w.enemyTemplate.get(), nullptr);
        EXPECT_EQ(w.enemyTemplate->expItem.get(), items().gem.get());
        EXPECT_EQ(w.enemyTemplate->goldItem.get(), items().gold.get());
    }
    EnemyUnit* e = enemies()->InitEnemy(waves->enemyWaves.front().enemyTemplate.get());
    ASSERT_NE(e, nullptr);
    e->SetPositon2D(Hero().x + 30.0f, Hero().z);
    e->InitStat(0, 10.0f, 0.0f, 3, 1.0f, 0.0f, 0.0f);
    // The enemy was taken directly and not spawned by the timeline, so the test counts it itself.
    ++enemies()->numberEnemy;
    Frames(2);
    e->TakeDamage(100.0f);
    Frames(1);
    // With an empty list, the loop below would pass without checking anything.
    ASSERT_FALSE(collect()->allItemCanCollect.empty());
    for (const auto& r : collect()->allItemCanCollect) {
        const Vector3 d = r->transform()->position() - Hero();
        // The enemy stood 30 units to the side, so drops placed at the hero would fail; 1.5 units
        // allow for some scatter around the body.
        EXPECT_NEAR(d.x, 30.0f, 1.5f);
        EXPECT_NEAR(d.z, 0.0f, 1.5f);
    }
}

}  // namespace
