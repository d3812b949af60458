// Gems, gold and hearts: the flight to the hero, what arriving grants, the gem's colour,
// the visibility check, and what happens while the hero is down.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "tests/game/pickups/pickup_test_support.h"

namespace {

using engine::Vector3;

// Steps the game one frame at a time and records the extremes of the flight, since the recoil and
// the rise are over by the time the gem arrives.
TEST_F(PickupRun, AGemRecoilsRisesAndHomesAtTwentyUnitsASecondThenGrantsItsExperienceOnce) {
    ItemExp* gem = DropGem(Vector3(10, 0, 0), 2);
    ASSERT_NE(gem, nullptr);
    const float before = pc()->CurrentExp();  // 2 is short of a level
    gem->StartCollectTask();
    float farthest = 0, highest = 0;
    int arrivedAfter = 0;
    // The limit of 200 steps ends the loop if the gem never arrives; the assertion after it then
    // reports that.
    for (int step = 1; step <= 200 && !gem->isInPool(); ++step) {
        Frames(1);
        // Found again mid-flight: the flight is not started a second time.
        if (step == 5) gem->StartCollectTask();
        const Vector3 d = gem->transform()->position() - Hero();
        // Distance on the ground only, so that the rise does not add to the recoil. From 10 units
        // away, a recoil of 2 gives the 12 expected below.
        farthest = std::max(farthest, std::sqrt(d.x * d.x + d.z * d.z));
        highest = std::max(highest, gem->transform()->position().y);
        arrivedAfter = step;
    }
    ASSERT_TRUE(gem->isInPool()) << "the gem never arrived";
    EXPECT_NEAR(farthest, 12.0f, 0.3f) << "recoils 2 units away from the hero";
    EXPECT_NEAR(highest, 2.5f, 0.05f);
    // 0.4 s of recoil and rise, then about 10 units at 0.4 a step, stopping within 0.5.
    EXPECT_GE(arrivedAfter, 20 + 20);
    // A physics step is 0.02 s, so 0.4 s is 20 steps and 20 units a second is 0.4 units a step.
    EXPECT_LE(arrivedAfter, 20 + 30);
    // The second StartCollectTask at step 5 must not add a second grant, which would double this
    // difference.
    EXPECT_NEAR(pc()->CurrentExp() - before, 2.0f * pc()->GetExpMulti(), 1e-4f) << "granted once";
}

// An amount of experience and the index in matLevel whose colour the gem must then show.
struct GemColour {
    int amount;
    std::size_t material;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages, in place of a dump of its bytes.
void PrintTo(const GemColour& c, std::ostream* os) { *os << c.amount; }

class GemColours : public PickupRun, public ::testing::WithParamInterface<GemColour> {};

TEST_P(GemColours, TheAmountPicksTheMaterial) {
    ItemExp* gem = DropGem(Vector3(8, 0, 8), GetParam().amount);
    ASSERT_NE(gem, nullptr);
    // Index 2 is the highest used by the cases, so the list is checked before it is indexed.
    ASSERT_GE(gem->matLevel.size(), 3u);
    EXPECT_EQ(gem->amountExp, GetParam().amount);
    EXPECT_EQ(gem->meshExp->color, gem->matLevel[GetParam().material]);
}

INSTANTIATE_TEST_SUITE_P(Amounts, GemColours,
                         ::testing::Values(GemColour{1, 0}, GemColour{2, 1}, GemColour{5, 2}),
                         [](const ::testing::TestParamInfo<GemColour>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, as in "Amount5".
                             return "Amount" + std::to_string(info.param.amount);
                         });

TEST_F(PickupRun, AGemThatReachesAFallenHeroWaitsAndIsGrantedOnceTheHeroIsUpAgain) {
    RunSpy* spy = Spy();
    ItemExp* gem = DropGem(Vector3(4, 0, 0), 1);
    ASSERT_NE(gem, nullptr);
    // Only this gem asks the spy whether the hero is alive. The spy forwards AddExp to the real
    // controller, so the grant still shows in pc().
    gem->playerController = spy;
    spy->alive = false;
    const float before = pc()->CurrentExp();
    // The level is compared at the end because a level-up on the way would make the difference in
    // experience meaningless.
    const int level = pc()->CurentLevel;
    gem->StartCollectTask();
    Frames(250);  // long past any arrival
    EXPECT_FALSE(gem->isInPool()) << "nothing granted: it stays out";
    EXPECT_EQ(pc()->CurrentExp(), before);
    spy->alive = true;  // a revive
    // FramesUntil gives 101 when the gem never goes back, so the check below fails in that case.
    const int frames = FramesUntil([&] { return gem->isInPool(); }, 100);
    EXPECT_LE(frames, 100) << "applied once the hero is alive again";
    EXPECT_EQ(pc()->CurentLevel, level);
    EXPECT_NEAR(pc()->CurrentExp() - before, pc()->GetExpMulti(), 1e-4f);
}

TEST_F(PickupRun, GoldArrivingAddsItsAmountTimesTheGoldMultiplier) {
    ItemGold* gold = items().gold->GetPooledInstance<ItemGold>(Hero() + Vector3(3, 0, 0));
    ASSERT_NE(gold, nullptr);
    const float before = pc()->collectedGold;
    gold->StartCollectTask();
    ASSERT_LE(FramesUntil([&] { return gold->isInPool(); }, 150), 150);
    // The amount is read after the gold went back to its pool: the pooled copy still exists and
    // must keep its value.
    EXPECT_NEAR(pc()->collectedGold - before, gold->goldAmout * pc()->GetGoldMulti(), 1e-4f);
}

struct HeartCase {
    const char* name;
    float lifeBefore;  // of max HP
    bool alive;
    float lifeAfter;
};
void PrintTo(const HeartCase& c, std::ostream* os) { *os << c.name; }

class Hearts : public PickupRun, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(Hearts, HealAFractionOfMaxHpCappedAndNothingOnAFallenHero) {
    RunSpy* spy = Spy();
    spy->alive = GetParam().alive;
    // 12 units away, so the hero does not take the heart by itself before the test collects it.
    ItemHeart* heart = items().heart->GetPooledInstance<ItemHeart>(Hero() + Vector3(12, 0, 0));
    ASSERT_NE(heart, nullptr);
    heart->playerController = spy;
    heart->amountHP = 0.3f;
    pc()->_currentHP = GetParam().lifeBefore * pc()->GetMaxHP();
    // Called directly, without a flight, so the result depends only on the life and the state set
    // above.
    heart->OnCollectItem();
    EXPECT_NEAR(pc()->_currentHP / pc()->GetMaxHP(), GetParam().lifeAfter, 1e-4f);
}

// With a heal of 0.3, 0.5 becomes 0.8, 0.9 would become 1.2 and is capped at 1.0, and the fallen
// hero stays at 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, Hearts,
                         ::testing::Values(HeartCase{"HalfLife", 0.5f, true, 0.8f},
                                           HeartCase{"NearlyFull", 0.9f, true, 1.0f},
                                           HeartCase{"FallenHero", 0.5f, false, 0.5f}),
                         [](const ::testing::TestParamInfo<HeartCase>& info) { return std::string(info.param.name); });

TEST_F(PickupRun, AHeartIsTakenWhenTheHeroComesWithinItsDistanceAndHeals) {
    ItemHeart* heart = items().heart->GetPooledInstance<ItemHeart>(Hero() + Vector3(6, 0, 0));
    ASSERT_NE(heart, nullptr);
    pc()->_currentHP = 0.5f * pc()->GetMaxHP();
    Frames(30);
    EXPECT_FALSE(heart->isCollecting) << "6 units is beyond its distance";
    // About 1.4 units from the hero on the ground. The heart was already out, so its distance
    // check must go on running while it lies.
    heart->transform()->SetPosition(Hero() + Vector3(1, 0, 1));
    ASSERT_LE(FramesUntil([&] { return heart->isInPool(); }, 150), 150);
    // Uses the heart's own amount, and holds only while half of the life plus that amount stays
    // within the full life, where no cap applies.
    EXPECT_NEAR(pc()->_currentHP / pc()->GetMaxHP(), 0.5f + heart->amountHP, 1e-4f);
}

struct Spot {
    const char* name;
    float dx, dz;
    bool drawn;
};
void PrintTo(const Spot& c, std::ostream* os) { *os << c.name; }

class GemVisibility : public PickupRun, public ::testing::WithParamInterface<Spot> {};

TEST_P(GemVisibility, OnlyGemsNearTheViewAreDrawn) {
    ItemExp* gem = DropGem(Vector3(GetParam().dx, 0, GetParam().dz));
    ASSERT_NE(gem, nullptr);
    Frames(15);  // past a 0.2 s check
    // The flag and the model's active state must change together, so both are checked.
    EXPECT_EQ(gem->model->activeSelf(), GetParam().drawn);
    EXPECT_EQ(gem->_isShowing, GetParam().drawn);
}

// Pairs of spots one unit to either side of a limit: 60 units to the right and ahead, but only 40
// behind. The view is not centred on the hero, so the limits ahead and behind differ.
INSTANTIATE_TEST_SUITE_P(Spots, GemVisibility,
                         ::testing::Values(Spot{"Right59", 59, 0, true}, Spot{"Right61", 61, 0, false},
                                           Spot{"Left61", -61, 0, false}, Spot{"Ahead59", 0, 59, true},
                                           Spot{"Ahead61", 0, 61, false}, Spot{"Behind39", 0, -39, true},
                                           Spot{"Behind41", 0, -41, false}),
                         [](const ::testing::TestParamInfo<Spot>& info) { return std::string(info.param.name); });

TEST_F(PickupRun, AGemOutOfViewIsStillTakenByCollectAll) {
    // One unit past the side limit, so the gem is hidden while it lies.
    ItemExp* gem = DropGem(Vector3(61, 0, 0), 1);
    ASSERT_NE(gem, nullptr);
    Frames(15);
    ASSERT_FALSE(gem->model->activeSelf());
    const float before = pc()->CurrentExp();
    const int level = pc()->CurentLevel;
    collect()->CollectAllItem();
    Frames(2);
    EXPECT_TRUE(gem->isCollecting);
    EXPECT_TRUE(gem->model->activeSelf()) << "it flies in drawn";
    // About 61 units at 0.4 a step take some 150 steps, so 400 leaves ample room.
    ASSERT_LE(FramesUntil([&] { return gem->isInPool(); }, 400), 400);
    EXPECT_EQ(pc()->CurentLevel, level);
    EXPECT_NEAR(pc()->CurrentExp() - before, pc()->GetExpMulti(), 1e-4f);
}

TEST_F(PickupRun, AnItemBackInItsPoolIsNoLongerMovedByItsFlight) {
    ItemExp* gem = DropGem(Vector3(5, 0, 0), 1);
    ASSERT_NE(gem, nullptr);
    gem->StartCollectTask();
    Frames(3);
    // Without a running flight at this point, the check after ReturnToPool would prove nothing.
    ASSERT_TRUE(engine::Tweens::IsTweening(gem->transform()));
    gem->ReturnToPool();
    EXPECT_FALSE(engine::Tweens::IsTweening(gem->transform()));
    // The same copy handed out again stays where it was put.
    ItemExp* again = nullptr;
    std::vector<ItemExp*> taken;
    // The pool's order is not assumed: gems are drawn until the same copy comes out, with a limit
    // so that a pool that never returns it ends in a failed assertion.
    for (int i = 0; i < 1000 && again != gem; ++i) {
        again = DropGem(Vector3(-20, 0, 20), 1);
        taken.push_back(again);
    }
    ASSERT_EQ(again, gem);
    // A tween or a collecting flag left from the first flight would have moved the gem by now.
    Frames(30);
    const Vector3 at = gem->transform()->position() - Hero();
    EXPECT_NEAR(at.x, -20.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 20.0f, 1e-4f);
    EXPECT_FALSE(gem->isCollecting);
}

TEST_F(PickupRun, GoldStartsAtAWholeNumberOfStepsOfYawAndTurnsOneStepEachPhysicsStep) {
    ItemGold* gold = items().gold->GetPooledInstance<ItemGold>(Hero() + Vector3(20, 0, 0));
    ASSERT_NE(gold, nullptr);
    auto* spin = gold->model->GetComponent<RotateItem>();
    ASSERT_NE(spin, nullptr);
    ASSERT_GT(spin->rotateAmount, 0.0f);
    // Yaw in [0, 360).
    auto yaw = [&] {
        // std::fmod keeps the sign of its first argument, so -90 stays -90 and needs a full turn
        // added to become 270.
        const float d = std::fmod(spin->transform()->localEulerAngles().y, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    // The starting yaw counted in steps, so that a random start can be checked for being a whole
    // number.
    const float start = yaw() / spin->rotateAmount;
    EXPECT_NEAR(start, std::round(start), 1e-2f) << "a whole number of steps";
    Frames(5);
    // Adding 360 before the remainder handles a turn past zero: from 355 to 5 degrees gives 10,
    // not -350.
    const float turned = std::fmod(yaw() - start * spin->rotateAmount + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 5.0f * spin->rotateAmount, 0.05f);
}

TEST_F(PickupRun, ClearingARunReturnsEveryLyingItem) {
    for (int i = 0; i < 20; ++i) DropGem(Vector3(20.0f + static_cast<float>(i), 0, 20), 1);
    Frames(2);
    ASSERT_EQ(collect()->allItemCanCollect.size(), 20u);
    // Raises the death event directly, without damage to the hero, so only the listeners' clean-up
    // is tested.
    pc()->onPlayerDeath.Invoke();
    EXPECT_TRUE(collect()->allItemCanCollect.empty());
    EXPECT_TRUE(engine::FindObjectsOfType<ItemExp>().empty());
}

}  // namespace
