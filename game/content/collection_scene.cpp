// "Collection": the hero view (the shown hero's model turning in front of a camera, its
// level, ability rows and action buttons) and the grid of all heroes.
#include <string>

#include "engine/core/object_api.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/camera.h"
#include "game/content/currency_widgets.h"
#include "game/content/gameplay_scene.h"
#include "game/content/runtime_content.h"
#include "game/content/ui_builder.h"
#include "game/content/ui_shapes.h"
#include "game/content/unit_templates.h"
#include "game/flow/loading_manager.h"
#include "game/meta/characters_collection.h"
#include "game/meta/characters_manager.h"
#include "game/meta/characters_turntable.h"
#include "game/meta/ui_character_in_collection.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

// Well below the loading and block canvases (1000 and 1001), so those still cover this screen.
constexpr int kSortOrder = 20;
// Three rows fill the space above the buttons: a fourth would be centred at 445, reaching down to
// 390, while the upgrade and select buttons reach up to 425.
constexpr int kAbilityRows = 3;

// Icons by Ability value (MaxHp, Damage, Gold, Armor, Speed, Cooldown, Regeneration,
// Magnet, XP, radius, ProjectileCount).
const std::vector<std::string>& AbilityIcons() {
    // The position in this list is the Ability value, so a new ability needs its icon at the
    // matching index. The list is built on the first call and then reused.
    static const std::vector<std::string> icons = {
        "skill_vitality", "skill_power", "skill_fortune", "skill_armor", "skill_swiftness", "skill_haste",
        "skill_regen",    "skill_magnet", "skill_wisdom", "skill_reach", "skill_multishot"};
    return icons;
}

engine::Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                    const std::string& text, float fontSize, Color color) {
    return ui_build::AddText(ui_build::Element(name, parent, anchor, offset, size), text, fontSize, color);
}

// The camera stands back and a little low, so the model sits above the screen's middle,
// between the hero's name and the ability rows.
void MakeModelView(const RuntimeContent& content, CharactersManager* manager) {
    GameObject* cam = engine::CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = Hex("#1b263b");
    cam->transform()->SetPosition({0, 0.3f, -10});

    GameObject* stage = engine::CreateGameObject("HeroStage");
    stage->transform()->SetPosition({0, 0, 0});
    // Makes one copy per hero up front and leaves them inactive on the same spot, so changing the
    // shown hero is a matter of switching objects on and off.
    for (std::size_t id = 0; id < content.heroModels.size(); ++id) {
        GameObject* model = CopyHeroModel(content, id, stage->transform());
        if (model) {
            model->AddComponent<CharactersTurntable>();
            model->SetActive(false);
        }
        // Pushed even when there is no model, because the index is the hero's id: if hero 2 has
        // none, entry 2 is null and hero 3 still sits at index 3.
        manager->arrCharacter.emplace_back(model);
    }
}

// Rows are placed from the bottom edge at 820, 695 and 570; at 110 tall they are 15 units apart.
// The manager's four row lists grow together, so the rows must be made in order for an index to
// mean the same row in each list.
void MakeAbilityRow(GameObject* parent, int row, CharactersManager* manager) {
    GameObject* r = ui_shapes::Rounded("AbilityRow" + std::to_string(row), parent, {0.5f, 0.0f},
                                       {0, 820.0f - 125.0f * static_cast<float>(row)}, {960, 110}, 30,
                                       Hex("#0d1b2a", 0.85f), false);
    GameObject* icon = ui_build::Element("Icon", r, {0.0f, 0.5f}, {70, 0}, {90, 90});
    // Icon and texts are built empty, since they depend on the hero being shown.
    manager->arrImageIconAbility.emplace_back(ui_build::AddImage(icon, Color::White(), false));
    engine::Text* name = Label("Name", r, {0.0f, 0.5f}, {300, 0}, {300, 90}, "", 46, Color::White());
    engine::Text* value = Label("Value", r, {0.5f, 0.5f}, {150, 0}, {240, 90}, "", 46, Hex("#ffd166"));
    engine::Text* unlock = Label("Unlock", r, {1.0f, 0.5f}, {-120, 0}, {200, 90}, "", 40, Hex("#a8dadc"));
    manager->txtAbilityName.emplace_back(name);
    manager->txtAbilityValue.emplace_back(value);
    manager->txtAbilityLevelUnlock.emplace_back(unlock);
}

void MakeHeroView(GameObject* canvas, CharactersManager* manager) {
    // Has no backdrop image, unlike the grid, so the model in front of the camera stays visible
    // behind the controls.
    GameObject* popup = ui_build::Stretched("HeroView", canvas);
    manager->popup = popup;
    BalanceDisplay(popup, {0.0f, 1.0f}, {190, -90}, ResourcesType::GOLD);
    BalanceDisplay(popup, {1.0f, 1.0f}, {-190, -90}, ResourcesType::VIDEO_TICKET);
    manager->txtName = Label("Name", popup, {0.5f, 1.0f}, {0, -230}, {900, 120}, "", 90, Color::White());
    manager->txtLevel = Label("Level", popup, {0.5f, 1.0f}, {0, -340}, {600, 90}, "", 60, Hex("#ffd166"));

    engine::Button* back =
        ui_shapes::RoundedButton("BtnBack", popup, {0.0f, 0.5f}, {110, 190}, {150, 150}, "<", Hex("#3a86ff"));
    // The click goes to the manager, while the button's object is also stored there so that it can
    // be shown or hidden.
    back->onClick.AddListener(manager, &CharactersManager::BtnBack);
    manager->objBtnBack = back->gameObject();
    engine::Button* next =
        ui_shapes::RoundedButton("BtnNext", popup, {1.0f, 0.5f}, {-110, 190}, {150, 150}, ">", Hex("#3a86ff"));
    next->onClick.AddListener(manager, &CharactersManager::BtnNext);
    manager->objBtnNext = next->gameObject();

    // The manager gets the whole icon table and not just three entries, because which abilities
    // the rows show depends on the hero.
    manager->arrSpriteIconAbility = AbilityIcons();
    for (int i = 0; i < kAbilityRows; ++i) MakeAbilityRow(popup, i, manager);

    // Built without a caption: the button gets two texts of its own, a caption near the top and a
    // price near the bottom, both filled in later.
    engine::Button* upgrade =
        ui_shapes::RoundedButton("BtnUpgrade", popup, {0.5f, 0.0f}, {-230, 340}, {440, 170}, "", Hex("#2a9d8f"));
    upgrade->onClick.AddListener(manager, &CharactersManager::BtnUpgrade);
    manager->btnUpgrade = upgrade;
    GameObject* ug = upgrade->gameObject();
    manager->txtUpgrade = Label("Caption", ug, {0.5f, 1.0f}, {0, -50}, {420, 70}, "", 50, Color::White());
    manager->txtPriceUpgrade = Label("Price", ug, {0.5f, 0.0f}, {40, 50}, {300, 70}, "", 48, Color::White());
    // The order is fixed: 0 gold, 1 video, 2 ticket. The three icons share one place beside the
    // price, so no more than one should be active at a time.
    manager->imagePriceIcon.emplace_back(
        currency_ui::CurrencyIcon("GoldIcon", ug, ResourcesType::GOLD, {0.5f, 0.0f}, {-120, 50}, 66));
    manager->imagePriceIcon.emplace_back(currency_ui::VideoIcon("VideoIcon", ug, {0.5f, 0.0f}, {-120, 50}, 66));
    manager->imagePriceIcon.emplace_back(
        currency_ui::CurrencyIcon("TicketIcon", ug, ResourcesType::VIDEO_TICKET, {0.5f, 0.0f}, {-120, 50}, 66));
    // Same place and size as the upgrade button, to stand there instead of it. It is a child of
    // the view and not of the button, so hiding the button leaves it free to show.
    GameObject* maxed = ui_shapes::Rounded("MaxUpgrade", popup, {0.5f, 0.0f}, {-230, 340}, {440, 170}, 40,
                                           Hex("#6c757d"), false);
    Label("Text", maxed, {0.5f, 0.5f}, {0, 0}, {420, 100}, CharactersManager::MAX_UPGRADE, 54, Color::White());
    maxed->SetActive(false);
    manager->txtMaxUpgrade = maxed;

    engine::Button* select =
        ui_shapes::RoundedButton("BtnSelect", popup, {0.5f, 0.0f}, {230, 340}, {440, 170}, "", Hex("#e76f51"));
    select->onClick.AddListener(manager, &CharactersManager::BtnSelect);
    manager->objBtnSelect = select->gameObject();
    // This button uses the text that RoundedButton made for it, so the caption is fetched back
    // from the button's children.
    manager->txtSelect = select->gameObject()->GetComponentInChildren<engine::Text>(true);

    engine::Button* close =
        ui_shapes::RoundedButton("BtnHeroes", popup, {0.5f, 0.0f}, {0, 140}, {440, 130}, "全部英雄", Hex("#3a86ff"));
    // The "all heroes" control is wired to the manager's HidePopup: leaving the hero view is how
    // the player moves on from it.
    close->onClick.AddListener(manager, &CharactersManager::HidePopup);
}

// Tints a hero's initial in the grid with the colour of the first mesh renderer found in its
// model. An id past the list, a null model or a model without a renderer gives white.
Color ModelColor(const RuntimeContent& content, std::size_t id) {
    if (id < content.heroModels.size() && content.heroModels[id])
        if (auto* r = content.heroModels[id]->GetComponentInChildren<engine::MeshRenderer>(true)) return r->color;
    return Color::White();
}

void MakeGrid(GameObject* canvas, const RuntimeContent& content, CharactersManager* manager) {
    GameObject* popup = ui_build::Stretched("HeroGrid", canvas);
    ui_build::AddImage(popup, Hex("#14213d"));
    // The grid's service stays active while its popup is hidden, so it can always be found.
    auto* grid = engine::CreateGameObject("CharactersCollection")->AddComponent<CharactersCollection>();
    grid->charactersManager = manager;
    grid->popup = popup;
    // Two slot backgrounds, chosen by index; slots are built with entry 0.
    grid->arrSpriteBGSlot = {Hex("#3d405b"), Hex("#2a9d8f")};
    // Leaving the grid swaps this scene for the gameplay scene. The loader is looked up at the
    // moment of the click, and without one nothing happens.
    grid->closeScreen = [] {
        if (LoadingManager* lm = LoadingManager::Instance())
            lm->LoadScenes(LoadingManager::COLLECTION_SCENE, LoadingManager::GAMEPLAY_SCENE);
    };
    Label("Title", popup, {0.5f, 1.0f}, {0, -130}, {900, 120}, "英雄", 90, Color::White());
    // Slots follow the list of names and not the list of models, so a hero without a model still
    // gets a slot.
    const auto& names = CharactersManager::charactersName();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Two columns, filled left to right: slot 5 goes to the right at x = 235 and, with 5 / 2 =
        // 2, to y = -330 - 540 = -870. Slots of 440 x 240 leave 30 units between columns and
        // between rows.
        const float x = (i % 2 == 0) ? -235.0f : 235.0f;
        const float y = -330.0f - 270.0f * static_cast<float>(i / 2);
        GameObject* slotGo = ui_build::Element("Slot" + std::to_string(i), popup, {0.5f, 1.0f}, {x, y}, {440, 240});
        auto* slot = slotGo->AddComponent<UICharacterInCollection>();
        slot->collection = grid;
        slot->imgBG = ui_build::AddImage(slotGo, grid->arrSpriteBGSlot[0]);
        auto* b = slotGo->AddComponent<engine::Button>();
        GameObject* avatar = ui_build::Element("Avatar", slotGo, {0.0f, 0.5f}, {105, 0}, {150, 150});
        slot->imgAvatar = ui_build::AddImage(avatar, Color::White(), false);
        slot->imgAvatar->sprite = "circle";
        // Takes the first byte of the name, so a name has to begin with a single-byte character to
        // give a readable initial.
        Label("Initial", avatar, {0.5f, 0.5f}, {0, 0}, {150, 150}, std::string(1, names[i][0]), 80,
              ModelColor(content, i));
        slot->txtName = Label("Name", slotGo, {0.5f, 0.5f}, {85, 40}, {250, 70}, names[i], 44, Color::White());
        slot->txtLevel = Label("Level", slotGo, {0.5f, 0.5f}, {85, -40}, {250, 60}, "", 38, Hex("#ffd166"));
        // The lock lies on the same spot as the level text, so a slot should show one or the
        // other.
        GameObject* lock = ui_build::Element("Lock", slotGo, {0.5f, 0.5f}, {85, -40}, {70, 70});
        ui_build::AddImage(lock, Color::White(), false)->sprite = "icon_lock";
        slot->imgLock = lock;
        b->onClick.AddListener(slot, &UICharacterInCollection::BtnSelect);
        // Added in name order, which keeps a slot's index equal to the index of its hero's name.
        grid->arrCharacterSlot.emplace_back(slot);
    }
    engine::Button* close =
        ui_shapes::RoundedButton("BtnClose", popup, {0.5f, 0.0f}, {0, 140}, {440, 130}, "关闭", Hex("#3a86ff"));
    close->onClick.AddListener(grid, &CharactersCollection::HidePopup);
    // The scene opens on the hero view, so the grid waits hidden.
    popup->SetActive(false);
}

}  // namespace

// The manager comes first because the later steps write into it: the model view fills its list of
// models, the hero view its widgets and button targets, and the grid keeps a pointer to it. The
// hero view and the grid share one canvas.
void BuildCollectionScene(engine::Scene&, const RuntimeContent& content) {
    GameObject* root = engine::CreateGameObject("CharactersManager");
    auto* manager = root->AddComponent<CharactersManager>();
    manager->heroStatDatas = content.heroes;
    MakeModelView(content, manager);
    GameObject* canvas = ui_build::Canvas("CollectionCanvas", kSortOrder);
    MakeHeroView(canvas, manager);
    MakeGrid(canvas, content, manager);
}
