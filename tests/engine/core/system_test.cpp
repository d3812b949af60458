#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Null outside the test body; the hooks dereference it unchecked.
std::vector<std::string>* g_trace = nullptr;

// Out of line: GCC 12 warns falsely (-Warray-bounds) on the literal's copy once it is inlined
// into every hook.
[[gnu::noinline]] void Trace(const char* what) { g_trace->emplace_back(what); }

struct TracingSystem : System {
    void OnFrameStart() override { Trace("system:FrameStart"); }
    void OnFixedStep(float) override { Trace("system:FixedStep"); }
    void OnUpdate() override { Trace("system:Update"); }
    void OnDraw() override { Trace("system:Draw"); }
    void OnFrameEnd() override { Trace("system:FrameEnd"); }
};

// Made on first use from inside another system's hook.
struct LateSystem : System {
    void OnUpdate() override { Trace("late:Update"); }
};

struct MakesLateSystem : System {
    // Adds a system while the frame is under way. It must join that same frame, so "late:Update"
    // is expected right after "system:Update".
    void OnFrameStart() override { World::Current().GetOrAddSystem<LateSystem>(); }
};

class Stepper : public Behaviour {
public:
    void FixedUpdate() override { Trace("behaviour:FixedUpdate"); }
    void Update() override { Trace("behaviour:Update"); }
    void LateUpdate() override { Trace("behaviour:LateUpdate"); }
};

TEST(Systems, HooksRunAroundTheBehavioursAndOwnedSystemsAreMadeOnce) {
    std::vector<std::string> trace;
    g_trace = &trace;
    {
        World world;
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world.LoadFirstScene("Boot");
        TracingSystem& tracing = world.GetOrAddSystem<TracingSystem>();
        EXPECT_EQ(&world.GetOrAddSystem<TracingSystem>(), &tracing);
        EXPECT_EQ(world.FindSystem<TracingSystem>(), &tracing);
        EXPECT_EQ(world.FindSystem<LateSystem>(), nullptr);
        CreateGameObject("stepper")->AddComponent<Stepper>();
        world.GetOrAddSystem<MakesLateSystem>();

        // One 0.02 s frame is expected to hold exactly one fixed step.
        world.Frame(0.02);
        const std::vector<std::string> expected{
            "system:FrameStart", "behaviour:FixedUpdate", "system:FixedStep", "behaviour:Update", "system:Update",
            "late:Update",       "behaviour:LateUpdate",  "system:Draw",      "system:FrameEnd"};
        EXPECT_EQ(trace, expected);
        EXPECT_NE(world.FindSystem<LateSystem>(), nullptr);
    }
    g_trace = nullptr;
}

}  // namespace
