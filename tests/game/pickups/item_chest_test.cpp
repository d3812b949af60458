// Chests: the parachute fall, the pick-up that opens the chest's choice only while the
// run is on and the hero alive, the life time, and the age each drop starts at.
#include <string>
#include <vector>

#include "tests/game/pickups/pickup_test_support.h"

namespace {

using engine::Vector3;

TEST_F(PickupRun, AChestFallsFromHighUpOnItsParachuteAndFoldsItOnLanding) {
    ItemChest* chest = DropChest(Vector3(0, 0, 12));
    ASSERT_NE(chest, nullptr);
    // The offset given to DropChest is the landing spot; the chest starts 30 units above it.
    EXPECT_NEAR(chest->transform()->position().y, 30.0f, 1e-4f);
    EXPECT_FALSE(chest->isLying());
    EXPECT_NEAR(chest->parachute->localScale().x, 1.0f, 1e-4f);
    // Half a second more than the fall, which leaves time for the parachute to fold from scale 1
    // to 0.
    Seconds(chest->dropTime + 0.5);
    EXPECT_TRUE(chest->isLying());
    EXPECT_NEAR(chest->transform()->position().y, Hero().y, 1e-3f);
    EXPECT_NEAR(chest->parachute->localScale().x, 0.0f, 1e-4f);
}

TEST_F(PickupRun, AChestNeverApproachedGoesAwayAfterItsLifeTimeAndOpensNothing) {
    RunSpy* spy = Spy();
    // 12 units away, so the hero standing at the origin never picks it up.
    ItemChest* chest = DropChest(Vector3(12, 0, 0));
    ASSERT_NE(chest, nullptr);
    chest->playerController = spy;
    // The life time counts from the landing, so the fall is added to it. The two checks stand 0.5
    // s before and 0.2 s after the end.
    Seconds(chest->dropTime + chest->lifeTime - 0.5);
    EXPECT_TRUE(chest->isLying()) << "half a second before its time";
    Seconds(0.7);
    EXPECT_TRUE(chest->isInPool());
    EXPECT_EQ(spy->chestsOpened, 0);
}

struct ChestOpening {
    const char* name;
    bool alive;
    bool runOn;
    int opened;
};
void PrintTo(const ChestOpening& c, std::ostream* os) { *os << c.name; }

class ChestPickUp : public PickupRun, public ::testing::WithParamInterface<ChestOpening> {};

TEST_P(ChestPickUp, OpensOnlyWhileTheHeroIsAliveAndTheRunIsOn) {
    RunSpy* spy = Spy();
    spy->alive = GetParam().alive;
    spy->runOn = GetParam().runOn;
    // Within the hero's reach, so the chest is taken soon after it lands, without any movement.
    ItemChest* chest = DropChest(Vector3(1, 0, 0));
    ASSERT_NE(chest, nullptr);
    chest->playerController = spy;
    Seconds(chest->dropTime + 0.3);
    EXPECT_TRUE(chest->isInPool()) << "taken either way";
    EXPECT_EQ(spy->chestsOpened, GetParam().opened);
}

// Each of the two conditions is false once while the other holds, so neither can be dropped from
// the check unnoticed.
INSTANTIATE_TEST_SUITE_P(Cases, ChestPickUp,
                         ::testing::Values(ChestOpening{"DuringTheRun", true, true, 1},
                                           ChestOpening{"AfterTheHeroFell", false, true, 0},
                                           ChestOpening{"DuringTheWinSequence", true, false, 0}),
                         [](const ::testing::TestParamInfo<ChestOpening>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PickupRun, APooledChestDroppedAgainStartsItsLifeAtAgeZero) {
    ItemChest* first = DropChest(Vector3(12, 0, 0));
    ASSERT_NE(first, nullptr);
    Seconds(first->dropTime + 30);
    // Age is counted from the landing: 30 s after the fall it is about 30, not 30 plus the drop
    // time.
    ASSERT_GT(first->age(), 29.0f);
    first->ReturnToPool();
    // Take chests until the same copy comes back out.
    std::vector<ItemChest*> out;
    ItemChest* again = nullptr;
    for (int i = 0; i < 10 && again != first; ++i) out.push_back(again = DropChest(Vector3(12, 0, 0)));
    ASSERT_EQ(again, first);
    // Checked before any frame runs, so the drop itself must reset the age; exact equality is
    // right for a value that was just set.
    EXPECT_EQ(first->age(), 0.0f);
    // One second before the end of the new life. With some 30 s carried over from the first drop,
    // the chest would be gone by now.
    Seconds(first->dropTime + first->lifeTime - 1.0);
    EXPECT_TRUE(first->isLying()) << "its life counts from this drop";
}

}  // namespace
