// The World itself: made current, torn down in order, and the systems it runs.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/dispatch.h"
#include "engine/core/time.h"
#include "engine/core/world_internal.h"

namespace engine {

namespace {
// Each World remembers the one it replaced and puts it back when destroyed, so nested worlds must
// go in the reverse order of their creation.
World* g_current = nullptr;
}

World::World() : state_(std::make_unique<State>(*this)) {
    state_->previous = g_current;
    g_current = this;
    // The clock and the dispatch queue are shared by all worlds, so a new one starts them over.
    Time::Reset();
    detail::ResetDispatchQueue();
    auto& kept = state_->dontDestroy;
    kept = std::make_unique<Scene>();
    kept->name_ = "DontDestroyOnLoad";
    kept->kind_ = Scene::Kind::DontDestroyOnLoad;
    kept->isLoaded_ = true;
    // Negative handles keep the two built-in scenes apart from nextHandle, which starts at 1.
    kept->handle_ = -1;
    auto& templates = state_->templates;
    templates = std::make_unique<Scene>();
    templates->name_ = "Templates";
    templates->kind_ = Scene::Kind::Templates;
    templates->handle_ = -2;
}

World::~World() {
    State& s = *state_;
    // Scenes first (their behaviours may still call back into the world), templates last.
    while (!s.scenes.empty()) s.UnloadScene(s.scenes.back().get());
    s.UnloadScene(s.dontDestroy.get());
    // Carries out destroys still pending after the unloads, while the systems and the scheduler
    // still exist.
    s.FlushDestroys();
    s.templates->objects_.clear();
    s.scheduler.Shutdown();
    // The raw list goes before the owners, so it never points at a freed system.
    s.systems.clear();
    while (!s.ownedSystems.empty()) s.ownedSystems.pop_back();  // last made, first gone
    detail::ResetDispatchQueue();
    g_current = s.previous;
}

// Needs a living World; code that may run without one uses CurrentOrNull.
World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

// Adding a system twice has no effect, so its hooks run once per pass. The list does not own it.
void World::AddSystem(System* system) {
    auto& list = state_->systems;
    if (std::find(list.begin(), list.end(), system) == list.end()) list.push_back(system);
}

void World::RemoveSystem(System* system) {
    auto& list = state_->systems;
    list.erase(std::remove(list.begin(), list.end(), system), list.end());
}

void World::AdoptSystem(std::unique_ptr<System> system) {
    System* raw = system.get();
    state_->ownedSystems.push_back(std::move(system));
    AddSystem(raw);
}

const std::vector<System*>& World::systems() const { return state_->systems; }

std::size_t World::waitingRoutineCount() const { return state_->scheduler.WaitingCount(); }

Scene* World::templateScene() { return state_->templates.get(); }
Scene* World::dontDestroyOnLoadScene() { return state_->dontDestroy.get(); }

// Built afresh on each call, with the template scene left out.
std::vector<Scene*> World::LiveScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : state_->scenes) out.push_back(s.get());
    out.push_back(state_->dontDestroy.get());
    return out;
}

}  // namespace engine
