// The copies the built-in player reads out of pools come in the order a walk over every
// object finds them, whatever order the pools keep them in (a tie between two targets, or
// the sum of several strikes' pushes, goes by that order, and the same seed must replay
// the same run), and only while shown.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object_api.h"
#include "game/autoplay/field_view.h"
#include "game/core/object_pool.h"

namespace {

class Strike : public PooledObject {};
class Heart : public PooledObject {};

class ShownPoolCopies : public ::testing::Test {
protected:
    ShownPoolCopies() {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
        strike = engine::CreateTemplate("Strike")->AddComponent<Strike>();
        heart = engine::CreateTemplate("Heart")->AddComponent<Heart>();
    }
    std::vector<const ObjectPool*> Pools() const {
        return {strike->poolInstanceForTemplate.get(), heart->poolInstanceForTemplate.get()};
    }
    // What a walk over every shown object finds.
    static std::vector<engine::GameObject*> Walk() {
        std::vector<engine::GameObject*> out;
        for (PooledObject* p : engine::FindObjectsOfType<PooledObject>()) out.push_back(p->gameObject());
        return out;
    }

    engine::World world;
    Strike* strike;
    Heart* heart;
};

TEST_F(ShownPoolCopies, InterleaveTwoPoolsInTheOrderTheCopiesWereMade) {
    engine::GameObject* a = strike->GetPooledInstance<Strike>()->gameObject();
    engine::GameObject* b = heart->GetPooledInstance<Heart>()->gameObject();
    engine::GameObject* c = strike->GetPooledInstance<Strike>()->gameObject();
    const std::vector<engine::GameObject*> expected{a, b, c};
    EXPECT_EQ(Walk(), expected) << "the walk this reading stands in for";
    EXPECT_EQ(ShownCopies(Pools()), expected);
}

TEST_F(ShownPoolCopies, KeepTheWorldsOrderWhenThePoolsChildrenAreReordered) {
    engine::GameObject* a = strike->GetPooledInstance<Strike>()->gameObject();
    engine::GameObject* b = strike->GetPooledInstance<Strike>()->gameObject();
    engine::GameObject* c = strike->GetPooledInstance<Strike>()->gameObject();
    c->transform()->SetAsFirstSibling();
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(ShownCopies(Pools()), (std::vector<engine::GameObject*>{a, b, c}));
}

TEST_F(ShownPoolCopies, LeaveOutCopiesBackInTheirPoolAndKeepAReusedCopysPlace) {
    Strike* a = strike->GetPooledInstance<Strike>();
    Strike* b = strike->GetPooledInstance<Strike>();
    Strike* c = strike->GetPooledInstance<Strike>();
    b->ReturnToPool();
    EXPECT_EQ(ShownCopies(Pools()), (std::vector<engine::GameObject*>{a->gameObject(), c->gameObject()}));
    a->ReturnToPool();
    ASSERT_EQ(strike->GetPooledInstance<Strike>(), b) << "the oldest returned copy goes out first";
    const std::vector<engine::GameObject*> expected{b->gameObject(), c->gameObject()};
    EXPECT_EQ(Walk(), expected);
    EXPECT_EQ(ShownCopies(Pools()), expected);
}

TEST_F(ShownPoolCopies, AreNoneBeforeAnyPoolIsMade) { EXPECT_TRUE(ShownCopies(Pools()).empty()); }

}  // namespace
