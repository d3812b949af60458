// Contact callbacks: begin/end after the step, ends on removal, changes made inside callbacks.
#include <algorithm>

#include "tests/engine/physics/physics_test_support.h"

using namespace engine;
using namespace physics_test;

namespace {

using Strings = std::vector<std::string>;

class Contacts : public PhysicsTest {};

TEST_F(Contacts, BeginAndEndReachBothSidesOnce) {
    Unit a = MakeUnit("a", 0, 0);
    // The radii add up to 1.0 and the centres are 0.9 apart, so the two touch from the start. Many
    // tests here use the same spacing.
    Unit b = MakeUnit("b", 0.9f, 0);
    Step();
    EXPECT_EQ(TakeLog(), (Strings{"a>Enter:b", "b>Enter:a"}));
    Step(3);
    EXPECT_TRUE(TakeLog().empty()) << "a lasting contact is reported once";

    b.rb->SetPosition(Vector2(5, 0));
    Step();
    Strings log = TakeLog();
    // Sorted because the test does not fix which side hears the end first.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Strings{"a>Exit:b", "b>Exit:a"}));
    (void)a;
}

TEST_F(Contacts, CollisionCarriesTheOtherSideAndANormalTowardIt) {
    Unit a = MakeUnit("a", 0, 0);
    Unit b = MakeUnit("b", 0.9f, 0);
    Collision2D seen;
    struct Grab : Behaviour {
        Collision2D* out = nullptr;
        void OnCollisionEnter2D(const Collision2D& c) override { *out = c; }
    };
    // The callback writes through this pointer, so it has to be set before the Step that reports
    // the contact.
    a.go->AddComponent<Grab>()->out = &seen;
    Step();
    // Seen from the receiver a: collider and rigidbody belong to the other side, the "other"
    // fields to a itself. b lies to the right, so the normal has to point along +x.
    EXPECT_EQ(seen.collider, b.col);
    EXPECT_EQ(seen.otherCollider, a.col);
    EXPECT_EQ(seen.rigidbody, b.rb);
    EXPECT_EQ(seen.otherRigidbody, a.rb);
    EXPECT_EQ(seen.gameObject(), b.go);
    EXPECT_GT(seen.normal.x, 0.9f);
}

TEST_F(Contacts, TriggersReportTriggerCallbacksAndPushNothing) {
    Unit a = MakeUnit("a", 0, 0);
    Unit b = MakeUnit("b", 0.5f, 0);
    b.col->SetIsTrigger(true);
    // Five steps with one entry per side also show that a lasting trigger overlap is not repeated.
    Step(5);
    EXPECT_EQ(TakeLog(), (Strings{"a>TriggerEnter:b", "b>TriggerEnter:a"}));
    EXPECT_FLOAT_EQ(a.go->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(b.go->transform()->position().x, 0.5f);

    // Solid bodies overlapping this much are pushed apart.
    b.col->SetIsTrigger(false);
    Step();
    // Changing the kind ends the trigger overlap and begins a collision within one step, and the
    // ends are heard before the begins.
    EXPECT_EQ(TakeLog(), (Strings{"a>TriggerExit:b", "b>TriggerExit:a", "a>Enter:b", "b>Enter:a"}));
    // The centres were 0.5 apart for a radius sum of 1.0. Ten steps must clearly widen that,
    // though not necessarily resolve it in full.
    Step(10);
    EXPECT_GT(b.go->transform()->position().x - a.go->transform()->position().x, 0.6f);
}

// One way of ending a contact. The parameterized test applies it to the enemy while the enemy
// touches the hero.
struct Removal {
    const char* name;
    std::function<void(GameObject* victim, CircleCollider2D* col)> apply;
    bool needsFrameEnd;  // destruction waits for the end of the frame
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Removal. A
// failure then shows the name instead of raw bytes.
void PrintTo(const Removal& r, std::ostream* os) { *os << r.name; }

class ContactsEndOnRemoval : public Contacts, public ::testing::WithParamInterface<Removal> {};

TEST_P(ContactsEndOnRemoval, BothSidesHearTheEndOnce) {
    Unit hero = MakeUnit("hero", 0, 0);
    // The holder stays at the origin and gives the enemy a parent, which the cases that hide or
    // destroy the parent need.
    GameObject* holder = CreateGameObject("holder");
    Unit enemy = MakeUnit("enemy", 0.9f, 0);
    enemy.go->transform()->SetParent(holder->transform());
    Step();
    ASSERT_EQ(TakeLog(), (Strings{"hero>Enter:enemy", "enemy>Enter:hero"}));

    GetParam().apply(enemy.go, enemy.col);
    // The other cases get no Step, so their ends have to be delivered by the removing call itself.
    if (GetParam().needsFrameEnd) Step();
    Strings log = TakeLog();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Strings{"enemy>Exit:hero", "hero>Exit:enemy"}));
    Step(3);
    EXPECT_TRUE(TakeLog().empty());
    // The query covers x from 0.8 to 1.0, where the enemy was. The hero's circle ends near 0.5, so
    // it cannot answer in its place.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0.9f, 0), 0.1f), nullptr);
    (void)hero;
}

// The last argument turns each name into part of the test's name, so names have to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Removals, ContactsEndOnRemoval,
    ::testing::Values(
        Removal{"DisableCollider", [](GameObject*, CircleCollider2D* c) { c->SetEnabled(false); }, false},
        Removal{"HideObject", [](GameObject* g, CircleCollider2D*) { g->SetActive(false); }, false},
        Removal{"HideParent",
                [](GameObject* g, CircleCollider2D*) { g->transform()->parent()->gameObject()->SetActive(false); },
                false},
        Removal{"DisableBody", [](GameObject* g, CircleCollider2D*) { g->GetComponent<Rigidbody2D>()->SetEnabled(false); },
                false},
        Removal{"Unsimulate",
                [](GameObject* g, CircleCollider2D*) { g->GetComponent<Rigidbody2D>()->SetSimulated(false); }, false},
        Removal{"DestroyObject", [](GameObject* g, CircleCollider2D*) { Destroy(g); }, true},
        Removal{"DestroyParent", [](GameObject* g, CircleCollider2D*) { Destroy(g->transform()->parent()->gameObject()); },
                true},
        Removal{"DestroyCollider", [](GameObject*, CircleCollider2D* c) { Destroy(c); }, true}),
    [](const ::testing::TestParamInfo<Removal>& info) { return std::string(info.param.name); });

TEST_F(Contacts, ShownAgainTheContactBeginsAgain) {
    Unit a = MakeUnit("a", 0, 0);
    Unit b = MakeUnit("b", 0.9f, 0);
    Step();
    b.go->SetActive(false);
    // Drops the begins and the ends caused by hiding, so that only the new contact is compared
    // below.
    TakeLog();
    // Placed while hidden: the body comes back where the transform is.
    b.go->transform()->SetPosition(Vector3(0, 0.9f, 0));
    b.go->SetActive(true);
    EXPECT_TRUE(b.rb->hasBody());
    Step();
    EXPECT_EQ(TakeLog(), (Strings{"a>Enter:b", "b>Enter:a"}));
    // The new place is again 0.9 from a, close enough to touch. The looser tolerance in y leaves
    // room for the push that separates the two.
    EXPECT_NEAR(b.go->transform()->position().y, 0.9f, 0.1f);
    EXPECT_NEAR(b.go->transform()->position().x, 0.0f, 0.01f);
    (void)a;
}

TEST_F(Contacts, LayerMatrixKeepsIgnoredLayersApart) {
    // Set before the units exist, so the pair is filtered from the first step. The reading below
    // swaps the layers to show that their order does not matter.
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Unit a = MakeUnit("a", 0, 0, 0.5f, 8);
    Unit b = MakeUnit("b", 0.5f, 0, 0.5f, 9);
    // A control pair with the same overlap, both on layer 8, which must still collide.
    Unit c = MakeUnit("c", 0, 3, 0.5f, 8);
    Unit d = MakeUnit("d", 0.5f, 3, 0.5f, 8);
    Step(3);
    EXPECT_EQ(TakeLog(), (Strings{"c>Enter:d", "d>Enter:c"}));
    EXPECT_FLOAT_EQ(b.go->transform()->position().x, 0.5f) << "ignored layers pass through";

    Physics2D::IgnoreLayerCollision(8, 9, false);
    Step(2);  // the pair is found at the end of one step and touches in the next
    EXPECT_EQ(TakeLog(), (Strings{"a>Enter:b", "b>Enter:a"}));
    Physics2D::IgnoreLayerCollision(8, 9, true);
    // Ignoring the layers again also ends a contact that is already running.
    Step();
    EXPECT_EQ(TakeLog(), (Strings{"a>Exit:b", "b>Exit:a"}));
    (void)a, (void)c, (void)d;
}

// ---------------------------------------------------------------- changes inside callbacks

TEST_F(Contacts, HidingTheOtherInsideEnterEndsItAfterTheDispatch) {
    Unit hero = MakeUnit("hero", 0, 0);
    Unit e1 = MakeUnit("e1", 0.9f, 0);
    Unit e2 = MakeUnit("e2", -0.9f, 0);
    // Runs while contacts are being dispatched. Each of the two enemies is hidden by the first
    // begin that the hero hears from it.
    hero.contacts->onEnter = [](Collider2D* other) { other->gameObject()->SetActive(false); };
    Step();
    // Two contacts with two listeners give four begins, and hiding gives four ends, eight entries
    // in all. The size is asserted before the log is split at index 4, since a shorter log would
    // make those iterators invalid.
    Strings log = TakeLog();
    // Every begin is heard before the ends that the callbacks caused.
    ASSERT_EQ(log.size(), 8u);
    Strings begins(log.begin(), log.begin() + 4), ends(log.begin() + 4, log.end());
    std::sort(begins.begin(), begins.end());
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(begins, (Strings{"e1>Enter:hero", "e2>Enter:hero", "hero>Enter:e1", "hero>Enter:e2"}));
    EXPECT_EQ(ends, (Strings{"e1>Exit:hero", "e2>Exit:hero", "hero>Exit:e1", "hero>Exit:e2"}));
    EXPECT_FALSE(e1.col->hasFixture());
    EXPECT_FALSE(e2.col->hasFixture());
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Contacts, DestroyingTheOtherInsideEnterIsSafe) {
    Unit hero = MakeUnit("hero", 0, 0);
    Unit e1 = MakeUnit("e1", 0.9f, 0);
    // Watches the object without keeping it alive, and tests false once it has been destroyed.
    Ref<GameObject> gone(e1.go);
    hero.contacts->onEnter = [](Collider2D* other) {
        Destroy(other->gameObject());
        // Still there until the frame ends; callbacks may keep using it.
        EXPECT_TRUE(other->IsAlive());
    };
    // The contact is dispatched within the frame and the destruction happens at its end, so a
    // single Step covers both.
    Step();
    EXPECT_FALSE(gone);
    Strings log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero>Exit:e1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "e1>Exit:hero"), 1);
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Contacts, DisablingOwnColliderInsideEnterEndsEveryContact) {
    Unit hero = MakeUnit("hero", 0, 0);
    Unit e1 = MakeUnit("e1", 0.9f, 0);
    Unit e2 = MakeUnit("e2", -0.9f, 0);
    CircleCollider2D* heroCol = hero.col;
    // The first begin already disables the hero's collider, while its other contact is still
    // waiting in the same dispatch. Both contacts must nevertheless end exactly once on each side.
    hero.contacts->onEnter = [heroCol](Collider2D*) { heroCol->SetEnabled(false); };
    Step();
    Strings log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero>Exit:e1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero>Exit:e2"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "e1>Exit:hero"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "e2>Exit:hero"), 1);
    EXPECT_FALSE(heroCol->hasFixture());
    // The callback keeps seeing a consistent world: a query from it skips the disabled collider.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(0, 0), 0.1f), nullptr);
    (void)e1, (void)e2;
}

TEST_F(Contacts, RadiusChangedInsideEnterTakesEffectAfterTheDispatch) {
    Unit hero = MakeUnit("hero", 0, 0);
    Unit e1 = MakeUnit("e1", 0.9f, 0);
    CircleCollider2D* heroCol = hero.col;
    std::vector<Collider2D*> seenInside;
    hero.contacts->onEnter = [&, heroCol](Collider2D*) {
        // The getter shows the new radius at once, but the circle in the world changes only after
        // the dispatch.
        heroCol->SetRadius(3.0f);
        EXPECT_FLOAT_EQ(heroCol->radius(), 3.0f);
    };
    // At a distance of 3.2 it is out of reach for 0.5 + 0.5 = 1.0 but within 3.0 + 0.5 = 3.5. The
    // first step must still report e1 alone.
    Unit far = MakeUnit("far", 3.2f, 0);
    Step();
    EXPECT_EQ(TakeLog(), (Strings{"hero>Enter:e1", "e1>Enter:hero"}));
    // Cleared so that the begin with the far unit does not set the radius again.
    hero.contacts->onEnter = nullptr;
    // The grown circle now reaches the far one.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(Vector2(-2.9f, 0), 0.1f)), (Strings{"hero"}));
    // The shape had grown before this step, as the query at x = -2.9 shows, but the begin with the
    // far unit takes a step of its own.
    Step();
    Strings log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero>Enter:far"), 1);
    (void)e1, (void)far;
}

TEST_F(Contacts, ColliderEnabledInsideEnterJoinsTheNextStep) {
    Unit hero = MakeUnit("hero", 0, 0);
    Unit e1 = MakeUnit("e1", 0.9f, 0);
    Unit late = MakeUnit("late", -0.9f, 0);
    // Disabled before the first Step, so it makes no contact although it sits 0.9 from the hero.
    late.col->SetEnabled(false);
    CircleCollider2D* lateCol = late.col;
    hero.contacts->onEnter = [lateCol](Collider2D*) { lateCol->SetEnabled(true); };
    Step();
    EXPECT_EQ(TakeLog(), (Strings{"hero>Enter:e1", "e1>Enter:hero"}));
    // The fixture exists once the step is over, yet no begin was logged for it; that follows in
    // the next step.
    EXPECT_TRUE(lateCol->hasFixture());
    Step();
    Strings log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero>Enter:late"), 1);
    (void)e1;
}

TEST_F(Contacts, MovingABodyInsideEnterTeleportsItBeforeTheNextStep) {
    Unit hero = MakeUnit("hero", 0, 0);
    Unit e1 = MakeUnit("e1", 0.9f, 0);
    hero.contacts->onEnter = [](Collider2D* other) { other->transform()->SetPosition(Vector3(10, 0, 0)); };
    Step();
    // Drops the begins of the first step. The move made in the callback shows in the second one,
    // which ends the contact because e1 is now about 10 away.
    TakeLog();
    Step();
    EXPECT_EQ(TakeLog(), (Strings{"hero>Exit:e1", "e1>Exit:hero"}));
    EXPECT_NEAR(e1.rb->position().x, 10.0f, 1e-4f);
}

}  // namespace
