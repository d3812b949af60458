// What both kinds of pool share: the guard around their queues, and handles that know
// a copy went back to its pool, even once the pool hands the same copy out again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object_api.h"
#include "game/core/exist_object_pool.h"
#include "game/core/object_pool.h"
#include "game/core/pooled_ref.h"

namespace {

// An interface the copies implement, as enemies implement Hostile; handles reach it by a cast.
class Touchy {
public:
    // Each pool kind returns its own number here, so a test can tell which object a handle really
    // calls.
    virtual int sting() const = 0;

protected:
    // Protected and not virtual: nobody can delete a copy through a Touchy pointer, because the
    // interface does not own the object behind it.
    ~Touchy() = default;
};

class Shot : public PooledObject, public Touchy {
public:
    int sting() const override { return 3; }
};
class Decal : public PooledExistObject, public Touchy {
public:
    int sting() const override { return 4; }
};

// One kind of pool, seen through what both share.
struct PoolKind {
    const char* name;
    bool ofSceneObjects;  // ExistObjectPool; ObjectPool otherwise
};
// GoogleTest finds this by argument-dependent lookup and prints the kind's name in messages
// instead of its raw bytes.
void PrintTo(const PoolKind& k, std::ostream* os) { *os << k.name; }

class BothPools : public ::testing::TestWithParam<PoolKind> {
protected:
    // The scene is loaded before the first object is made. Just one of original and sample is set,
    // and Take relies on that to tell the kinds apart.
    BothPools() {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
        if (GetParam().ofSceneObjects) {
            auto* pool = engine::CreateGameObject("decals")->AddComponent<ExistObjectPool>();
            sample = engine::CreateGameObject("decal")->AddComponent<Decal>();
            // The scene object is handed its pool here; the template in the other branch gets none
            // from the test.
            sample->pool = pool;
        } else {
            original = engine::CreateTemplate("Shot")->AddComponent<Shot>();
        }
    }
    PooledCopy* Take() {
        if (sample) return sample->GetPooledInstance<Decal>();
        return original->GetPooledInstance<Shot>();
    }
    // Goes by the copy's real type, not by the test parameter. Both casts of a null copy give
    // null, so returning null does nothing.
    static void Return(PooledCopy* copy) {
        if (auto* d = dynamic_cast<Decal*>(copy)) d->ReturnToPoolAndRemoveFromActiveObject();
        if (auto* s = dynamic_cast<Shot*>(copy)) s->ReturnToPool();
    }
    engine::World world;
    Shot* original = nullptr;
    Decal* sample = nullptr;
};

using CorePoolGuard = BothPools;
using CorePooledRef = BothPools;

TEST_P(CorePoolGuard, HandsOutNoCopyThatWasShownOrDestroyedWhileQueued) {
    PooledCopy* shownBehindItsBack = Take();
    // Taken before the first copy goes back, so the pool cannot serve that same one twice.
    PooledCopy* destroyed = Take();
    Return(shownBehindItsBack);
    Return(destroyed);
    // Switches the object on directly, not through Take, while the pool still has it queued.
    shownBehindItsBack->gameObject()->SetActive(true);
    engine::Destroy(destroyed->gameObject());

    // Two takes for two spoiled entries: a pool that skipped only the first would hand out the
    // other on the second round.
    for (int i = 0; i < 2; ++i) {
        PooledCopy* served = Take();
        ASSERT_NE(served, nullptr);
        EXPECT_NE(served, shownBehindItsBack);
        EXPECT_NE(served, destroyed);
        EXPECT_TRUE(served->gameObject()->activeSelf());
    }
    EXPECT_FALSE(shownBehindItsBack->isInPool()) << "it stays with whoever showed it";
    EXPECT_TRUE(shownBehindItsBack->gameObject()->activeSelf());
}

TEST_P(CorePooledRef, HoldsTheCopyOnlyUntilItGoesBackEvenWhenTheSameCopyComesOutAgain) {
    PooledCopy* copy = Take();
    ASSERT_NE(copy, nullptr);
    // The handle is made while the copy is out, which ties it to this turn only.
    PooledRef<PooledCopy> held(copy);
    EXPECT_EQ(held.get(), copy);

    Return(copy);
    EXPECT_FALSE(held) << "back in its pool";
    // The address is the same as before, so a handle that compared nothing but pointers would come
    // back to life here.
    ASSERT_EQ(Take(), copy) << "the pool hands the same copy out again";
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    EXPECT_FALSE(held) << "out again, but not for the one who held it before";

    PooledRef<PooledCopy> fresh(copy);
    EXPECT_EQ(fresh.get(), copy) << "a handle taken on the new turn holds it";
}

TEST_P(CorePooledRef, EachReturnEndsOneTurnAndASecondReturnDoesNot) {
    PooledCopy* copy = Take();
    // Later values are compared with this one, so the test does not depend on where counting
    // starts.
    const auto start = copy->poolGeneration();
    Return(copy);
    // No Take lies between the two returns, so the second must leave the generation at start + 1.
    Return(copy);
    EXPECT_EQ(copy->poolGeneration(), start + 1);
    ASSERT_EQ(Take(), copy);
    Return(copy);
    EXPECT_EQ(copy->poolGeneration(), start + 2);
}

TEST_P(CorePooledRef, ReachesTheCopyThroughAnInterfaceAndEmptiesWhenItIsDestroyed) {
    PooledCopy* copy = Take();
    // PooledCopy and Touchy are unrelated bases, so only a dynamic_cast through the complete
    // object gets from one to the other.
    auto* touchy = dynamic_cast<Touchy*>(copy);
    ASSERT_NE(touchy, nullptr);
    PooledRef<Touchy> held(touchy);
    ASSERT_EQ(held.get(), touchy);
    EXPECT_EQ(held->sting(), GetParam().ofSceneObjects ? 4 : 3);

    engine::Destroy(copy->gameObject());
    EXPECT_FALSE(held) << "gone for play from the moment it is to be destroyed";
    // Runs the pending destruction. The raw pointers are not used after this, only the handle.
    world.Frame(0.02);
    EXPECT_FALSE(held);
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores.
const PoolKind kPools[] = {{"ObjectPool", false}, {"ExistObjectPool", true}};
std::string PoolName(const ::testing::TestParamInfo<PoolKind>& info) { return info.param.name; }
// Both suite names are aliases of one fixture, yet GoogleTest needs an instantiation for each.
INSTANTIATE_TEST_SUITE_P(Pools, CorePoolGuard, ::testing::ValuesIn(kPools), PoolName);
INSTANTIATE_TEST_SUITE_P(Pools, CorePooledRef, ::testing::ValuesIn(kPools), PoolName);

TEST(CorePooledHandle, AnythingThatIsNoPooledCopyGivesAnEmptyHandle) {
    class Loose : public engine::Behaviour, public Touchy {
    public:
        int sting() const override { return 1; }
    };
    engine::World world;
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
    world.LoadFirstScene("Boot");
    auto* loose = engine::CreateGameObject("loose")->AddComponent<Loose>();
    // The pointer is valid and the object alive; the handle is empty because Loose does not derive
    // from PooledCopy.
    EXPECT_FALSE(PooledRef<Touchy>(static_cast<Touchy*>(loose)));
    EXPECT_FALSE(PooledRef<Touchy>(nullptr));
    EXPECT_FALSE(PooledRef<Touchy>());
}

}  // namespace
