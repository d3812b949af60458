/*
 * Builds the gameplay scene in code: the HUD canvas, the camera, the ground, the hero with its
 * physics proxy, the skills, the camera rig and the enemy manager. MakeHud runs first, because the
 * hero's components and the enemy manager are handed the controller, joystick and popups it makes.
 * Objects and components are created first and then joined by assigning their public pointer
 * fields, so much of the order here follows from which pointer has to exist before another can be
 * set. The finished pieces are gathered in a GameplayParts for the presentation and audio set-ups,
 * and the pointer canvas is aimed last.
 */
#include "game/content/gameplay_scene.h"

#include "engine/animation/animator.h"
#include "engine/core/object_api.h"
#include "engine/input/joystick.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/content/audio_settings_setup.h"
#include "game/content/choice_popups.h"
#include "game/content/daily_gift_popup.h"
#include "game/content/gameplay_parts.h"
#include "game/content/menu_balances.h"
#include "game/content/object_builder.h"
#include "game/content/pointer_canvas.h"
#include "game/content/presentation_setup.h"
#include "game/content/run_popups.h"
#include "game/content/runtime_content.h"
#include "game/content/skill_hud.h"
#include "game/content/ui_builder.h"
#include "game/content/unit_templates.h"
#include "game/content/upgrades_menu.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/init_hero.h"
#include "game/flow/loading_manager.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_pause.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/meta/popup_daily_gift.h"
#include "game/pickups/player_item_collect.h"
#include "game/pickups/ui_pointer_arrow_item.h"
#include "game/player/hero_stat_data.h"
#include "game/player/player_animator.h"
#include "game/player/player_check_hit.h"
#include "game/player/player_effects.h"
#include "game/player/player_movement.h"
#include "game/player/player_physics.h"
#include "game/presentation/background_loop_controller.h"
#include "game/presentation/camera_move_anim.h"
#include "game/presentation/camera_system.h"
#include "game/skills/character_skill_controller.h"
#include "game/skills/player_skills.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_build::Hex;

namespace {

// What MakeHud hands back, so that the hero, built later, can be wired to widgets that already
// exist. The raw pointers own nothing, and the struct is a local of BuildGameplayScene that ends
// with the build.
struct Hud {
    GameObject* canvas = nullptr;
    GameObject* menu = nullptr;
    GameObject* inRun = nullptr;
    UIGameplayController* ui = nullptr;
    engine::Joystick* joystick = nullptr;
    CanvasInfoPointer* pointers = nullptr;
    GameObject* tapToContinue = nullptr;
    RunPopups popups;
    ChoicePopups choices;
};

// The menu: corner controls in the top corners (the settings control takes the top left),
// the balances between them, the title below, the play and screen controls at the bottom.
void MakeMenu(GameObject* menu, UIGameplayController* ui) {
    MakeMenuBalances(menu);
    // Places count from the anchor: (0.5, 1) is the top centre, so (0, -330) lies 330 units under
    // the top edge. The play control below uses (0.5, 0), the bottom centre, and its 420 counts
    // upwards.
    ui_build::AddText(ui_build::Element("Logo", menu, {0.5f, 1.0f}, {0, -330}, {900, 120}), "SWARMBREAK", 72,
                      Color::White());
    // Kept on the controller, unlike the logo, so the text can be changed after the build; the one
    // given here stands until then.
    ui->menuTitleText = ui_build::AddText(ui_build::Element("Title", menu, {0.5f, 1.0f}, {0, -480}, {900, 160}),
                                          "章 1", 110, Hex("#ffd166"));
    ui->btnPlay = ui_build::LabelButton("Play", menu, {0.5f, 0.0f}, {0, 420}, {520, 170}, "开始", Hex("#2a9d8f"));
    // The three screen controls are 280 wide and set 330 apart, which leaves 50 between neighbours
    // and makes the row 940 wide (2 x 330 + 280).
    engine::Button* heroes =
        ui_build::LabelButton("Heroes", menu, {0.5f, 0.0f}, {-330, 190}, {280, 130}, "英雄", Hex("#6a4c93"));
    engine::Button* shop =
        ui_build::LabelButton("Shop", menu, {0.5f, 0.0f}, {0, 190}, {280, 130}, "商店", Hex("#e76f51"));
    engine::Button* library =
        ui_build::LabelButton("Library", menu, {0.5f, 0.0f}, {330, 190}, {280, 130}, "技能库", Hex("#264653"));
    engine::Button* gift =
        ui_build::LabelButton("DailyGift", menu, {1.0f, 1.0f}, {-140, -140}, {200, 200}, "礼物", Hex("#f4a261"));
    // A child of the gift button, so its anchor is the button's own top-right corner and it moves
    // and hides with the button. The image takes no touches, so a tap on the badge is left to the
    // button under it.
    GameObject* badge = ui_build::Element("Badge", gift->gameObject(), {1.0f, 1.0f}, {-20, -20}, {50, 50});
    ui_build::AddImage(badge, Hex("#e63946"), false);
    ui->notiDailyGift = badge;
    ui->btnDailyGift = gift;
    heroes->onClick.AddListener(ui, &UIGameplayController::BtnShowCollection);
    shop->onClick.AddListener(ui, &UIGameplayController::BtnShowShopTicket);
    library->onClick.AddListener(ui, &UIGameplayController::BtnShowLibraryRoom);
    gift->onClick.AddListener(ui, &UIGameplayController::BtnShowPopupDailyGift);
    // Hidden on a first launch, when these screens would only distract.
    ui->UnusedFirstTimeObject = {shop->gameObject(), library->gameObject()};
}

// The in-run screen: the pause control in the top-right corner, the chapter and the run's
// totals beside it, then the labelled boss bar and the level bar, all anchored to the top.
void MakeInRun(GameObject* run, UIGameplayController* ui) {
    // A dark strip across the top, so the bar's texts read on the bright day ground.
    GameObject* strip = ui_build::Element("TopStrip", run, {0.5f, 1.0f}, {0, 0}, {0, 310});
    // Spreading the anchors from x 0 to x 1 ties the strip's width to the parent's, and the size's
    // x of 0 adds nothing to it. With the pivot on the top edge the strip hangs down 310 units,
    // past the lowest row, which is placed at -275.
    auto* stripRect = strip->GetComponent<engine::RectTransform>();
    stripRect->anchorMin = {0.0f, 1.0f};
    stripRect->anchorMax = {1.0f, 1.0f};
    stripRect->pivot = {0.5f, 1.0f};
    ui_build::AddImage(strip, Color{0.03f, 0.03f, 0.08f, 0.5f}, false);
    ui->btnPause = ui_build::LabelButton("Pause", run, {1.0f, 1.0f}, {-100, -100}, {140, 140}, "暂停", Hex("#495057"));
    ui->btnPause->onClick.AddListener(ui, &UIGameplayController::BtnPause);
    ui->chappterText = ui_build::AddText(ui_build::Element("Chapter", run, {0.5f, 1.0f}, {0, -70}, {500, 90}),
                                         "章 1", 64, Color::White());
    // Time, kills and gold are 220 wide and set 250 apart, so 30 stays free between them. Each
    // starts with the text of a run that has just begun.
    ui->timeText = ui_build::AddText(ui_build::Element("RunTime", run, {0.5f, 1.0f}, {-250, -150}, {220, 60}),
                                     "时间 0:00", 44, Color::White());
    ui->killText = ui_build::AddText(ui_build::Element("RunKills", run, {0.5f, 1.0f}, {0, -150}, {220, 60}), "击杀 0",
                                     44, Color::White());
    ui->goldText = ui_build::AddText(ui_build::Element("RunGold", run, {0.5f, 1.0f}, {250, -150}, {220, 60}),
                                     "金币 0", 44, Hex("#ffd166"));
    ui_build::AddText(ui_build::Element("BossLabel", run, {0.5f, 1.0f}, {-440, -215}, {120, 50}), "首领", 40,
                      Hex("#ff6b6b"));
    // Shifted 60 to the right of centre, which leaves room on the left for the label at the same
    // height.
    ui->bossProgress = ui_build::Bar("BossBar", run, {0.5f, 1.0f}, {60, -215}, {840, 36}, Hex("#e63946"));
    ui->levelProgress = ui_build::Bar("LevelBar", run, {0.5f, 1.0f}, {0, -275}, {900, 50}, Hex("#4cc9f0"));
    // Same place and height as the level bar, and made after it, so the text is drawn over the
    // bar's fill.
    ui->levelText = ui_build::AddText(ui_build::Element("Level", run, {0.5f, 1.0f}, {0, -275}, {400, 50}), "等级 1",
                                      42, Color::White());
}

// The canvas's children are made from the lowest to the topmost, and that order decides both what
// covers what and which control gets a touch first. Moving a block therefore changes behaviour: a
// joystick made after the menu would lie over its buttons. The controller is added before the
// children so that each block can store its widgets on it.
Hud MakeHud(const RuntimeContent& content) {
    Hud hud;
    GameObject* canvas = ui_build::Canvas("GameplayCanvas", 10);
    hud.canvas = canvas;
    hud.ui = canvas->AddComponent<UIGameplayController>();
    UIGameplayController* ui = hud.ui;

    // Lowest: the joystick takes every touch that no control above it takes.
    GameObject* stickArea = ui_build::Stretched("Joystick", canvas);
    hud.joystick = stickArea->AddComponent<engine::Joystick>();
    hud.joystick->mode = engine::Joystick::Mode::Floating;

    // Just above the joystick: the run's bars and buttons draw over the pointers at the edges.
    GameObject* pointers = ui_build::Stretched("Pointers", canvas);
    ui->WindowPointer = pointers;
    hud.pointers = BuildPointerCanvas(pointers, content.pointerArrow.get());
    pointers->SetActive(false);

    GameObject* menu = ui_build::Stretched("Menu", canvas);
    hud.menu = menu;
    ui->uiMenu = menu;
    MakeMenu(menu, ui);
    MakeMenuUpgrades(menu, content.menuUpgrades);

    GameObject* run = ui_build::Stretched("InRun", canvas);
    hud.inRun = run;
    ui->uiGameplay = run;
    MakeInRun(run, ui);
    // The menu stays active and the run screen is switched off, so the scene opens on the menu.
    // The run screen is still built in full here, because the skill HUD is hung on it and wired
    // before a run begins.
    run->SetActive(false);

    // A dimmed backdrop so the text reads on the bright day ground; it takes no touches,
    // since the touch it asks for belongs to the joystick under it.
    hud.tapToContinue = ui_build::Stretched("TapToContinue", canvas);
    ui_build::AddImage(hud.tapToContinue, Color{0.0f, 0.0f, 0.05f, 0.45f}, false);
    ui_build::AddText(ui_build::Element("TapText", hud.tapToContinue, {0.5f, 0.5f}, {0, -300}, {900, 120}), "点击继续",
                      72, Color::White());
    hud.tapToContinue->SetActive(false);

    hud.choices = MakeChoicePopups(canvas, content.levelUp);  // under the run popups: a revive covers a choice
    hud.popups = MakeRunPopups(canvas, content.goldMultiple);
    // The controller gets the lose, win and pause popups; the revive popup goes to
    // PlayerController instead, in BuildGameplayScene.
    ui->poupLose = hud.popups.lose;
    ui->poupWin = hud.popups.win;
    ui->popupPause = hud.popups.pause;
    // Made last, so it lies over everything else on this canvas.
    ui->popupDailyGift = BuildPopupDailyGift(canvas, content.dailyGifts);
    return hud;
}

// Hero 0's model, as the collection shows it; InitHero swaps it for another selected hero.
// Content without heroes gets a bare model, so the walk still has an animator to drive.
GameObject* MakeDefaultHeroModel(const RuntimeContent& content, GameObject* parent) {
    // A null copy is what selects the fallback, so content.heroes needs no test here and the
    // caller gets a model either way.
    if (GameObject* model = CopyHeroModel(content, 0, parent->transform())) return model;
    GameObject* model = ChildObject("HeroModel", parent);
    model->AddComponent<engine::Animator>()->AddParameter("Walk", engine::AnimatorControllerParameterType::Float);
    return model;
}

}  // namespace

// The scene parameter is left unnamed because root objects are made with CreateGameObject, which
// takes just a name. The order is HUD, camera, ground, hero, skills, rig, enemies, then the
// set-ups that need them all; a step moved up would read pointers that are not made yet.
void BuildGameplayScene(engine::Scene&, const RuntimeContent& content) {
    Hud hud = MakeHud(content);

    // Poses, lens and follow settings are authored (presentation.json); SetUpPresentation puts them on.
    GameObject* camera = engine::CreateGameObject("Main Camera");
    auto* cameraAnim = camera->AddComponent<CameraMoveAnim>();
    cameraAnim->animcamera = camera->transform();

    GameObject* ground = engine::CreateGameObject("Ground");
    auto* background = ground->AddComponent<BackgroundLoopController>();

    // The hero: its model on the ground plane, its proxy on the flat plane.
    GameObject* hero = engine::CreateGameObject("Player");
    // The visible hero is a child of this object, not the object itself. Whatever follows
    // modelRoot (the camera, the item collection, the hero's bar) keeps its target when InitHero
    // replaces the child.
    GameObject* modelRoot = ChildObject("Model", hero);
    GameObject* defaultModel = MakeDefaultHeroModel(content, modelRoot);
    // Two units along the model root's local z, so it moves and turns with the root. It hangs
    // beside the default model, not under it, and so outlives a change of hero.
    GameObject* dirMarker = ChildObject("DirMarker", modelRoot);
    dirMarker->transform()->SetLocalPosition({0, 0, 2});
    GameObject* proxy = ChildObject("Phys", hero);
    // Layer and tag go on the proxy, not on the Player root, because the proxy carries the body
    // and collider that physics queries and contacts find.
    proxy->layer = kLayerPlayer;
    proxy->tag = "Player";
    auto* rb = proxy->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(content.heroMass);
    // Contacts could otherwise spin the body.
    rb->SetFreezeRotation(true);
    proxy->AddComponent<engine::CircleCollider2D>()->SetRadius(content.heroColliderRadius);
    // Added before pc exists, so its playerController is filled in further down.
    auto* checkHit = proxy->AddComponent<PlayerCheckHit>();

    auto* pc = hero->AddComponent<PlayerController>();
    auto* physics = hero->AddComponent<PlayerPhysics>();
    physics->mainObj = modelRoot->transform();
    physics->obj2d = proxy->transform();
    physics->rb2Dprojector = rb;
    // A mask with one bit set, not a layer index: for a layer numbered 3 it would be 8. The
    // proxy's layer field above takes the plain index, so the two are not interchangeable.
    physics->enemyLayer = 1 << kLayerEnemy;
    physics->killAllEnemyEff = content.effects.killAll;
    auto* effects = hero->AddComponent<PlayerEffects>();
    effects->physUnit = physics;
    auto* movement = hero->AddComponent<PlayerMovement>();
    movement->physUnit = physics;
    movement->joystick = hud.joystick;
    movement->playerController = pc;
    // Set here and not beside physUnit, because effects is created before movement.
    effects->playerMovement = movement;
    auto* animator = hero->AddComponent<PlayerAnimator>();
    // This is the default model's animator. InitHero is given this PlayerAnimator as well, since a
    // swapped-in model brings another animator.
    animator->animator = defaultModel->GetComponent<engine::Animator>();
    movement->playerAnimator = animator;
    auto* collect = hero->AddComponent<PlayerItemCollect>();
    collect->playerCollectPos = modelRoot->transform();  // the root stays put; the model walks
    collect->collectLayerMask = 1 << kLayerCollect;
    collect->itemHeartTemplate = content.items.heart;
    collect->itemChestTemplate = content.items.chest;
    collect->playerController = pc;
    WarmItemPools(content.items);
    checkHit->playerController = pc;

    // A root object of its own, not a child of Player; the host pointer is what ties the skills to
    // the hero.
    GameObject* skills = engine::CreateGameObject("PlayerSkills");
    auto* playerSkills = skills->AddComponent<PlayerSkills>();
    GameObject* skillObj = ChildObject("SkillObj", skills);
    skillObj->AddComponent<CharacterSkillController>();
    playerSkills->SkillObj = skillObj->transform();
    playerSkills->host = physics;
    playerSkills->gameData = GameDataController::Instance();
    // Four of each kind, as the pause screen lists.
    WireSkillHud(BuildSkillHud(hud.inRun), playerSkills, physics, collect);

    pc->backgroundLoop = background;
    // Hero 0, to match the default model. Calling front() on an empty vector is undefined, so
    // content without heroes gives null here.
    pc->heroData = content.heroes.empty() ? nullptr : content.heroes.front();
    pc->playerPhysics = physics;
    pc->playerEffects = effects;
    pc->playerMovement = movement;
    pc->playerCheckHit = checkHit;
    pc->playerSkills = playerSkills;
    pc->playerItemCollect = collect;
    pc->dirMarker = dirMarker->transform();
    pc->cameraAnim = cameraAnim;
    pc->uIGameplay = hud.ui;
    pc->popupRevive = hud.popups.revive;
    pc->levelUpData = content.levelUp;
    pc->levelUpEff = content.effects.levelUp;
    pc->deadEff = content.effects.heroDeath;
    pc->hitEff = content.effects.heroHit;
    pc->stunEff = content.effects.heroStun;
    pc->healEff = content.effects.heal;
    pc->TapToContinue = hud.tapToContinue;
    // Play is wired here and not in MakeMenu with the other buttons, because its target, the
    // PlayerController, is built after the HUD.
    hud.ui->btnPlay->onClick.AddListener(pc, &PlayerController::StartGame);
    hud.ui->playerController = pc;
    // The popups are made with the HUD but wired now: they need the controller and the skills,
    // which themselves needed the joystick and the in-run screen from the HUD. Making and wiring
    // in two steps breaks that circle.
    WireRunPopups(hud.popups, pc, playerSkills);
    WireChoicePopups(hud.choices, pc, playerSkills);

    auto* initHero = hero->AddComponent<InitHero>();
    initHero->heroStatDatas = content.heroes;
    initHero->objHeros = content.heroModels;
    // objHero is the model standing now and parent the place for its replacement, which keeps a
    // new model under modelRoot, where the camera and the pick-ups look for the hero.
    initHero->objHero = defaultModel;
    initHero->playerController = pc;
    initHero->playerAnimator = animator;
    initHero->parent = modelRoot->transform();

    GameObject* rig = engine::CreateGameObject("CameraRig");
    auto* follow = rig->AddComponent<CameraSystem>();
    // Aimed at the model root, since the Player root stays put and a camera following it would
    // never move.
    follow->target = modelRoot->transform();

    GameObject* enemies = engine::CreateGameObject("EnemyManager");
    auto* manager = enemies->AddComponent<EnemyManager>();
    manager->enemyWaveDataSO = content.waves;
    manager->enemyStatMultiply = content.enemyStatMultiply;
    manager->playerController = pc;
    manager->playerPhysics = physics;
    manager->uIGameplay = hud.ui;

    // Every field is filled except heroHpBar, which keeps its null default here. The struct is a
    // local, so a set-up may keep the pointers in it but not the address of the struct itself.
    GameplayParts parts;
    parts.content = &content;
    parts.hudCanvas = hud.canvas;
    parts.menu = hud.menu;
    parts.inRun = hud.inRun;
    parts.camera = camera;
    parts.cameraAnim = cameraAnim;
    parts.cameraRig = rig;
    parts.cameraFollow = follow;
    parts.ground = ground;
    parts.background = background;
    parts.player = pc;
    parts.heroModel = modelRoot->transform();
    parts.ui = hud.ui;
    parts.joystick = hud.joystick;
    SetUpPresentation(parts);
    SetUpAudioAndSettings(parts);
    AimPointerCanvas(hud.pointers, camera);  // the camera has its lens now
}
