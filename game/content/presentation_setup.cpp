/*
 * Turns the authored look into scene objects: it poses the camera, lays the ground tiles, and
 * builds the day and night objects and the hero's health bar. SetUpPresentation runs these steps
 * over one GameplayParts, taking the scene's objects from it and storing the hero's bar back in
 * it. Several parts may be null, and the step or link that needs one is then left out.
 * SetUpDayNight gathers the sun, overlay, glow and motes in one controller, with a timer beside
 * it. MakeHpBar is shared, so its parent, host and look come from the caller.
 */
#include "game/content/presentation_setup.h"

#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/camera.h"
#include "game/content/object_builder.h"
#include "game/content/runtime_content.h"
#include "game/content/ui_builder.h"
#include "game/flow/player_controller.h"
#include "game/presentation/background_loop_controller.h"
#include "game/presentation/camera_move_anim.h"
#include "game/presentation/camera_system.h"
#include "game/presentation/day_night_controller.h"
#include "game/presentation/day_night_timer.h"
#include "game/presentation/ui_canvas_scaler.h"
#include "game/presentation/ui_hp_progress.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Under the HUD, so the night darkens the world and the health bars but not the controls.
constexpr int kNightOverlaySortOrder = 5;

void SetUpCamera(GameplayParts& parts, const CameraDefs& d) {
    GameObject* cam = parts.camera;
    if (!cam) return;
    cam->tag = "MainCamera";
    // A Camera already on the object is reused, so setting up does not add a second one.
    auto* camera = cam->GetComponent<engine::Camera>();
    if (!camera) camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = d.fieldOfView;
    camera->nearClipPlane = d.nearClip;
    camera->farClipPlane = d.farClip;
    camera->backgroundColor = d.background;

    // The camera rides on the rig, so its two poses are offsets from the hero.
    if (GameObject* rig = parts.cameraRig) {
        if (CameraSystem* follow = parts.cameraFollow) {
            follow->mode = d.followMode;
            follow->speed = d.followSpeed;
            follow->offset = d.followOffset;
            // Puts the rig at the target plus the offset at once, so the view does not start from
            // wherever the rig happened to be.
            if (follow->target) rig->transform()->SetPosition(follow->target->position() + d.followOffset);
        }
        // Parented before the local pose is set below, so the menu pose counts from the rig.
        cam->transform()->SetParent(rig->transform(), false);
    }
    const engine::Quaternion menuRotation = engine::math::Euler(d.menuPose.rotation);
    cam->transform()->SetLocalPosition(d.menuPose.position);
    cam->transform()->SetLocalRotation(menuRotation);
    if (CameraMoveAnim* anim = parts.cameraAnim) {
        anim->animcamera = cam->transform();
        anim->ease = d.ease;
        anim->duration = d.duration;
        anim->location = d.runPose.position;
        anim->rotation = engine::math::Euler(d.runPose.rotation);
        // The camera was created before its authored pose was known: the menu pose is this one.
        anim->firstLocation = d.menuPose.position;
        anim->firstRotation = menuRotation;
    }
}

// Starts at the day intensity, the same value SetUpDayNight gives the controller as
// lightIntensity, so the two must keep coming from one LightDefs.
engine::Light* MakeSun(const LightDefs& d) {
    GameObject* go = engine::CreateGameObject("Directional Light");
    go->transform()->SetRotation(engine::math::Euler(d.rotation));
    auto* light = go->AddComponent<engine::Light>();
    light->color = d.color;
    light->intensity = d.dayIntensity;
    return light;
}

// Does nothing unless both the controller and the ground object exist. allBg is cleared first, so
// it ends up listing just the nine tiles made here, in the order of the table.
void SetUpGround(GameplayParts& parts, const GroundDefs& d) {
    BackgroundLoopController* bg = parts.background;
    if (!bg || !parts.ground) return;
    bg->playerController = parts.player;
    if (parts.content) bg->bgs = parts.content->groundColors;
    bg->patternShade = d.patternShade;
    bg->allBg.clear();
    // The reference tile first, then its eight neighbours.
    const float s = BackgroundLoopController::kTileSize;
    // Each pair is a step in x and z, in whole tiles: {-1, 1} puts a tile at (-s, 0, s). Together
    // they cover a square of 3s by 3s centred on the ground object.
    const int order[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int i = 0; i < 9; ++i) {
        engine::MeshRenderer* r = AddMeshPiece(parts.ground, "Tile " + std::to_string(i),
                                               {.mesh = engine::PrimitiveMesh::Quad,
                                                .offset = Vector3(order[i][0] * s, 0.0f, order[i][1] * s),
                                                .size = Vector3(s, 1.0f, s),
                                                .castShadows = false});
        r->pattern = d.pattern;
        r->patternScale = d.patternScale;
        bg->allBg.emplace_back(r);
    }
    // Called once all nine tiles are in allBg, and skipped when there are no ground colours to
    // choose from.
    if (!bg->bgs.empty()) bg->ChangeBackgorundMaterial(bg->id);
}

// The shade covers the whole canvas and starts in the day colour, which is fully transparent by
// default. The final false keeps it from taking touches meant for what lies under it.
engine::Image* MakeNightOverlay(const DayNightDefs& d) {
    GameObject* canvas = ui_build::Canvas("NightCanvas", kNightOverlaySortOrder);
    GameObject* shade = ui_build::Stretched("OuterShadow", canvas);
    return ui_build::AddImage(shade, d.dayOuterColor, false);
}

// The disc is one unit wide and the scale sits on its parent, so scaling the returned transform
// resizes the glow: 0.01 makes it a speck, 9 makes it nine units wide. Height scales too, so at 9
// the disc's offset of 0.02 becomes 0.18. Without a hero it is made at the top of the scene.
engine::Transform* MakeGlow(engine::Transform* hero, const DayNightDefs& d) {
    GameObject* glow = ChildObject("NightGlow", hero ? hero->gameObject() : nullptr);
    glow->transform()->SetLocalScale(Vector3(d.dayGlowScale));
    AddMeshPiece(glow, "Disc",
                 {.mesh = engine::PrimitiveMesh::Cylinder,
                  .color = d.glowColor,
                  .offset = Vector3(0.0f, 0.02f, 0.0f),
                  .size = Vector3(1.0f, 0.01f, 1.0f),
                  .emissive = true});
    glow->SetActive(false);  // the day look
    return glow->transform();
}

engine::ParticleSystem* MakeNightMotes(engine::Transform* hero, const NightMotesDefs& d) {
    GameObject* go = ChildObject("NightMotes", hero ? hero->gameObject() : nullptr);
    go->transform()->SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->duration = 5.0f;
    ps->startLifetime = engine::ParticleRange(d.lifetimeMin, d.lifetimeMax);
    ps->startSpeed = engine::ParticleRange(d.speedMin, d.speedMax);
    ps->startSize = engine::ParticleRange(d.sizeMin, d.sizeMax);
    ps->startColor = d.color;
    // Negative gravity lifts the motes: a rise of 0.03 becomes -0.03 gravities.
    ps->gravityModifier = -d.rise;
    // Simulated in world space, so motes already in the air stay where they are when the hero
    // walks on, though the emitter moves with him.
    ps->simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->maxParticles = d.maxParticles;
    // With the default 14 a second and lives of at most 4 seconds, about 56 motes are alive at
    // once, well under the cap of 120. Raising the rate or the lifetime may call for a higher cap.
    ps->emission.rateOverTime = d.rate;
    ps->shape.shapeType = engine::ParticleShapeType::Sphere;
    ps->shape.radius = d.radius;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = Color{1, 1, 1, 1};
    // Alpha falls to 0 by the end of a mote's life, so it fades out instead of vanishing at once.
    ps->colorOverLifetime.end = Color{1, 1, 1, 0};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 0.6f;
    ps->sizeOverLifetime.end = 1.0f;
    go->SetActive(false);
    return ps;
}

void SetUpDayNight(GameplayParts& parts, const PresentationDefs& d) {
    const DayNightDefs& dn = d.dayNight;
    GameObject* go = engine::CreateGameObject("DayNight");
    auto* ctrl = go->AddComponent<DayNightController>();
    ctrl->switchNightDuration = dn.switchNightDuration;
    ctrl->switchDayDuration = dn.switchDayDuration;
    ctrl->mainLight = MakeSun(d.light);
    ctrl->lightIntensity = d.light.dayIntensity;
    ctrl->nightIntensity = d.light.nightIntensity;
    ctrl->outerShadow = MakeNightOverlay(dn);
    ctrl->dayOuterColor = dn.dayOuterColor;
    ctrl->nightOuterColor = dn.nightOuterColor;
    ctrl->glowShadow = MakeGlow(parts.heroModel, dn);
    ctrl->dayGlowScale = dn.dayGlowScale;
    ctrl->nightGlowScale = dn.nightGlowScale;
    ctrl->nightLightEff = MakeNightMotes(parts.heroModel, dn.motes);
    ctrl->bgLoopController = parts.background;
    ctrl->dayColor = dn.dayColor;
    ctrl->nightColor = dn.nightColor;

    auto* timer = go->AddComponent<DayNightTimer>();
    timer->controller = ctrl;
    timer->period = dn.period;
    // Copied into a local so the lambda holds its own Ref: the timer keeps calling it after this
    // function has returned. An empty Ref answers that no run is on.
    engine::Ref<GameObject> inRun = parts.inRun;
    timer->isRunOn = [inRun] { return inRun && inRun->activeInHierarchy(); };
}

// The bar gets the hero's model as its host, not its parent, so the model's scale and rotation are
// not inherited. The player, when there is one, and parts both keep the same bar.
void SetUpHeroBar(GameplayParts& parts, const HpBarDefs& d) {
    UIHPprogress* bar = MakeHpBar("HeroHpBar", nullptr, parts.heroModel, d);
    bar->gameObject()->SetActive(false);  // shown when a run starts
    parts.heroHpBar = bar;
    if (parts.player) parts.player->playerHpProgress = bar;
}

}  // namespace

UIHPprogress* MakeHpBar(const std::string& name, GameObject* parent, engine::Transform* host, const HpBarDefs& look) {
    // Under a template parent the bar becomes a template as well, so it can be part of a unit that
    // is copied later.
    GameObject* root = ChildObject(name, parent);
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->sizeDelta = look.size;
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;  // sized as the HUD is, in any window
    canvas->screenOffset = look.screenOffset;
    ui_build::AddImage(ui_build::Stretched("Back", root), look.back, false);
    engine::Image* fill = ui_build::AddImage(ui_build::Stretched("Fill", root), look.fill, false);
    // A filled image is cut off along its width by its amount, so the bar shortens without being
    // squeezed.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    auto* bar = root->AddComponent<UIHPprogress>();
    bar->host = host;
    bar->hpProgress = fill;
    // Comes after hpProgress is set, so that the bar has its image when it is first filled to the
    // full.
    bar->SetAmount(1.0f);
    return bar;
}

void SetUpPresentation(GameplayParts& parts) {
    // Lives until the function ends, so d stays valid whichever source it refers to. Without
    // content the scene is built from the struct defaults.
    const PresentationDefs defaults;
    const PresentationDefs& d = parts.content ? parts.content->presentation : defaults;
    SetUpCamera(parts, d.camera);
    SetUpGround(parts, d.ground);
    if (parts.hudCanvas) {
        auto* scaler = parts.hudCanvas->AddComponent<UICanvasScaler>();
        scaler->canvasScaler = parts.hudCanvas->GetComponent<engine::Canvas>();
    }
    SetUpDayNight(parts, d);
    SetUpHeroBar(parts, d.heroHpBar);
}
