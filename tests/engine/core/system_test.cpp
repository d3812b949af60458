/*
 * Runs one world frame and compares the order in which system hooks and behaviour callbacks report
 * against a fixed list. The hooks append a label to the vector behind g_trace, so that one vector
 * records systems and behaviours interleaved. The pointer must be set before a frame runs and must
 * outlive the world, which is why the world sits in an inner block and the pointer is cleared
 * after it. Lookup is checked too: asking for a system twice gives the same object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Null outside the test body; the hooks dereference it unchecked.
std::vector<std::string>* g_trace = nullptr;

struct TracingSystem : System {
    void OnFrameStart() override { g_trace->push_back("system:FrameStart"); }
    void OnFixedStep(float) override { g_trace->push_back("system:FixedStep"); }
    void OnUpdate() override { g_trace->push_back("system:Update"); }
    void OnDraw() override { g_trace->push_back("system:Draw"); }
    void OnFrameEnd() override { g_trace->push_back("system:FrameEnd"); }
};

// Made on first use from inside another system's hook.
struct LateSystem : System {
    void OnUpdate() override { g_trace->push_back("late:Update"); }
};

struct MakesLateSystem : System {
    // Adds a system while the frame is under way. It must join that same frame, so "late:Update"
    // is expected right after "system:Update".
    void OnFrameStart() override { World::Current().GetOrAddSystem<LateSystem>(); }
};

class Stepper : public Behaviour {
public:
    void FixedUpdate() override { g_trace->push_back("behaviour:FixedUpdate"); }
    void Update() override { g_trace->push_back("behaviour:Update"); }
    void LateUpdate() override { g_trace->push_back("behaviour:LateUpdate"); }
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
