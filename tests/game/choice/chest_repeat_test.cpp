// A chest whose draw names one skill on more than one card: each card shows the level its own
// grant leads to (the second after the first), the card granted at once is marked and gives
// what it showed, and the video gives every other card what it showed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "tests/game/choice/choice_run_support.h"

namespace {

struct OwnedSkill {
    int id;
    bool active;
    int level;  // the hero's level of it when the chest opens
};

struct SeededChest {
    const char* name;
    std::uint32_t seed;
    std::vector<OwnedSkill> owned;
};

void PrintTo(const SeededChest& c, std::ostream* os) { *os << c.name; }

const SeededChest kChests[] = {
    {"OneOwnedActiveFillsAllThreeCards", 1, {{1, true, 0}}},
    {"TwoOwnedActivesShareThreeCards", 7, {{1, true, 0}, {2, true, 3}}},
    {"AnActiveAndAPassiveShareThreeCards", 3, {{1, true, 2}, {20, false, 1}}},
    {"OneOfThreeActivesIsDrawnTwice", 3, {{1, true, 0}, {2, true, 0}, {3, true, 0}}},
    {"AnActiveTwoLevelsFromItsLastGetsTwoCards", 5, {{1, true, 7}}},
};

struct Card {
    int id;
    std::string level;
    std::string description;
};

// The highlighted numbers of a card's first line: what it goes from and to.
std::pair<std::string, std::string> FirstChange(const std::string& description) {
    const std::string open = "<color=yellow>", close = "</color>";
    const std::size_t a = description.find(open);
    const std::size_t aEnd = description.find(close, a);
    const std::size_t b = description.find(open, aEnd);
    const std::size_t bEnd = description.find(close, b);
    if (a == std::string::npos || b == std::string::npos || bEnd == std::string::npos) return {};
    return {description.substr(a + open.size(), aEnd - a - open.size()),
            description.substr(b + open.size(), bEnd - b - open.size())};
}

class ChestCards : public ChoiceRun {
protected:
    void Own(const OwnedSkill& s) {
        if (s.active) {
            CountingSkill* skill = Active(s.id);
            // Rising tables, so each level's card reads differently.
            for (std::size_t i = 0; i < skill->dmg.size(); ++i) skill->dmg[i] = 10.0f + 2.0f * static_cast<float>(i);
        } else {
            Passive(s.id, CharacterStatType::GOLD_MULTI, 0.1f, 5);
        }
        PickTo(s.id, s.level);
        ASSERT_EQ(Level(s.id), s.level);
        active_[s.id] = s.active;
    }
    // The level as the skill cards and the HUD count it: an active's first level is 0.
    std::string Shown(int id, int level) { return "等级." + std::to_string(active_[id] ? level + 1 : level); }

    std::vector<Card> Cards() {
        std::vector<Card> out;
        for (const auto& c : chest->skillSlots)
            if (c->gameObject()->activeSelf())
                out.push_back({c->idSkill, c->skillLevel->text(), c->skillDescription->text()});
        return out;
    }

    std::map<int, bool> active_;
};

class ChestRepeat : public ChestCards, public ::testing::WithParamInterface<SeededChest> {};

TEST_P(ChestRepeat, EachCardShowsTheLevelItsGrantGivesAndTheTakingGivesExactlyThat) {
    const SeededChest& c = GetParam();
    for (const OwnedSkill& s : c.owned) Own(s);
    if (HasFatalFailure()) return;
    std::map<int, int> before;
    for (const OwnedSkill& s : c.owned) before[s.id] = Level(s.id);

    engine::Random::InitState(c.seed);
    skills()->OpenChestSkill();  // the chest's own draw
    ASSERT_TRUE(chest->isOpen());
    const std::vector<Card> cards = Cards();
    ASSERT_GE(cards.size(), 2u);
    std::map<int, int> count;
    for (const Card& card : cards) ++count[card.id];
    bool repeat = false;
    for (const auto& [id, n] : count) repeat = repeat || n > 1;
    ASSERT_TRUE(repeat) << "the seed must draw a skill twice for this case to mean anything";

    // No two cards promise the same thing, and each promises the level its own grant reaches.
    std::set<std::pair<int, std::string>> promises;
    std::map<int, int> granted;
    std::map<int, std::string> lastTo;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const Card& card = cards[i];
        EXPECT_TRUE(promises.insert({card.id, card.level}).second) << "two cards show " << card.level;
        EXPECT_EQ(card.level, Shown(card.id, before[card.id] + ++granted[card.id]));
        const auto [from, to] = FirstChange(card.description);
        EXPECT_FALSE(to.empty()) << card.description;
        if (lastTo.count(card.id)) {
            EXPECT_EQ(from, lastTo[card.id]) << "a repeated card goes on from the one before";
        }
        lastTo[card.id] = to;
    }

    // The first card was granted at once, to the level it showed, and it alone is marked.
    EXPECT_EQ(Level(cards[0].id), before[cards[0].id] + 1);
    EXPECT_EQ(Shown(cards[0].id, Level(cards[0].id)), cards[0].level);
    ASSERT_EQ(chest->grantedMarks.size(), chest->skillSlots.size());
    for (std::size_t i = 0; i < chest->grantedMarks.size(); ++i) {
        engine::GameObject* mark = chest->grantedMarks[i].get();
        EXPECT_EQ(mark->activeInHierarchy(), i == 0) << "card " << i;
    }
    const engine::Text* label = chest->grantedMarks[0]->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "已领取");

    // The video grants the rest: each skill ends on the level its last card showed.
    chest->WatchRewardSkill();
    gate.Finish(true);
    EXPECT_FALSE(chest->isOpen());
    std::map<int, std::string> lastShown;
    for (const Card& card : cards) lastShown[card.id] = card.level;
    for (const auto& [id, level] : lastShown) EXPECT_EQ(Shown(id, Level(id)), level) << "skill " << id;
}

INSTANTIATE_TEST_SUITE_P(Seeded, ChestRepeat, ::testing::ValuesIn(kChests),
                         [](const ::testing::TestParamInfo<SeededChest>& info) { return info.param.name; });

// A list handed to the chest by other means than its draw: a card past the skill's last level
// could only promise what it cannot give, so it is not shown.
TEST_F(ChestCards, ARepeatPastTheSkillsLastLevelIsLeftOutAndNoVideoIsOffered) {
    Own({1, true, 8});  // one level left
    if (HasFatalFailure()) return;
    BaseSkill* s = skills()->FindPlayerSkill(1);
    chest->OpenPopup({s, s, s});
    ASSERT_TRUE(chest->isOpen());
    const std::vector<Card> cards = Cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].level, "等级.10");
    EXPECT_EQ(Level(1), 9);
    EXPECT_FALSE(ShownNow(chest->btnWatch)) << "nothing is left for a video to buy";
}

// Gold is granted at once too: the first gold card carries the mark.
TEST_F(ChestCards, AChestPayingGoldMarksItsFirstCard) {
    chest->OpenPopup({});
    ASSERT_TRUE(chest->hasFullSkill);
    for (std::size_t i = 0; i < chest->grantedMarks.size(); ++i)
        EXPECT_EQ(chest->grantedMarks[i]->activeInHierarchy(), i == 0) << "card " << i;
}

}  // namespace
