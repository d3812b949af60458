// The skill library, opened over "Gameplay": the active and passive tabs, a scrolling grid
// of skill slots, the detail popup, and the way back.
#include <string>

#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/content/gameplay_scene.h"
#include "game/content/ui_builder.h"
#include "game/content/ui_shapes.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/loading_manager.h"
#include "game/meta/library_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

constexpr int kScreenSortOrder = 20;
// Every skill of the larger tab plus a few empty slots announcing more.
constexpr int kSlotCount = 15;
constexpr int kColumns = 3;
constexpr float kSlotSize = 250.0f;
// Distance between slot centres; less the slot size it leaves a gap of 30. Three columns make a
// grid 840 wide.
constexpr float kSlotPitch = 280.0f;
constexpr float kGridWidth = kColumns * kSlotPitch;
constexpr float kViewportHeight = 1040.0f;
constexpr float kPopupOpenDuration = 0.25f;
const Vector2 kTabSize{400.0f, 120.0f};

// Slots fill row by row from the upper left, with y growing more negative downwards. The half
// pitch centres a slot in its cell: index 4 is row 1, column 1, at 280 * 1.5 = 420 across and 420
// down.
UILibrarySkill* BuildSlot(GameObject* content, int index) {
    const int row = index / kColumns, column = index % kColumns;
    GameObject* go = ui_build::Element("Slot" + std::to_string(index), content, {0.0f, 1.0f},
                                       {kSlotPitch * (column + 0.5f), -kSlotPitch * (row + 0.5f)},
                                       {kSlotSize, kSlotSize});
    auto* slot = go->AddComponent<UILibrarySkill>();
    // The id is the slot's place in the grid, not a skill's number; BuildLibraryRoomScene adds the
    // slots to slotList in this same order.
    slot->id = index;
    slot->skillBg = ui_build::AddImage(go, Color::White());
    slot->btnSlect = go->AddComponent<engine::Button>();
    slot->btnSlect->onClick.AddListener(slot, &UILibrarySkill::btnSkillClick);
    slot->activeSkillColor = Hex("#274060");
    slot->passiveSkillColor = Hex("#3d2c5a");
    slot->noneColor = Color{1, 1, 1, 0.06f};
    slot->skillIcon = ui_build::AddImage(ui_build::Element("Icon", go, {0.5f, 0.5f}, {0, 0}, {190, 190}),
                                         Color::White(), false);
    // Shade, padlock and text hang under one object, so the whole locked look can be switched
    // through lockObj.
    GameObject* lock = ui_build::Stretched("Lock", go);
    ui_build::AddImage(lock, Color{0.0f, 0.0f, 0.0f, 0.65f}, false);
    engine::Image* padlock =
        ui_build::AddImage(ui_build::Element("LockIcon", lock, {0.5f, 1.0f}, {0, -50}, {64, 64}), Color::White(), false);
    padlock->sprite = "icon_lock";
    engine::Text* text =
        ui_build::AddText(ui_build::Element("TxtLock", lock, {0.5f, 0.0f}, {0, 80}, {236, 150}), "", 34, Color::White());
    text->alignment = engine::TextAnchor::MiddleCenter;
    slot->lockObj = lock;
    slot->txtLock = text;
    return slot;
}

// Builds the popup once, hidden, with empty texts and no icon; the widgets are handed to the
// component through its fields, to be filled for the skill being shown.
PopupLibraryDetailSkill* BuildDetailPopup(GameObject* canvas) {
    GameObject* root = ui_build::Stretched("PopupLibraryDetailSkill", canvas);
    ui_build::AddImage(root, Color{0.0f, 0.0f, 0.0f, 0.6f});  // nothing under it takes a touch
    auto* popup = root->AddComponent<PopupLibraryDetailSkill>();
    GameObject* panel = ui_build::Element("Panel", root, {0.5f, 0.5f}, {0, 0}, {860, 880});
    auto* open = panel->AddComponent<engine::TweenAnimation>();
    // The tween is found by this id, so it has to be the component's own constant.
    open->id = PopupLibraryDetailSkill::OPEN_ANIMATION;
    open->animationType = engine::TweenAnimationType::Scale;
    open->endValueV3 = engine::Vector3(0.8f);
    // Makes 0.8 the starting scale instead of the target, so the panel grows to its full size from
    // there.
    open->isFrom = true;
    open->duration = kPopupOpenDuration;
    open->easeType = engine::Ease::OutBack;
    // Not played on its own and not discarded when finished: the same tween has to serve again
    // each time the popup opens.
    open->autoPlay = false;
    open->autoKill = false;
    // Runs on real time, so the popup still opens while the game's time is stopped.
    open->isIndependentUpdate = true;
    ui_shapes::FillRounded(panel, 40, Hex("#a8dadc"));
    // 24 smaller than the panel both ways, which leaves a rim of 12 in the panel's colour around
    // it.
    GameObject* inner = ui_build::Element("Background", panel, {0.5f, 0.5f}, {0, 0}, {836, 856});
    popup->skillBg = ui_build::AddImage(inner, Color::White());
    popup->bgActiveSkill = Hex("#1d3557");
    popup->bgPassiveSkill = Hex("#3c1f5c");
    popup->skillIcon =
        ui_build::AddImage(ui_build::Element("Icon", panel, {0.5f, 1.0f}, {0, -190}, {240, 240}), Color::White(), false);
    popup->skillName =
        ui_build::AddText(ui_build::Element("Name", panel, {0.5f, 1.0f}, {0, -375}, {780, 90}), "", 64, Hex("#ffd166"));
    popup->skillKind =
        ui_build::AddText(ui_build::Element("Kind", panel, {0.5f, 1.0f}, {0, -455}, {780, 60}), "", 40, Hex("#a8dadc"));
    engine::Text* description =
        ui_build::AddText(ui_build::Element("Description", panel, {0.5f, 1.0f}, {0, -590}, {760, 200}), "", 42,
                          Color::White());
    description->alignment = engine::TextAnchor::UpperCenter;
    popup->skillDescription = description;
    engine::Button* close =
        ui_shapes::RoundedButton("Close", panel, {0.5f, 0.0f}, {0, 110}, {400, 130}, "关闭", Hex("#3a86ff"));
    close->onClick.AddListener(popup, &PopupLibraryDetailSkill::HidePopupSkillDetail);
    // Switched off last, after the parts and the close listener are in place.
    root->SetActive(false);
    return popup;
}

// Returns the button and hands its cover back through `marker`, which the caller binds to the
// controller's matching arrTabSelected entry.
engine::Button* BuildTab(const std::string& name, GameObject* parent, float x, const char* label,
                         engine::Ref<GameObject>& marker) {
    engine::Button* tab = ui_shapes::RoundedButton(name, parent, {0.5f, 1.0f}, {x, -260}, kTabSize, label,
                                                   Hex("#457b9d"));
    // Covers the tab while the other one is shown.
    GameObject* cover = ui_build::Stretched("Unselected", tab->gameObject());
    // The corner radius follows the tab height, 120 * 0.3 = 36.
    ui_shapes::FillRounded(cover, kTabSize.y * 0.3f, Color{0.0f, 0.0f, 0.0f, 0.45f}, false);
    marker = cover;
    return tab;
}

}  // namespace

void BuildLibraryRoomScene(engine::Scene&) {
    GameObject* canvas = ui_build::Canvas("LibraryCanvas", kScreenSortOrder);
    GameObject* body = ui_build::Stretched("Body", canvas);
    ui_build::AddImage(body, Color{0.01f, 0.02f, 0.05f, 0.75f});  // the menu under it takes no touch
    // Hidden while it is built, so the controller fetches the lists once it is whole.
    body->SetActive(false);
    auto* library = body->AddComponent<UILibraryController>();
    // The controller gets its data and its way out as callbacks, so it needs to know neither
    // manager. The instance is looked up at call time; without one the four lists stay as they
    // were passed in.
    library->getAllSkill = [](std::vector<engine::Ref<ActiveSkill>>& actives,
                              std::vector<engine::Ref<PassiveSkill>>& passives, std::vector<int>& activeUnlock,
                              std::vector<int>& passiveUnlock) {
        if (GameDataController* data = GameDataController::Instance())
            data->GetAllSkill(actives, passives, activeUnlock, passiveUnlock);
    };
    library->closeScreen = [] {
        // Names the library as the scene to unload and gameplay as the other one; without a
        // LoadingManager the close button leaves the screen open.
        if (LoadingManager* lm = LoadingManager::Instance())
            lm->UnloadScenesAdditive(LoadingManager::LIBRARY_SCENE, LoadingManager::GAMEPLAY_SCENE);
    };

    GameObject* panel = ui_shapes::Rounded("Panel", body, {0.5f, 0.5f}, {0, 0}, {1000, 1700}, 64, Hex("#16213e"));
    ui_build::AddText(ui_build::Element("Title", panel, {0.5f, 1.0f}, {0, -110}, {800, 120}), "技能库", 80,
                      Color::White());
    // Index 0 is the active tab and 1 the passive one. The button, its cover and the listener
    // below must keep the same index, or a tap would mark the wrong tab.
    library->arrBtnTab[0] =
        BuildTab("TabActive", panel, -215, PopupLibraryDetailSkill::ACTIVE_KIND_TEXT, library->arrTabSelected[0]);
    library->arrBtnTab[1] =
        BuildTab("TabPassive", panel, 215, PopupLibraryDetailSkill::PASSIVE_KIND_TEXT, library->arrTabSelected[1]);
    library->arrBtnTab[0]->onClick.AddListener(library, &UILibraryController::SelectTabAcive);
    library->arrBtnTab[1]->onClick.AddListener(library, &UILibraryController::SelectTabPassive);

    // Half the height is added because the offset goes to the centre: -360 - 520 = -880. The list
    // thus spans 360 to 1400 below the panel's top, clear of the tabs, which end at 320, and of
    // the close button, which begins at 1510.
    GameObject* viewport =
        ui_build::Element("Viewport", panel, {0.5f, 1.0f}, {0, -360 - kViewportHeight / 2}, {kGridWidth, kViewportHeight});
    ui_build::AddImage(viewport, Color{0.0f, 0.0f, 0.0f, 0.2f});  // drags start anywhere on the list
    viewport->AddComponent<engine::RectMask2D>();
    // Rounds up so that a partly filled last row still gets its height: 15 slots give 17 / 3 = 5
    // rows, and 16 would give 6. Five rows are 1400 high against a viewport of 1040, so 360 is
    // left to scroll.
    const int rows = (kSlotCount + kColumns - 1) / kColumns;
    GameObject* content = ui_build::Element("Content", viewport, {0.0f, 1.0f}, {0, 0}, {kGridWidth, rows * kSlotPitch});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetUp(viewport->GetComponent<engine::RectTransform>(), content->GetComponent<engine::RectTransform>());
    for (int i = 0; i < kSlotCount; ++i) library->slotList.emplace_back(BuildSlot(content, i));

    engine::Button* close =
        ui_shapes::RoundedButton("Close", panel, {0.5f, 0.0f}, {0, 120}, {420, 140}, "关闭", Hex("#3a86ff"));
    close->onClick.AddListener(library, &UILibraryController::HidePopup);

    // A child of the canvas added after the body, so it draws over the whole library panel.
    library->popupDetailSkill = BuildDetailPopup(canvas);
    // Must stay last: the callbacks, tabs, slots and popup set above have to be there when the
    // controller wakes.
    body->SetActive(true);
}
