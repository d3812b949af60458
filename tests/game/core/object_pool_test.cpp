// Object pools: one per template per scene, first-in first-out reuse, the
// return timers, and the pool that also tracks the copies that are out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "game/core/destroy_after_sec.h"
#include "game/core/exist_object_pool.h"
#include "game/core/object_pool.h"
#include "game/core/pool_timers.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

class Bullet : public PooledObject {
public:
    // Counts how often the copy was shown, which tells a copy that was merely queued from one that
    // was handed out.
    int enables = 0;
    void OnEnable() override { ++enables; }
};
class Spark : public PooledObject {};

class Pools : public ::testing::Test {
protected:
    Pools() {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
        GameObject* t = engine::CreateTemplate("Bullet");
        t->transform()->SetPosition({1, 2, 3});
        bullet = t->AddComponent<Bullet>();
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    static std::vector<ObjectPool*> AllPools() { return engine::FindObjectsOfType<ObjectPool>(true); }
    engine::World world;
    Bullet* bullet;
};

using CorePool = Pools;

TEST_F(CorePool, TheFirstRequestMakesOnePoolNamedAfterTheTemplateAndLaterOnesReuseIt) {
    Bullet* a = bullet->GetPooledInstance<Bullet>();
    // The first copy is still out, so this request cannot reuse it and has to make another under
    // the same pool.
    Bullet* b = bullet->GetPooledInstance<Bullet>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    ASSERT_EQ(AllPools().size(), 1u);
    ObjectPool* pool = AllPools()[0];
    EXPECT_EQ(pool->gameObject()->name, "Bullet Pool");
    EXPECT_EQ(bullet->poolInstanceForTemplate.get(), pool);
    for (Bullet* copy : {a, b}) {
        EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
        EXPECT_EQ(copy->pool.get(), pool);
        EXPECT_EQ(copy->transform()->parent(), pool->transform());
        EXPECT_FALSE(copy->poolInstanceForTemplate) << "the pool is remembered on the template only";
    }
    EXPECT_EQ(pool->transform()->parent(), nullptr);
    EXPECT_EQ(pool->gameObject()->scene(), engine::SceneManager::GetActiveScene());
}

TEST_F(CorePool, ReturnedCopiesAreHandedOutAgainInTheOrderTheyCameBack) {
    Bullet* a = bullet->GetPooledInstance<Bullet>(Vector3(5, 0, 0));
    Bullet* b = bullet->GetPooledInstance<Bullet>();
    // Returned in the opposite order to their creation, so the queue holds b, then a. The requests
    // below must give b first; a last-in first-out pool would give a.
    b->ReturnToPool();
    a->ReturnToPool();
    ObjectPool* pool = a->pool.get();
    ASSERT_EQ(pool->availableObjects.size(), 2u);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a->isInPool());
    EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 0)) << "returning keeps the world position";

    EXPECT_EQ(bullet->GetPooledInstance<Bullet>(), b);
    EXPECT_EQ(bullet->GetPooledInstance<Bullet>(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // Shown once when first made and once when reused.
    EXPECT_EQ(a->enables, 2);
    EXPECT_TRUE(pool->availableObjects.empty());
}

TEST_F(CorePool, ACopyReturnedTwiceIsQueuedOnce) {
    Bullet* a = bullet->GetPooledInstance<Bullet>();
    a->ReturnToPool();
    // The second return must change nothing. If the copy were queued twice, two later requests
    // would both get it and two users would share one object.
    a->ReturnToPool();
    EXPECT_EQ(a->pool->availableObjects.size(), 1u);
    EXPECT_EQ(bullet->GetPooledInstance<Bullet>(), a);
    EXPECT_NE(bullet->GetPooledInstance<Bullet>(), a);
}

TEST_F(CorePool, InitPoolFillsThePoolWithHiddenCopiesAndAnEmptyOneStillServes) {
    for (int count : {0, 3}) {
        // Each count gets its own world and its own template, so the number of pools found at the
        // end belongs to this round alone.
        engine::World fresh;
        Bullet* t = engine::CreateTemplate("Bullet")->AddComponent<Bullet>();
        t->InitPool<Bullet>(count);
        ASSERT_TRUE(t->poolInstanceForTemplate) << count;
        ObjectPool* pool = t->poolInstanceForTemplate.get();
        ASSERT_EQ(pool->availableObjects.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(pool->transform()->childCount(), static_cast<std::size_t>(count));
        for (const Ref<PooledObject>& copy : pool->availableObjects) {
            EXPECT_FALSE(copy->gameObject()->activeSelf());
            EXPECT_EQ(copy->pool.get(), pool);
        }
        // With 0 queued copies the pool has to make one on demand; with 3 it has one waiting.
        // Either way the request is served by the pool that InitPool made.
        Bullet* served = t->GetPooledInstance<Bullet>();
        ASSERT_NE(served, nullptr) << count;
        EXPECT_EQ(served->pool.get(), pool);
        EXPECT_EQ(engine::FindObjectsOfType<ObjectPool>(true).size(), 1u) << count;
    }
}

TEST_F(CorePool, APoolFilledWhileASceneIsBuiltServesOnceItIsLoaded) {
    Bullet* t = bullet;
    // InitPool runs inside the scene's builder, while Arena is still being put together.
    engine::SceneManager::RegisterScene("Arena", [t](engine::Scene&) { t->InitPool<Bullet>(2); });
    engine::SceneManager::LoadSceneAsync("Arena");
    world.Frame(0.02);
    ASSERT_TRUE(bullet->poolInstanceForTemplate);
    ObjectPool* pool = bullet->poolInstanceForTemplate.get();
    // The pool belongs to the scene being built, although Boot was the loaded scene when the load
    // was asked for.
    EXPECT_EQ(pool->gameObject()->scene()->name(), "Arena");
    ASSERT_EQ(pool->availableObjects.size(), 2u);
    EXPECT_EQ(pool->transform()->childCount(), 2u);
    PooledObject* queued = pool->availableObjects.front().get();
    Bullet* served = bullet->GetPooledInstance<Bullet>();
    EXPECT_EQ(served, queued);
    EXPECT_TRUE(served->gameObject()->activeInHierarchy());
    // Filling the pool must not show the copies even briefly: the one enable counted here comes
    // from the request itself.
    EXPECT_EQ(served->enables, 1);
}

TEST_F(CorePool, TheLongFormPlacesTheCopyAndSetsItsShownState) {
    const engine::Quaternion turned = engine::math::Euler({0, 90, 0});
    // The last argument is the shown state. With false the copy is placed and turned but left
    // hidden for the caller to show.
    Bullet* hidden = bullet->GetPooledInstance<Bullet>(Vector3(4, 0, 2), turned, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_EQ(hidden->transform()->position(), Vector3(4, 0, 2));
    // The angle goes through a quaternion and back, so it is compared with a small tolerance.
    EXPECT_NEAR(hidden->transform()->eulerAngles().y, 90.0f, 1e-3f);
    Bullet* shown = bullet->GetPooledInstance<Bullet>(Vector3(0), turned, true);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
}

TEST_F(CorePool, ANewCopyKeepsTheTemplatesShownStateAndAReusedOneIsShown) {
    // A new copy takes its shown state from the template, so hiding the template gives a hidden
    // copy. A reused copy is shown whatever the template's state, so callers of the short form
    // cannot rely on one or the other while the template is hidden.
    bullet->gameObject()->SetActive(false);
    Bullet* fresh = bullet->GetPooledInstance<Bullet>();
    EXPECT_FALSE(fresh->gameObject()->activeSelf());
    fresh->gameObject()->SetActive(true);
    fresh->ReturnToPool();
    EXPECT_EQ(bullet->GetPooledInstance<Bullet>(), fresh);
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

TEST_F(CorePool, CopiesShownOrDestroyedWhileQueuedAreNotHandedOut) {
    Bullet* shownBehindItsBack = bullet->GetPooledInstance<Bullet>();
    Bullet* destroyed = bullet->GetPooledInstance<Bullet>();
    shownBehindItsBack->ReturnToPool();
    destroyed->ReturnToPool();
    // The copy is first in the queue but in use again, so handing it out would give it two users.
    // The pool has to pass over it.
    shownBehindItsBack->gameObject()->SetActive(true);
    // There is no flush here, so the destroyed copy is only marked when the next requests come.
    // The pool must already refuse it at that point.
    engine::Destroy(destroyed->gameObject());

    Bullet* first = bullet->GetPooledInstance<Bullet>();
    Bullet* second = bullet->GetPooledInstance<Bullet>();
    EXPECT_NE(first, shownBehindItsBack);
    EXPECT_NE(first, destroyed);
    EXPECT_NE(second, destroyed);
    EXPECT_TRUE(shownBehindItsBack->gameObject()->activeSelf());
    EXPECT_FALSE(shownBehindItsBack->isInPool());
    // Being skipped must not leave it locked out: it no longer counts as in the pool, so this
    // return queues it normally and the next request gets it.
    shownBehindItsBack->ReturnToPool();
    EXPECT_EQ(bullet->GetPooledInstance<Bullet>(), shownBehindItsBack) << "once returned it is the pool's again";
}

TEST_F(CorePool, AskingForTheWrongTypeGivesNoneAndKeepsTheCopy) {
    engine::LogCapture log;
    // The copies carry a Bullet and no Spark, so the request yields null and logs one error. The
    // copy made for it goes into the queue instead of being lost, which the size of 1 below shows.
    EXPECT_EQ(bullet->GetPooledInstance<Spark>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(bullet->poolInstanceForTemplate->availableObjects.size(), 1u);
}

TEST_F(CorePool, APoolGoesWithItsSceneAndTheNextRequestBuildsANewOne) {
    engine::SceneManager::LoadSceneAsync("Level");
    world.Frame(0.02);
    // Level is made active first, so the pool is created there and will be taken down with it.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Level"));
    Ref<Bullet> underPool = bullet->GetPooledInstance<Bullet>();
    Ref<Bullet> escaped = bullet->GetPooledInstance<Bullet>();
    // Moved out of the pool's tree first, so it is a root of its own when it is kept, and the pool
    // itself still goes with the scene.
    escaped->transform()->SetParent(nullptr);
    engine::DontDestroyOnLoad(escaped->gameObject());

    engine::SceneManager::UnloadSceneAsync("Level");
    world.Frame(0.02);
    EXPECT_FALSE(bullet->poolInstanceForTemplate);
    EXPECT_FALSE(underPool) << "copies under the pool go with it";
    ASSERT_TRUE(escaped);

    // Its pool no longer exists, so the return does nothing: the copy stays shown and without a
    // parent. Code that keeps a copy beyond its scene must dispose of it some other way.
    escaped->ReturnToPool();
    EXPECT_TRUE(escaped->gameObject()->activeSelf());
    EXPECT_EQ(escaped->transform()->parent(), nullptr);

    Bullet* next = bullet->GetPooledInstance<Bullet>();
    ASSERT_NE(next, nullptr);
    // The escaped copy is not taken over by the new pool, which is built in Boot, the scene that
    // remains.
    EXPECT_NE(next, escaped.get());
    EXPECT_EQ(next->pool->gameObject()->scene()->name(), "Boot");
}

// ---------------------------------------------------------------- timers

class TimedPools : public Pools {
protected:
    TimedPools() {
        GameObject* t = engine::CreateTemplate("Hit");
        hit = t->AddComponent<ReturnToPoolAfterSec>();
        // With the frames of 0.1 s that Frames uses by default, the timer runs out on the fifth.
        hit->hideDuration = 0.5f;
    }
    ReturnToPoolAfterSec* hit;
};

using CorePoolTimers = TimedPools;

// Four frames make 0.4 s, short of 0.5. The ten frames at scale 0 add nothing, though they would
// be a full second of real time, and one more running frame then completes the 0.5 s.
TEST_F(CorePoolTimers, ReturnsAfterItsDurationInGameTime) {
    ReturnToPoolAfterSec* copy = hit->GetPooledInstance<ReturnToPoolAfterSec>();
    Frames(4);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    engine::Time::timeScale = 0;
    Frames(10);
    EXPECT_TRUE(copy->gameObject()->activeSelf()) << "frozen game time holds it out";
    engine::Time::timeScale = 1;
    Frames(1);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_TRUE(copy->isInPool());
}

// The old timer has run 0.2 s when the copy is returned and handed out again. Three frames later
// it would reach 0.5 s while the new one stands at 0.3 s, so the copy must still be shown. Two
// more frames bring the new timer to 0.5 s.
TEST_F(CorePoolTimers, ACopyReturnedEarlyIsNotReturnedAgainByTheOldTimer) {
    ReturnToPoolAfterSec* copy = hit->GetPooledInstance<ReturnToPoolAfterSec>();
    Frames(2);
    copy->ReturnToPool();
    ASSERT_EQ(hit->GetPooledInstance<ReturnToPoolAfterSec>(), copy);  // out again with a fresh timer
    Frames(3);
    EXPECT_TRUE(copy->gameObject()->activeSelf()) << "the first timer would have ended here";
    Frames(2);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
}

TEST_F(CorePoolTimers, ParticlesPoolPlaysItsOwnCopysParticlesEachTimeItIsShown) {
    GameObject* t = engine::CreateTemplate("Heal");
    GameObject* fx = engine::CreateTemplate("fx");
    fx->transform()->SetParent(t->transform());
    auto* effect = t->AddComponent<ParticlesPool>();
    effect->hideDuration = 0.5f;
    // Points at a particle system on the template's own child. Each copy must have this reference
    // redirected to its own child, or all copies would play the template's effect.
    effect->ps = fx->AddComponent<engine::ParticleSystem>();

    ParticlesPool* copy = effect->GetPooledInstance<ParticlesPool>();
    ASSERT_TRUE(copy->ps);
    EXPECT_NE(copy->ps.get(), effect->ps.get());
    EXPECT_EQ(copy->ps->playCount(), 1);
    // Six frames are 0.6 s, past the 0.5 s duration, so the copy is back in the queue and the next
    // request shows it again. The play count then goes from 1 to 2.
    Frames(6);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_EQ(effect->GetPooledInstance<ParticlesPool>(), copy);
    EXPECT_EQ(copy->ps->playCount(), 2);
}

TEST_F(CorePoolTimers, DestroyAfterSecWaitsInGameOrRealTimeAsSet) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        bool destroyed;
    };
    // Game time at normal speed runs out, game time at scale 0 never does, and a timer that
    // ignores the scale runs out even while the game is frozen.
    for (const Case c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 0, true}}) {
        engine::Time::timeScale = c.timeScale;
        GameObject* root = engine::CreateGameObject("flash");
        Ref<GameObject> child = engine::CreateGameObject("part");
        child->transform()->SetParent(root->transform());
        auto* timer = root->AddComponent<DestroyAfterSec>();
        timer->duration = 0.5f;
        timer->ignoreTimeScale = c.ignoreTimeScale;
        Ref<GameObject> ref = root;
        Frames(4);
        EXPECT_TRUE(ref) << "not before its time";
        // Brings the total to 0.7 s, past the 0.5 s duration where time is counted at all. The
        // child has no timer and goes only because its parent does.
        Frames(3);
        EXPECT_EQ(!ref, c.destroyed) << c.ignoreTimeScale << " at scale " << c.timeScale;
        EXPECT_EQ(!child, c.destroyed);
        // The scale is a setting shared by the whole process, so it is put back to normal for
        // whatever runs next.
        engine::Time::timeScale = 1;
    }
}

// ---------------------------------------------------------------- ExistObjectPool

class Decal : public PooledExistObject {};

TEST_F(CorePool, ExistObjectPoolTracksTheCopiesThatAreOutAndCallsThemAllBack) {
    auto* pool = engine::CreateGameObject("decals")->AddComponent<ExistObjectPool>();
    GameObject* elsewhere = engine::CreateGameObject("elsewhere");
    Decal* sample = engine::CreateGameObject("decal")->AddComponent<Decal>();
    // This pool is an object placed by hand and assigned to the sample, not one created on the
    // first request. A sample without it gets no copies, as the end of the test shows.
    sample->pool = pool;

    Decal* a = sample->GetPooledInstance<Decal>();
    Decal* b = sample->GetPooledInstance<Decal>();
    Decal* c = sample->GetPooledInstance<Decal>();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(pool->activeObjects.size(), 3u);

    b->transform()->SetParent(elsewhere->transform());
    b->ReturnToPoolAndRemoveFromActiveObject();
    // The second call is harmless: b is queued once and leaves the list of copies that are out
    // once, giving 1 available and 2 active.
    b->ReturnToPoolAndRemoveFromActiveObject();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->parent(), elsewhere->transform()) << "returning does not re-parent";
    EXPECT_EQ(pool->availableObjects.size(), 1u);
    EXPECT_EQ(pool->activeObjects.size(), 2u);

    // Returns the two copies still out, a and c, behind b, which was queued earlier. The queue is
    // then b, a, c, the order in which the next three requests get them.
    pool->ResetPool();
    EXPECT_TRUE(pool->activeObjects.empty());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(pool->GetObject(sample), b);
    EXPECT_EQ(pool->GetObject(sample), a);
    EXPECT_EQ(pool->GetObject(sample), c);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(pool->activeObjects.size(), 3u);

    // Made directly, with no game object and no pool. The request must give null instead of
    // reaching for either.
    Decal orphan;
    EXPECT_EQ(orphan.GetPooledInstance<Decal>(), nullptr) << "no pool, no copy";
}

}  // namespace
