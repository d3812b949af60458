#include "game/content/boot_scene.h"

#include <string>

#include "engine/core/object_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/ads_setup.h"
#include "game/content/notices_setup.h"
#include "game/content/object_builder.h"
#include "game/content/skill_templates.h"
#include "game/flow/block_canvas.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/icon_loading.h"
#include "game/flow/loading_manager.h"
#include "game/player/global_stat_data.h"
#include "game/services/ads_controller.h"
#include "game/services/sdk_initializer.h"

using namespace engine;

namespace {

// Above every other canvas of the game, so the panels cover and block everything.
constexpr int kLoadingSortOrder = 1000;
constexpr int kBlockSortOrder = 1001;
constexpr int kIconFrames = 8;
const Vector2 kIconSize{160.0f, 160.0f};

// A deep ink blue: the panel fades in from clear, sits nearly opaque as a loading
// screen, and is invisible when it only blocks input.
constexpr Color kPanelInk{0.06f, 0.07f, 0.11f, 1.0f};

// A full-screen image that swallows touches, hidden until asked for.
Image* FullScreenBlocker(const std::string& name, GameObject* parent, Color color) {
    GameObject* go = ChildObject(name, parent);
    go->AddComponent<RectTransform>()->Stretch();
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = true;
    go->SetActive(false);
    return image;
}

GlobalStatData* StatData(const std::string& name, GameObject* parent, GlobalStatSource source) {
    auto* data = ChildObject(name, parent)->AddComponent<GlobalStatData>();
    data->source = source;
    return data;
}

GameObject* BuildLoadingIcon(GameObject* canvas) {
    GameObject* go = ChildObject("LoadingIcon", canvas);
    go->AddComponent<RectTransform>()->sizeDelta = kIconSize;
    auto* image = go->AddComponent<Image>();
    image->raycastTarget = false;
    auto* icon = go->AddComponent<IconLoading>();
    icon->image = image;
    for (int i = 0; i < kIconFrames; ++i) icon->loadingFrames.push_back("loading_" + std::to_string(i));
    go->SetActive(false);
    return go;
}

// The service starter takes the ad network's start over from the gate, hands the
// launch's signals to the game-data service, and lets the panel's fades count towards
// its loading time.
void SetUpServiceStart(GameObject* services, GameDataController* gameData, LoadingManager* loader,
                       AdsController* ads) {
    auto* starter = services->AddComponent<SDKInitializer>();
    if (ads) {
        ads->initNetworkOnStart = false;
        starter->ads = ads;
    }
    starter->overlapSeconds = loader->timeStart + loader->timeWait;
    Ref<GameDataController> data(gameData);
    starter->onSignals = [data](const SDKInitializer::SessionSignals& signals) {
        if (GameDataController* gd = data.get()) {
            gd->signalFirsttime = signals.firsttime;
            gd->signalNewDay = signals.newDay;
        }
    };
}

}  // namespace

void BuildBootScene(Scene&) {
    GameObject* services = CreateGameObject("Services");
    auto* gameData = services->AddComponent<GameDataController>();
    gameData->menuStatData = StatData("MenuStatData", services, GlobalStatSource::MENU);
    gameData->shopStatData = StatData("ShopStatData", services, GlobalStatSource::SHOP_HERO);
    auto* loader = services->AddComponent<LoadingManager>();
    AdsController* ads = SetUpAds(services);
    SetUpServiceStart(services, gameData, loader, ads);

    GameObject* loadingCanvas = CreateGameObject("LoadingCanvas");
    auto* loadingScale = loadingCanvas->AddComponent<Canvas>();
    loadingScale->sortOrder = kLoadingSortOrder;
    loadingScale->screenMatchMode = Canvas::ScreenMatchMode::Expand;  // the icon keeps its size in any window
    loader->objLoading = FullScreenBlocker("Loading", loadingCanvas, kPanelInk);
    loader->iconLoading = BuildLoadingIcon(loadingCanvas);
    loader->colorLoadScene = Color{kPanelInk.r, kPanelInk.g, kPanelInk.b, 0.0f};
    loader->colorLoading = Color{kPanelInk.r, kPanelInk.g, kPanelInk.b, 0.92f};
    loader->colorBlock = Color::Clear();

    GameObject* blockCanvas = CreateGameObject("BlockCanvas");
    auto* blockScale = blockCanvas->AddComponent<Canvas>();
    blockScale->sortOrder = kBlockSortOrder;
    blockScale->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    auto* block = blockCanvas->AddComponent<BlockCanvas>();
    block->blockObject = FullScreenBlocker("Block", blockCanvas, Color::Clear())->gameObject();

    SetUpNotices();
}

void SetUpSkillPool(GameDataController& gameData, const SkillTemplates& skills) {
    gameData.firstSessionSkill = skills.firstSessionSkill;
    gameData.activeSkills = skills.activeSkills;
    gameData.passiveSkills = skills.passiveSkills;
    gameData.skillByChappter = skills.skillByChappter;
}
