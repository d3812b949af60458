// The built-in player on a field with no enemy: through the stick alone it walks to a lying
// gem, to a heart or a lying chest before a nearer gem (but not to a chest still falling),
// and steps out of a warned strike before fetching the gem inside it. The hearts, chests
// and strikes are the game's own, handed out by their pools as a run hands them out.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/autoplay/autoplayer.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/pickups/base_collectible_item.h"
#include "game/pickups/player_item_collect.h"
#include "game/player/base_bullet.h"
#include "game/player/player_physics.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::Vector2;

enum class Placed { Nothing, Heart, LyingChest, FallingChest, Strike };

struct FetchCase {
    std::string name;
    Vector2 gem;       // from the hero
    Placed placed;
    Vector2 at;        // from the hero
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
        enemies = engine::FindObjectOfType<EnemyManager>();
        ASSERT_NE(enemies, nullptr);
        enemies->ResetSpawn();
        const auto alive = enemies->aliveEnemy;
        for (const auto& e : alive)
            if (e) e->ReturnToPool();
    }
    void TearDown() override { session.world().RemoveSystem(&player); }
    Vector2 Hero() { return pc()->playerPhysics->pos2D(); }
    static engine::Vector3 Ground(Vector2 at) { return engine::Vector3(at.x, 0.5f, at.y); }

    ItemExp* PlaceGem(Vector2 at) {
        engine::GameObject* go = engine::CreateGameObject("placed gem");
        auto* gem = go->AddComponent<ItemExp>();
        go->transform()->SetPosition(Ground(at));
        pc()->playerItemCollect->allItemCanCollect.push_back(engine::Ref<BaseCollectibleItem>(gem));
        return gem;
    }
    // As the collector drops it; a chest lands after dropSeconds.
    void PlaceChest(Vector2 at, float dropSeconds) {
        ItemChest* chest = pc()->playerItemCollect->itemChestTemplate->GetPooledInstance<ItemChest>();
        ASSERT_NE(chest, nullptr);
        chest->dropTime = dropSeconds;
        chest->InitData(Ground(at), Ground(at));
    }
    // One of the timeline's attacks launched as the wave manager launches it, then moved.
    void PlaceStrike(Vector2 at) {
        EnemyBulletUnit* attack = nullptr;
        for (const EnemyWave& wave : enemies->enemyWaveData->enemyWaves) {
            const EnemyUnit* kind = wave.enemyTemplate.get();
            if (kind && kind->enemySkills && !kind->enemySkills->enemySkillWaves.empty())
                attack = kind->enemySkills->enemySkillWaves.front().bulletUnitTemplate.get();
            if (attack) break;
        }
        ASSERT_NE(attack, nullptr) << "the timeline launches no attack";
        EnemyBulletUnit* strike = attack->GetPooledInstance<EnemyBulletUnit>();
        ASSERT_NE(strike, nullptr);
        strike->InitStat(nullptr, 0.0f, 1.0f);
        ASSERT_TRUE(strike->bullet);
        strike->bullet->SetPositon3D(at.x, 0.0f, at.y);
        ASSERT_GT(strike->bullet->aoeRange + 1.5f, engine::math::Magnitude(at - Hero())) << "the hero must stand in it";
    }

    Autoplayer player;
    EnemyManager* enemies = nullptr;
};

TEST_P(AutoplayFetch, WalksTowardWhatItRanksFirst) {
    const FetchCase& c = GetParam();
    const Vector2 start = Hero();
    PlaceGem(start + c.gem);
    switch (c.placed) {
        case Placed::Nothing: break;
        case Placed::Heart:
            pc()->playerItemCollect->itemHeartTemplate->GetPooledInstance<ItemHeart>(Ground(start + c.at));
            break;
        case Placed::LyingChest: PlaceChest(start + c.at, 0.02f); break;
        case Placed::FallingChest: PlaceChest(start + c.at, 30.0f); break;
        case Placed::Strike: PlaceStrike(start + c.at); break;
    }
    if (HasFatalFailure()) return;
    // A strike is stepped out of at once, and then no longer pushes.
    const double settle = c.placed == Placed::Strike ? 0.0 : 0.5;
    const double watch = c.placed == Placed::Strike ? 0.2 : 0.5;
    Seconds(settle);
    const Vector2 from = Hero();
    Seconds(watch);
    const Vector2 moved = Hero() - from;
    ASSERT_GT(engine::math::Magnitude(moved), 0.5f) << "it stood still";
    const Vector2 dir = engine::math::Normalize(moved);
    EXPECT_GT(dir.x * c.expected.x + dir.y * c.expected.y, 0.9f) << "went (" << dir.x << ", " << dir.y << ")";
}

// West and south: away from where its idle circle would take it early in a run.
const FetchCase kCases[] = {
    {"ToALyingGem", {-12, 0}, Placed::Nothing, {0, 0}, {-1, 0}},
    {"ToAHeartBeforeANearerGem", {-9, 0}, Placed::Heart, {0, -14}, {0, -1}},
    {"ToALyingChestBeforeANearerGem", {-9, 0}, Placed::LyingChest, {0, -14}, {0, -1}},
    {"ToTheGemPastAChestStillFalling", {-9, 0}, Placed::FallingChest, {0, -14}, {-1, 0}},
    {"OutOfAWarnedStrikeBeforeTheGemInsideIt", {1, 0}, Placed::Strike, {1.5f, 0}, {-1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Field, AutoplayFetch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FetchCase>& info) { return info.param.name; });

}  // namespace
