// The built-in player on the field with no enemy close: it walks to a lying gem, and to a
// rare item (a chest, a heart) before a nearer gem, through the stick alone.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/autoplay/autoplayer.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/pickups/base_collectible_item.h"
#include "game/pickups/player_item_collect.h"
#include "game/player/player_physics.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::Vector2;

// Anything collectible that is neither a gem nor gold counts as rare.
class RareItem : public BaseCollectibleItem {};

struct FetchCase {
    std::string name;
    Vector2 gem;       // from the hero
    bool rare;
    Vector2 rareItem;  // from the hero
    Vector2 expected;  // where it should head
};
void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }


class AutoplayFetch : public GameFixture, public ::testing::WithParamInterface<FetchCase> {
protected:
    void SetUp() override {
        Boot();
        player.runs = 1;
        session.world().AddSystem(&player);
        // It presses play and takes the run's first choice itself.
        ASSERT_TRUE(RunUntil([&] { return pc() && pc()->isRunOn() && pc()->isPlayerAlive() && !pc()->IsPause; }, 6000))
            << "the run never got going";
        // An empty field: the cases are about fetching, not about which side enemies come from.
        EnemyManager* enemies = engine::FindObjectOfType<EnemyManager>();
        ASSERT_NE(enemies, nullptr);
        enemies->ResetSpawn();
        const auto alive = enemies->aliveEnemy;
        for (const auto& e : alive)
            if (e) e->ReturnToPool();
    }
    void TearDown() override { session.world().RemoveSystem(&player); }
    Vector2 Hero() { return pc()->playerPhysics->pos2D(); }
    template <class T>
    T* Place(Vector2 at) {
        engine::GameObject* go = engine::CreateGameObject("placed item");
        T* item = go->AddComponent<T>();
        go->transform()->SetPosition(engine::Vector3(at.x, 0.5f, at.y));
        return item;
    }

    Autoplayer player;
};

TEST_P(AutoplayFetch, WalksTowardTheItemItRanksFirst) {
    const FetchCase& c = GetParam();
    const Vector2 start = Hero();
    ItemExp* gem = Place<ItemExp>(start + c.gem);
    pc()->playerItemCollect->allItemCanCollect.push_back(engine::Ref<BaseCollectibleItem>(gem));
    if (c.rare) Place<RareItem>(start + c.rareItem);
    // It looks for rare items twice a second, so it may first head for the gem a moment.
    Seconds(0.5);
    const Vector2 from = Hero();
    Seconds(0.5);
    const Vector2 moved = Hero() - from;
    ASSERT_GT(engine::math::Magnitude(moved), 1.0f) << "it stood still";
    const Vector2 dir = engine::math::Normalize(moved);
    EXPECT_GT(dir.x * c.expected.x + dir.y * c.expected.y, 0.9f) << "went (" << dir.x << ", " << dir.y << ")";
}

const FetchCase kCases[] = {
    // West and south: away from where its idle circle would take it early in a run.
    {"ToALyingGem", {-12, 0}, false, {0, 0}, {-1, 0}},
    {"ToARareItemBeforeANearerGem", {-9, 0}, true, {0, -14}, {0, -1}},
};

INSTANTIATE_TEST_SUITE_P(Field, AutoplayFetch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

}  // namespace
