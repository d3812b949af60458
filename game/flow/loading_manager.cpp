/*
 * Runs scene changes as coroutines behind one panel image. The three public load methods drop a
 * request while taskLoadingRunning is set and otherwise hand their routine to BeginTask. Each
 * routine passes through FadeInAndPrepare, its scene operations, FadeOut and HidePanel, and clears
 * the flag last. The same panel also serves as input block and loading screen, so whoever takes it
 * down consults blockHolders_ to see whether it must come back as a block.
 */
#include "game/flow/loading_manager.h"

#include <utility>

#include "engine/core/object_api.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "game/flow/block_canvas.h"
#include "game/services/sdk_initializer.h"

using engine::Routine;
using engine::SceneManager;
using engine::WaitForSecondsRealtime;

namespace {

constexpr float kAfterLoadDoneWait = 0.02f;

void SetShown(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void MakeActive(const std::string& sceneName) {
    engine::Scene* scene = SceneManager::GetSceneByName(sceneName);
    if (!scene) {
        engine::Debug::LogError(
            engine::StrFormat("LoadingManager: scene '%s' is not loaded; the active scene stays", sceneName.c_str()));
        return;
    }
    SceneManager::SetActiveScene(scene);
}


}  // namespace

void LoadingManager::Start() {
    // The condition is polled after the fade-in, so the panel stays up until the SDKs report that
    // they are done.
    if (!firstSceneToLoad.empty()) LoadScenes("", firstSceneToLoad, [] { return SDKInitializer::AllSDKInitDone(); });
}

void LoadingManager::OnDisable() {
    // Hiding us stops the running change; do not stay busy for ever.
    taskLoadingRunning = false;
}

void LoadingManager::LoadScenes(const std::string& currentScene, const std::string& nextScene,
                                std::function<bool()> prepareTransits, std::function<void()> OnLoadDone) {
    if (taskLoadingRunning) return;
    BeginTask(DelayLoadScene(currentScene, nextScene, std::move(prepareTransits), std::move(OnLoadDone)));
}

void LoadingManager::LoadScenesAdditive(const std::string& nextScene, std::function<bool()> prepareTransits,
                                        std::function<void()> OnLoadDone) {
    if (taskLoadingRunning) return;
    BeginTask(LoadSceneOnTop(nextScene, std::move(prepareTransits), std::move(OnLoadDone)));
}

void LoadingManager::UnloadScenesAdditive(const std::string& loadedScene, const std::string& oldScene,
                                          std::function<bool()> prepareTransits, std::function<void()> OnLoadDone) {
    if (taskLoadingRunning) return;
    BeginTask(UnLoadSceneOnTop(loadedScene, oldScene, std::move(prepareTransits), std::move(OnLoadDone)));
}

bool LoadingManager::BeginTask(Routine routine) {
    // Set first: the routine's first step runs inside StartCoroutine.
    taskLoadingRunning = true;
    if (StartCoroutine(std::move(routine)).empty()) {
        taskLoadingRunning = false;  // hidden: the engine has logged it
        return false;
    }
    return true;
}

// Hiding takes everything down first, then RefreshBlock restores what the remaining holders need.
// With one holder, the panel ends up visible in colorBlock with the icon off.
void LoadingManager::ShowLoadingPanel(bool visible) {
    ShowPanel(visible, colorLoading);
    SetShown(iconLoading.get(), visible);
    SetBlockObject(visible);
    if (!visible && blockHolders_ > 0) RefreshBlock();
}

// Calls must come in pairs: after true, true, false the count is 1 and the block stays. The count
// does not drop below zero, so an unmatched false leaves later holders unaffected.
void LoadingManager::ShowBlockPanel(bool visible) {
    if (visible) {
        ++blockHolders_;
    } else if (blockHolders_ > 0) {
        --blockHolders_;
    } else {
        engine::Debug::LogWarning("LoadingManager.ShowBlockPanel(false): no block is held");
    }
    RefreshBlock();
}

void LoadingManager::RefreshBlock() {
    const bool held = blockHolders_ > 0;
    ShowPanel(held, colorBlock);
    SetShown(iconLoading.get(), false);
    SetBlockObject(held);
}

void LoadingManager::ShowPanel(bool visible, engine::Color color) {
    if (!objLoading) return;
    engine::Tweens::Kill(objLoading.get());  // a fade still running would undo the colour
    objLoading->color = color;
    objLoading->gameObject()->SetActive(visible);
}

void LoadingManager::SetBlockObject(bool visible) {
    if (!BlockCanvas::Instance) {
        if (!warnedNoBlockCanvas_) {
            engine::Debug::LogWarning("LoadingManager: no BlockCanvas in the scenes; input is not blocked");
            warnedNoBlockCanvas_ = true;
        }
        return;
    }
    BlockCanvas::Instance->BlockInteract(visible);
}

// Ends a scene change. The BlockCanvas is touched only when holders remain, because the change
// itself does not switch it on.
void LoadingManager::HidePanel() {
    if (objLoading) {
        engine::Tweens::Kill(objLoading.get());
        objLoading->gameObject()->SetActive(false);
    }
    SetShown(iconLoading.get(), false);
    if (blockHolders_ > 0) {
        ShowPanel(true, colorBlock);
        SetBlockObject(true);
    }
}

Routine LoadingManager::FadeInAndPrepare(std::function<bool()> prepareTransits) {
    if (objLoading) {
        engine::Tweens::Kill(objLoading.get());
        objLoading->gameObject()->SetActive(true);
        // The fade starts from the alpha in colorLoadScene, 0 by default. The old tween has to be
        // killed before this, or it could go on changing the colour.
        objLoading->color = colorLoadScene;
        engine::Fade(*objLoading, 1.0f, timeStart).SetUpdate(true);
    }
    SetShown(iconLoading.get(), true);
    // Lasts as long as the fade, so the panel has finished fading in before the condition is
    // polled and scenes are swapped.
    co_await WaitForSecondsRealtime{timeStart};
    if (prepareTransits) co_await engine::WaitUntil{prepareTransits};
}

Routine LoadingManager::FadeOut() {
    // Loaded: the spinner goes at once rather than staying over what the panel uncovers.
    SetShown(iconLoading.get(), false);
    if (objLoading) engine::Fade(*objLoading, 0.0f, timeWait).SetUpdate(true);
    // HidePanel kills running tweens, so returning before timeWait has passed would cut the fade
    // short.
    co_await WaitForSecondsRealtime{timeWait};
}

// Names and callbacks are taken by value so that they live in the coroutine frame; the references
// given to LoadScenes may be gone after the first suspension.
Routine LoadingManager::DelayLoadScene(std::string currentScene, std::string nextSceneName,
                                       std::function<bool()> prepareTransits, std::function<void()> OnLoadDone) {
    co_await FadeInAndPrepare(std::move(prepareTransits));
    // PlayerController::ReLoadingGameTask passes one name as both source and target. The old copy
    // must be gone before the load, or MakeActive's lookup by name could find it instead of the
    // new one.
    if (!currentScene.empty()) co_await SceneManager::UnloadSceneAsync(currentScene);
    engine::AsyncOperation load = SceneManager::LoadSceneAsync(nextSceneName);
    co_await load;
    if (!load.failed()) MakeActive(nextSceneName);  // a failed load has been logged by the engine
    co_await FadeOut();
    // Runs while the panel object is still active, whereas the two additive routines call it after
    // HidePanel. In all three the busy flag is still set, so a load requested from the callback is
    // dropped.
    if (OnLoadDone) OnLoadDone();
    co_await WaitForSecondsRealtime{kAfterLoadDoneWait};
    HidePanel();
    taskLoadingRunning = false;
}

Routine LoadingManager::LoadSceneOnTop(std::string nextSceneName, std::function<bool()> prepareTransits,
                                       std::function<void()> OnLoadDone) {
    co_await FadeInAndPrepare(std::move(prepareTransits));
    engine::AsyncOperation load = SceneManager::LoadSceneAsync(nextSceneName);
    co_await load;
    if (!load.failed()) MakeActive(nextSceneName);  // a failed load has been logged by the engine
    co_await FadeOut();
    HidePanel();
    if (OnLoadDone) OnLoadDone();
    taskLoadingRunning = false;
}

Routine LoadingManager::UnLoadSceneOnTop(std::string loadedScene, std::string oldScene,
                                         std::function<bool()> prepareTransits, std::function<void()> OnLoadDone) {
    co_await FadeInAndPrepare(std::move(prepareTransits));
    co_await SceneManager::UnloadSceneAsync(loadedScene);
    // The unloaded scene can no longer be the active one, so the scene underneath is made active
    // by name.
    MakeActive(oldScene);
    co_await FadeOut();
    HidePanel();
    if (OnLoadDone) OnLoadDone();
    taskLoadingRunning = false;
}

// With neither a LoadingManager nor a BlockCanvas the answer is false. A block object under a
// hidden parent does not count as covering.
bool LoadingManager::ScreenCovered() {
    LoadingManager* lm = engine::FindObjectOfType<LoadingManager>();
    BlockCanvas* block = BlockCanvas::Instance.get();
    return (lm && lm->taskLoadingRunning) || (block && block->blockObject && block->blockObject->activeInHierarchy());
}
