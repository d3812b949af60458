// The built-in player between runs: with the next coin hero affordable it walks the hero
// collection to it, unlocks and selects it, and only then buys upgrades with what is left
// above half the following hero's price; each run's line says what it held.
#include <gtest/gtest.h>

#include "game/autoplay/autoplayer.h"
#include "game/autoplay/meta_shopper.h"
#include "game/flow/init_hero.h"
#include "game/meta/characters_manager.h"
#include "game/player/hero_stat_data.h"
#include "tests/support/game_fixture.h"

namespace {

class AutoplayMeta : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        player.runs = 1;
        player.patienceSeconds = 2;  // the runs themselves do not matter here
        player.onRunEnded = [this](const AutoplayRunResult& r) { results.push_back(r); };
    }
    void TearDown() override { session.world().RemoveSystem(&player); }
    void Play() { session.world().AddSystem(&player); }
    float Gold() { return ResourcesDataController::GetResource(ResourcesType::GOLD); }
    const HeroStatData* Hero(int id) {
        InitHero* roster = engine::FindObjectOfType<InitHero>(true);
        return roster ? roster->heroStatDatas.at(static_cast<std::size_t>(id)) : nullptr;
    }

    Autoplayer player;
    std::vector<AutoplayRunResult> results;
};

TEST_F(AutoplayMeta, BuysTheNextHeroThroughTheCollectionThenUpgradesAboveHalfTheFollowingHerosPrice) {
    ASSERT_EQ(Hero(1)->coinUnlock, 2000) << "the authored roster this test reads";
    ASSERT_EQ(Hero(3)->coinUnlock, 4000);
    ResourcesDataController::SetResource(ResourcesType::GOLD, 4500);
    Play();
    ASSERT_TRUE(RunUntil([&] { return pc() && pc()->isPlayerAlive(); }, 6000)) << "it never started its run";
    EXPECT_TRUE(Hero(1)->isUnlock()) << "the first coin hero was bought";
    EXPECT_EQ(CharactersManager::currentIDHeroSelected(), 1) << "and chosen for the run";
    EXPECT_EQ(pc()->heroData, Hero(1)) << "the run is played by it";
    EXPECT_GT(MetaShopper::UpgradeLevels(), 0) << "the 2,500 left buy upgrades";
    EXPECT_GE(Gold(), 2000.0f) << "but never below half the next hero's 4,000";
    const int levels = MetaShopper::UpgradeLevels();

    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 20000)) << "the run never ended";
    EXPECT_EQ(results[0].hero, 1);
    EXPECT_EQ(results[0].upgrades, levels);
    EXPECT_EQ(results[0].balance, std::llround(Gold()));
    const std::string line = results[0].ToJson();
    EXPECT_NE(line.find("\"hero\":1,"), std::string::npos) << line;
}

TEST_F(AutoplayMeta, WithTooLittleGoldForAnythingItGoesStraightToTheRun) {
    ResourcesDataController::SetResource(ResourcesType::GOLD, 50);
    Play();
    ASSERT_TRUE(RunUntil([&] { return pc() && pc()->isPlayerAlive(); }, 3000));
    EXPECT_EQ(MetaShopper::UpgradeLevels(), 0);
    EXPECT_EQ(CharactersManager::currentIDHeroSelected(), 0);
    EXPECT_FLOAT_EQ(Gold(), 50);
}

}  // namespace
