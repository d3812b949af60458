// Handles to pooled copies: they know the copy went back to its pool, even once the
// pool hands the same copy out again, for both kinds of pool.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object_api.h"
#include "game/core/exist_object_pool.h"
#include "game/core/object_pool.h"
#include "game/core/pooled_ref.h"

namespace {

// What a test needs to know of an enemy: something the handle reaches through a cast.
class Touchy {
public:
    virtual int sting() const = 0;

protected:
    // Keeps a copy from being deleted through the interface, which has no virtual destructor.
    ~Touchy() = default;
};

// Shot and Decal return different numbers, so a call that reached the wrong type would show.
class Shot : public PooledObject, public Touchy {
public:
    int sting() const override { return 3; }
};
class Decal : public PooledExistObject, public Touchy {
public:
    int sting() const override { return 4; }
};

// A template and its ObjectPool.
struct TemplatePool {
    using Copy = Shot;
    static constexpr const char* kName = "ObjectPool";
    // Nothing is taken yet; the template is only the source on which Take asks for copies.
    TemplatePool() { original = engine::CreateTemplate("Shot")->AddComponent<Shot>(); }
    Shot* Take() { return original->GetPooledInstance<Shot>(); }
    // Static because the copy alone is enough to send it back; the tests call it through TypeParam
    // without a pool object.
    static void Return(Shot* s) { s->ReturnToPool(); }
    Shot* original;
};

// A scene object and its ExistObjectPool.
struct ScenePool {
    using Copy = Decal;
    static constexpr const char* kName = "ExistObjectPool";
    ScenePool() {
        auto* pool = engine::CreateGameObject("decals")->AddComponent<ExistObjectPool>();
        sample = engine::CreateGameObject("decal")->AddComponent<Decal>();
        // Has to be set before the first Take, which goes through the sample and not through the
        // pool itself.
        sample->pool = pool;
    }
    Decal* Take() { return sample->GetPooledInstance<Decal>(); }
    static void Return(Decal* d) { d->ReturnToPoolAndRemoveFromActiveObject(); }
    Decal* sample;
};

// P supplies Take, Return, Copy and kName, so each test body is written once and compiled for both
// pool kinds.
template <class P>
class CorePooledRef : public ::testing::Test {
protected:
    // The body runs after the members are built, so the objects made by pools exist before Boot is
    // loaded.
    CorePooledRef() {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
    }
    // Must stay above pools: members are built in the order of declaration, and the constructor of
    // pools already creates engine objects.
    engine::World world;
    P pools;
};

// Passed as the third argument of the suite macro, it puts kName into the test names in place of a
// bare index.
struct PoolName {
    template <class P>
    static std::string GetName(int) {
        return P::kName;
    }
};
using BothPools = ::testing::Types<TemplatePool, ScenePool>;
TYPED_TEST_SUITE(CorePooledRef, BothPools, PoolName);

TYPED_TEST(CorePooledRef, HoldsTheCopyOnlyUntilItGoesBackEvenWhenTheSameCopyComesOutAgain) {
    // The fixture is a template base here, so its members are only found through this->.
    auto* copy = this->pools.Take();
    ASSERT_NE(copy, nullptr);
    PooledRef<typename TypeParam::Copy> held(copy);
    EXPECT_EQ(held.get(), copy);

    TypeParam::Return(copy);
    EXPECT_FALSE(held) << "back in its pool";
    // Getting the same address back is the precondition for the check on the old handle; with
    // another copy that check would prove little.
    ASSERT_EQ(this->pools.Take(), copy) << "the pool hands the same copy out again";
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    EXPECT_FALSE(held) << "out again, but not for the one who held it before";

    PooledRef<typename TypeParam::Copy> fresh(copy);
    EXPECT_EQ(fresh.get(), copy) << "a handle taken on the new turn holds it";
}

TYPED_TEST(CorePooledRef, EachReturnEndsOneTurnAndASecondReturnDoesNot) {
    auto* copy = this->pools.Take();
    // Start serves as the base: two returns in a row add one, and a take followed by a return adds
    // the second.
    const auto start = copy->poolGeneration();
    TypeParam::Return(copy);
    TypeParam::Return(copy);
    EXPECT_EQ(copy->poolGeneration(), start + 1);
    ASSERT_EQ(this->pools.Take(), copy);
    TypeParam::Return(copy);
    EXPECT_EQ(copy->poolGeneration(), start + 2);
}

TYPED_TEST(CorePooledRef, ReachesTheCopyThroughAnInterfaceAndEmptiesWhenItIsDestroyed) {
    auto* copy = this->pools.Take();
    // The concrete type is known here, so a static_cast reaches the interface; the handle has to
    // find its way back to the pooled copy by itself.
    PooledRef<Touchy> held(static_cast<Touchy*>(copy));
    ASSERT_EQ(held.get(), static_cast<Touchy*>(copy));
    EXPECT_EQ(held->sting(), copy->sting());

    // Destruction is deferred, so the object still exists when the handle is first checked.
    engine::Destroy(copy->gameObject());
    EXPECT_FALSE(held) << "gone for play from the moment it is to be destroyed";
    // Now the object really goes, and the handle must stay empty without help from the raw
    // pointer.
    this->world.Frame(0.02);
    EXPECT_FALSE(held);
}

// Has its own suite name because a plain TEST cannot join a suite that uses a typed fixture.
TEST(CorePooledRefOf, AnythingThatIsNoPooledCopyGivesAnEmptyHandle) {
    class Loose : public engine::Behaviour, public Touchy {
    public:
        int sting() const override { return 1; }
    };
    engine::World world;
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
    world.LoadFirstScene("Boot");
    auto* loose = engine::CreateGameObject("loose")->AddComponent<Loose>();
    EXPECT_FALSE(PooledRef<Touchy>(static_cast<Touchy*>(loose)));
    EXPECT_FALSE(PooledRef<Touchy>(nullptr));
    EXPECT_FALSE(PooledRef<Touchy>());
}

}  // namespace
