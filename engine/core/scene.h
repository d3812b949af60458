#pragma once
// Scenes: named sets of objects, built by registered builder functions and
// loaded additively on a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class GameObject;
class World;

class Scene {
public:
    enum class Kind { Normal, DontDestroyOnLoad, Templates };

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return isLoaded_; }
    Kind kind() const { return kind_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int handle_ = 0;
    bool isLoaded_ = false;
    Kind kind_ = Kind::Normal;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Progress of a scene load or unload; co_await it in a routine.
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}
    bool isDone() const { return state_->done; }
    float progress() const { return state_->done ? 1.0f : 0.0f; }
    // True when the request could not be carried out (it is done at once, and logged).
    bool failed() const { return state_->failed; }
    WaitUntil AsWait() const {
        auto s = state_;
        return WaitUntil{[s] { return s->done; }};
    }

private:
    friend class World;
    struct State {
        bool done = false;
        bool failed = false;
    };
    std::shared_ptr<State> state_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static AsyncOperation LoadSceneAsync(const std::string& name);
    static AsyncOperation UnloadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static std::size_t sceneCount();
    static Scene* GetSceneAt(std::size_t index);
    // Called after a scene has been built and its objects woken.
    static void AddSceneLoaded(std::function<void(Scene&)> callback);
    static void AddSceneUnloaded(std::function<void(const std::string&)> callback);
};

}  // namespace engine
