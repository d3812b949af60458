// Object model: lifecycle order, deferred destroy, Ref, Instantiate re-pointing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// Points at the running fixture's call list between SetUp and TearDown, and is null otherwise.
// Recorder writes through it without owning it.
std::vector<std::string>* g_calls = nullptr;

// Logs each lifecycle callback as its id and the callback name, such as r:Awake, so a test can
// compare whole sequences in order.
class Recorder : public Behaviour {
public:
    std::string id = "r";
    void Note(const char* what) {
        // The fixture's World is destroyed after TearDown has cleared the pointer, so a callback
        // arriving that late must be dropped here.
        if (g_calls) g_calls->push_back(id + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Holds one reference of each kind that copying has to handle: to the owning object, to another
// object's component, to its own type, to something outside the tree, and inside a vector. The
// plain value shows that ordinary fields are copied too.
class Linked : public Behaviour {
public:
    Ref<GameObject> self;
    Ref<Transform> child;
    Ref<Linked> sibling;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> list;
    int value = 0;
};

// Keeps a World alive for the whole test and connects the call list to Recorder. The list is
// declared before the world, so it is destroyed after it.
class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    World world;
};

TEST_F(ObjectModel, LifecycleRunsInOrderAcrossFrames) {
    GameObject* go = CreateGameObject("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, while Start waits for the next frame and comes
    // before the first FixedUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();

    world.Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    calls.clear();

    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));  // Awake and Start only once
    calls.clear();

    Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    world.Frame(0.01);
    // Stops the test before size() - 2 can wrap around on a short list. Only the last two entries
    // are compared, which leaves open what else the frame calls on an object waiting to be
    // destroyed.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "r:OnDisable");
    EXPECT_EQ(calls.back(), "r:OnDestroy");
}

TEST_F(ObjectModel, HiddenAndDisabledBehavioursGetNoCalls) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = CreateGameObject("child");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // The child is active itself, but its hidden parent holds back Awake and OnEnable. Both then
    // run inside the parent's SetActive(true), without waiting for a frame.
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty()) << "no Awake while the parent is hidden";
    EXPECT_FALSE(child->activeInHierarchy());
    world.Frame(0.02);
    EXPECT_TRUE(calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    // Disabled before its first frame, the behaviour still has its Start pending. The frame below
    // must not use it up, so Start appears only after the behaviour is enabled again, and Awake is
    // not repeated.
    r->SetEnabled(false);
    world.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable"})) << "a disabled behaviour is not started or updated";
    calls.clear();
    r->SetEnabled(true);
    world.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(ObjectModel, RefTestsEmptyOnceDestroyed) {
    GameObject* go = CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> objectRef = go;
    Ref<Recorder> componentRef = r;
    // Converting from a Ref to a derived type must keep tracking the same component, so this one
    // empties along with the others.
    Ref<Behaviour> baseRef = componentRef;
    Ref<Transform> transformRef = go->transform();
    Destroy(go);
    EXPECT_TRUE(objectRef) << "the object lives until the end of the frame";
    world.Frame(0.01);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    // get() returns null here, so IsUnset is what tells a destroyed target from a reference that
    // was never assigned.
    EXPECT_FALSE(componentRef.IsUnset()) << "set once, destroyed since";
}

TEST_F(ObjectModel, DestroyTakesChildrenAndComponentsAlone) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = CreateGameObject("child");
    child->transform()->SetParent(parent->transform());
    auto* keep = parent->AddComponent<Recorder>();
    auto* drop = parent->AddComponent<Linked>();
    Ref<Linked> dropRef = drop;
    // Destroying a component removes only that component; its object and the Recorder beside it
    // stay.
    Destroy(drop);
    world.Frame(0.01);
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(parent->GetComponent<Linked>(), nullptr);
    EXPECT_EQ(parent->GetComponent<Recorder>(), keep);

    Ref<GameObject> childRef = child;
    Destroy(parent);
    // The request reaches children at once, though they are deleted only at the end of the frame.
    // The search below skips the Recorder for the same reason, since its object is already marked.
    EXPECT_TRUE(child->destroyRequested());
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr) << "a dying object is not found";
    world.Frame(0.01);
    EXPECT_FALSE(childRef);
}

// Builds a two-object template whose components refer to each other, copies it through one
// component, and checks each reference. Those pointing into the tree must lead to the matching
// part of the copy, and the one pointing out must keep its target.
TEST_F(ObjectModel, InstantiateRepointsReferencesInsideTheCopiedTree) {
    GameObject* outside = CreateGameObject("outside");
    GameObject* root = CreateTemplate("unit");
    GameObject* child = CreateTemplate("body");
    child->transform()->SetParent(root->transform(), false);
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* a = root->AddComponent<Linked>();
    auto* b = child->AddComponent<Linked>();
    a->self = root;
    a->child = child->transform();
    a->sibling = b;
    a->outside = outside;
    a->list = {child->transform(), root->transform()};
    a->value = 7;
    b->sibling = a;

    // Passing a component copies its whole object tree and returns the component that matches it
    // in the copy, so the new root is reached through gameObject().
    Linked* copy = Instantiate(*a);
    ASSERT_NE(copy, nullptr);
    GameObject* copyRoot = copy->gameObject();
    ASSERT_EQ(copyRoot->transform()->childCount(), 1u);
    GameObject* copyChild = copyRoot->transform()->GetChild(0)->gameObject();
    Linked* copyB = copyChild->GetComponent<Linked>();

    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->self.get(), copyRoot);
    EXPECT_EQ(copy->child.get(), copyChild->transform());
    EXPECT_EQ(copy->sibling.get(), copyB);
    EXPECT_EQ(copyB->sibling.get(), copy);
    EXPECT_EQ(copy->outside.get(), outside) << "references outside the tree stay";
    ASSERT_EQ(copy->list.size(), 2u);
    // References inside a container need the same re-pointing as single fields, with their order
    // kept.
    EXPECT_EQ(copy->list[0].get(), copyChild->transform());
    EXPECT_EQ(copy->list[1].get(), copyRoot->transform());
    EXPECT_EQ(a->sibling.get(), b) << "the template is untouched";
    EXPECT_EQ(copyChild->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(copyRoot->isTemplate());
    EXPECT_TRUE(copyRoot->activeInHierarchy());
    EXPECT_EQ(copyRoot->name, "unit(Clone)");
}

TEST_F(ObjectModel, TemplatesGetNoLifecycleAndCopiesKeepTheirShownState) {
    GameObject* tmpl = CreateTemplate("t");
    tmpl->AddComponent<Recorder>();
    world.Frame(0.02);
    EXPECT_TRUE(calls.empty());

    GameObject* shown = Instantiate(*tmpl);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    // The copy takes the template's own active flag, so a hidden template gives a hidden copy that
    // gets no Awake. The copy made earlier stays shown.
    tmpl->SetActive(false);
    GameObject* hidden = Instantiate(*tmpl);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());

    LogCapture log;
    // Destroying a template is refused: it is still alive after the frame, and one error is
    // logged.
    Destroy(tmpl);
    world.Frame(0.01);
    EXPECT_TRUE(tmpl->IsAlive());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ObjectModel, AwakeSeesEveryReferenceOfACopiedTree) {
    struct Probe : Behaviour {
        Ref<Transform> target;
        bool sawTarget = false;
        // Requires a target that is set and is not a template. If Awake ran before the references
        // were re-pointed, it would still see the template's child, and the flag would stay false.
        void Awake() override { sawTarget = static_cast<bool>(target) && target->gameObject()->isTemplate() == false; }
    };
    GameObject* root = CreateTemplate("root");
    GameObject* child = CreateTemplate("child");
    child->transform()->SetParent(root->transform(), false);
    root->AddComponent<Probe>()->target = child->transform();
    GameObject* copy = Instantiate(*root);
    EXPECT_TRUE(copy->GetComponent<Probe>()->sawTarget);
}

TEST_F(ObjectModel, FindObjectOfTypeSkipsHiddenUnlessAsked) {
    GameObject* hidden = CreateGameObject("hidden");
    hidden->SetActive(false);
    auto* h = hidden->AddComponent<Linked>();
    EXPECT_EQ(FindObjectOfType<Linked>(), nullptr);
    // Passing true includes hidden objects, but templates stay out even then, as the last check
    // shows.
    EXPECT_EQ(FindObjectOfType<Linked>(true), h);
    auto* shown = CreateGameObject("shown")->AddComponent<Linked>();
    EXPECT_EQ(FindObjectOfType<Linked>(), shown);
    EXPECT_EQ(FindObjectsOfType<Linked>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Linked>(true).size(), 2u);
    CreateTemplate("tmpl")->AddComponent<Linked>();
    EXPECT_EQ(FindObjectsOfType<Linked>(true).size(), 2u) << "templates are not in the scenes";
}

TEST_F(ObjectModel, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The throwing object is created first, so if updates follow creation order, an exception that
    // ended the frame would also lose the Recorder's Update.
    CreateGameObject("t")->AddComponent<Thrower>();
    CreateGameObject("r")->AddComponent<Recorder>();
    LogCapture log;
    world.Frame(0.01);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r:Update"), calls.end());
}

TEST(Transform, WorldPoseFollowsParentAndSetParentKeepsWhatItShould) {
    World world;
    GameObject* parent = CreateGameObject("p");
    GameObject* child = CreateGameObject("c");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    child->transform()->SetPosition({10, 0, 5});

    // Passing true keeps the world pose by working out a new local one: the offset (0,0,5) under a
    // parent turned 90 degrees about y becomes local (-5,0,0). Passing false, as below, keeps the
    // local pose and lets the world pose change.
    child->transform()->SetParent(parent->transform(), true);
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);

    child->transform()->SetParent(nullptr, true);
    child->transform()->SetLocalPosition({0, 0, 1});
    child->transform()->SetParent(parent->transform(), false);
    p = child->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4) << "local (0,0,1) turned 90 degrees about y points along +x";
    EXPECT_NEAR(p.z, 0, 1e-4);

    // The version lets a caller notice that a world pose may have changed, so it must also change
    // when only an ancestor moves.
    auto v = child->transform()->version();
    parent->transform()->SetPosition({0, 0, 0});
    EXPECT_NE(child->transform()->version(), v) << "moving a parent moves the child";
    EXPECT_FALSE(parent->transform()->IsChildOf(child->transform()));
    // The child already hangs under this parent, so accepting the call would close a loop. It is
    // ignored and the parent stays a root.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr) << "a cycle is refused";
}

// World poses are kept between moves; every way an ancestor changes must be seen.
TEST(Transform, KeptWorldPosesFollowEveryChangeOfAnAncestor) {
    World world;
    GameObject* grand = CreateGameObject("g");
    GameObject* parent = CreateGameObject("p");
    GameObject* child = CreateGameObject("c");
    parent->transform()->SetParent(grand->transform(), false);
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    // Reading the position after each step also gives the transform a chance to keep that pose, so
    // the next change fails here if it does not make the kept pose stale.
    auto expect = [&](Vector3 want, const char* after) {
        Vector3 p = child->transform()->position();
        EXPECT_NEAR(p.x, want.x, 1e-4) << after;
        EXPECT_NEAR(p.y, want.y, 1e-4) << after;
        EXPECT_NEAR(p.z, want.z, 1e-4) << after;
    };
    expect({1, 0, 0}, "start");
    grand->transform()->SetPosition({0, 5, 0});
    expect({1, 5, 0}, "grandparent moved");
    parent->transform()->SetLocalScale({2, 2, 2});
    expect({2, 5, 0}, "parent scaled");
    // Local (1,0,0) doubled by the parent is (2,0,0). The quarter turn about y sends +x to -z,
    // giving (0,0,-2), and the grandparent's height makes it (0,5,-2).
    grand->transform()->SetEulerAngles({0, 90, 0});
    expect({0, 5, -2}, "grandparent turned");
    // Setting a world pose under a turned, scaled parent goes through the full inverse.
    child->transform()->SetPosition({3, 5, 1});
    expect({3, 5, 1}, "placed in world space under a turned parent");
    // SetRotation takes a world rotation, so under a grandparent turned 90 degrees the local turn
    // has to become -45 for the world angle to read 45.
    child->transform()->SetRotation(math::Euler({0, 45, 0}));
    EXPECT_NEAR(child->transform()->eulerAngles().y, 45.0f, 1e-3f);
    // And under plain holders, the short path gives the same.
    grand->transform()->SetEulerAngles({0, 0, 0});
    parent->transform()->SetLocalScale({1, 1, 1});
    child->transform()->SetPosition({-2, 1, 4});
    expect({-2, 1, 4}, "placed under plain holders");
    // With no turn or scale left above it, the local position is the world position minus the
    // grandparent's (0,5,0), so y is 1 - 5 = -4.
    EXPECT_NEAR(child->transform()->localPosition().y, -4.0f, 1e-4) << "relative to the raised grandparent";
    child->transform()->SetParent(nullptr, true);
    expect({-2, 1, 4}, "detached, keeping the world pose");
}

}  // namespace
