// The built-in player's line for a run: every field in its agreed place, the first active
// skill the run held among them, and that skill forgotten before the next run.
#include <gtest/gtest.h>

#include "game/autoplay/autoplayer.h"
#include "game/skills/player_skills.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(AutoplayRunLine, PrintsEveryFieldInItsPlaceWithTheFirstSkillLast) {
    AutoplayRunResult r;
    r.chapter = 2;
    r.win = true;
    r.kills = 340;
    r.gold = 512;
    r.level = 14;
    r.gameSeconds = 301.256;
    r.balance = 4096;
    r.upgrades = 3;
    r.hero = 1;
    r.firstSkill = 7;
    EXPECT_EQ(r.ToJson(),
              "{\"chapter\":2,\"result\":\"win\",\"kills\":340,\"gold\":512,\"level\":14,\"game_seconds\":301.26,"
              "\"balance\":4096,\"upgrades\":3,\"hero\":1,\"first_skill\":7}");
}

class AutoplayFirstSkill : public GameFixture {
protected:
    void SetUp() override {
        Boot();
        player.runs = 2;
        player.patienceSeconds = 2;  // the runs themselves do not matter here
        player.onRunEnded = [this](const AutoplayRunResult& r) { results.push_back(r); };
        session.world().AddSystem(&player);
    }
    void TearDown() override { session.world().RemoveSystem(&player); }
    // The first active skill the hero holds once the run is under way; 0 before.
    int HeldFirstActive() {
        PlayerController* p = pc();
        if (!p || !p->isRunOn() || !p->playerSkills) return 0;
        for (const auto& s : p->playerSkills->playerActiveSkill)
            if (s) return s->id;
        return 0;
    }

    Autoplayer player;
    std::vector<AutoplayRunResult> results;
};

TEST_F(AutoplayFirstSkill, EachRunsLineNamesTheFirstActiveSkillThatRunHeld) {
    int held[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(RunUntil([&] { return (held[run] = HeldFirstActive()) != 0; }, 20000)) << "no skill was taken";
        ASSERT_TRUE(RunUntil([&] { return results.size() > static_cast<std::size_t>(run); }, 20000))
            << "the run never ended";
        EXPECT_EQ(results[static_cast<std::size_t>(run)].firstSkill, held[run]);
        const std::string tail = ",\"first_skill\":" + std::to_string(held[run]) + "}";
        const std::string line = results[static_cast<std::size_t>(run)].ToJson();
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    }
}

}  // namespace
