// Frame cost with many routines parked on game-time waits, and the cost of copying a template.
#include <benchmark/benchmark.h>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// Shared by all Sleeper routines; set back to zero after the warm-up frames, so that it covers the
// timed frames only.
long g_resumes = 0;

class Sleeper : public Behaviour {
public:
    // Most routines sleep far beyond the benchmark; every hundredth wakes each frame.
    Routine Sleep(float first, float period) {
        // The first wait is not counted as a resume; only the waits inside the endless loop are.
        co_await WaitForSeconds{first};
        while (true) {
            co_await WaitForSeconds{period};
            ++g_resumes;
        }
    }
};

void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
    Debug::echoToStderr = false;
    World world;
    const int kRoutines = 10000;
    const int kPerObject = 100;
    std::vector<Sleeper*> owners;
    for (int i = 0; i < kRoutines / kPerObject; ++i) owners.push_back(CreateGameObject("sleeper")->AddComponent<Sleeper>());
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < kRoutines; ++i) {
        // Integer division hands out routines in blocks: 0 to 99 go to owner 0, and 9,900 to 9,999
        // to owner 99.
        Sleeper* s = owners[static_cast<std::size_t>(i / kPerObject)];
        // The step of 100 equals kPerObject, so each owner gets one short sleeper and 99 long
        // ones: 100 routines that wake and 9,900 that stay parked.
        if (i % 100 == 0) {
            s->StartCoroutine(s->Sleep(frame * 0.5f, frame));  // resumes every frame
        } else {
            s->StartCoroutine(s->Sleep(1e9f, 1e9f));
        }
    }
    world.Frame(frame);
    world.Frame(frame);
    g_resumes = 0;
    long frames = 0;
    for (auto _ : state) {
        world.Frame(frame);
        ++frames;
    }
    state.counters["waiting"] = static_cast<double>(world.waitingRoutineCount());
    state.counters["resumed_per_frame"] = frames ? static_cast<double>(g_resumes) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_FrameWith10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

class Link : public Behaviour {
public:
    Ref<Transform> target;
    Ref<GameObject> other;
    int value = 0;
};

void BM_Instantiate5ObjectTemplate(benchmark::State& state) {
    Debug::echoToStderr = false;
    World world;
    GameObject* root = CreateTemplate("unit");
    Link* rootLink = root->AddComponent<Link>();
    GameObject* prev = root;
    // Each part hangs under the one before it, so the template is a chain five objects deep, not a
    // root with four children.
    for (int i = 0; i < 4; ++i) {
        GameObject* child = CreateTemplate("part");
        child->transform()->SetParent(prev->transform(), false);
        Link* l = child->AddComponent<Link>();
        l->target = root->transform();
        l->other = prev;
        prev = child;
    }
    // The parts' links point up, to the root and to their parent; this one points down to the
    // deepest part, so the copied hierarchy holds references in both directions.
    rootLink->other = prev;
    for (auto _ : state) {
        GameObject* copy = Instantiate(*root);
        benchmark::DoNotOptimize(copy);
        // Only Instantiate is timed. The copy is destroyed and flushed in each iteration, so that
        // copies don't pile up in the world.
        state.PauseTiming();
        Destroy(copy);
        world.FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate5ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
