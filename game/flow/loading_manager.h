#pragma once
// LoadingManager: the first scene's scene loader. Every scene change goes through it,
// behind a covering panel that fades in, waits for an optional condition, swaps the
// scenes and fades out (its spinner goes as the fade-out starts). One change at a time:
// a request while one runs is dropped.
// All its waits and fades run in real time, so a frozen game does not stall them.
// It also shows the panel on its own, to block input (ShowBlockPanel) or as a loading
// screen (ShowLoadingPanel). The block is counted (see InputBlock): a block still held
// when a scene change or the loading screen ends stays up.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "game/core/input_block.h"
#include "game/core/singleton.h"

class LoadingManager : public Singleton<LoadingManager, InputBlock> {
public:
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay";
    static constexpr const char* COLLECTION_SCENE = "Collection";
    static constexpr const char* SHOPTICKET_SCENE = "ShopTicket";
    static constexpr const char* LIBRARY_SCENE = "LibraryRoom";

    float timeStart = 0.3f;  // fade-in of the panel, and the wait after it
    float timeWait = 0.5f;   // fade-out of the panel, and the wait after it
    engine::Ref<engine::Image> objLoading;
    engine::Ref<engine::GameObject> iconLoading;
    engine::Color colorLoadScene{0, 0, 0, 0};
    engine::Color colorLoading{0, 0, 0, 1};
    engine::Color colorBlock{0, 0, 0, 0};
    bool taskLoadingRunning = false;
    // Loaded at Start with the outside services as the condition; empty: nothing.
    std::string firstSceneToLoad = GAMEPLAY_SCENE;

    void Start() override;
    void OnDisable() override;

    // currentScene may be empty (nothing is unloaded).
    void LoadScenes(const std::string& currentScene, const std::string& nextScene,
                    std::function<bool()> prepareTransits = {}, std::function<void()> OnLoadDone = {});
    void LoadScenesAdditive(const std::string& nextScene, std::function<bool()> prepareTransits = {},
                            std::function<void()> OnLoadDone = {});
    void UnloadScenesAdditive(const std::string& loadedScene, const std::string& oldScene,
                              std::function<bool()> prepareTransits = {}, std::function<void()> OnLoadDone = {});

    // A scene change or the input block covers the screen: nothing under it can be touched.
    static bool ScreenCovered();

    void ShowLoadingPanel(bool visible);
    void ShowBlockPanel(bool visible) override;
    int blockHolders() const override { return blockHolders_; }

    engine::Routine DelayLoadScene(std::string currentScene, std::string nextSceneName,
                                   std::function<bool()> prepareTransits, std::function<void()> OnLoadDone);
    engine::Routine LoadSceneOnTop(std::string nextSceneName, std::function<bool()> prepareTransits,
                                   std::function<void()> OnLoadDone);
    engine::Routine UnLoadSceneOnTop(std::string loadedScene, std::string oldScene,
                                     std::function<bool()> prepareTransits, std::function<void()> OnLoadDone);

private:
    // Takes the busy flag and starts the routine; false when busy or it could not start.
    bool BeginTask(engine::Routine routine);
    engine::Routine FadeInAndPrepare(std::function<bool()> prepareTransits);
    engine::Routine FadeOut();
    void HidePanel();
    void ShowPanel(bool visible, engine::Color color);
    void SetBlockObject(bool visible);
    void RefreshBlock();
    bool warnedNoBlockCanvas_ = false;
    int blockHolders_ = 0;
};
