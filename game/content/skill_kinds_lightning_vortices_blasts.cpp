/*
 * Builds the skill and projectile templates for six kinds of active skill and registers their
 * builders in the kinds table. Each builder follows one path: make the skill from its record, make
 * a projectile, hang primitive meshes and particle streams on it, hand the projectile the parts it
 * needs, then set it as the skill's bulletTemplate. Parts that should not show at first are left
 * inactive in the template. Shapes meant to be scaled are laid out at unit size, so their
 * proportions must be kept when one piece changes.
 */
#include "game/content/skill_kinds.h"

#include <cmath>
#include <string>

#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "game/content/effect_templates.h"
#include "game/content/object_builder.h"
#include "game/content/runtime_content.h"
#include "game/content/skill_kind_parts.h"
#include "game/skills/skill10_explosive_rocket.h"
#include "game/skills/skill12_meteor.h"
#include "game/skills/skill1_lightning_chain.h"
#include "game/skills/skill3_black_hole.h"
#include "game/skills/skill5_lightning_strike.h"
#include "game/skills/skill8_tornado.h"

// Lightning chain, black hole, lightning strike, tornado, explosive rocket, meteor.

using engine::Color;
using engine::GameObject;
using engine::ParticleShapeType;
using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;
using engine::PrimitiveMesh;
using engine::Vector3;

namespace {

Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }
// Blends all four channels, alpha included, and does not clamp t: 0 gives a, 1 gives b. A red of
// 0.2 mixed with white at 0.6 becomes 0.2 + 0.8 * 0.6 = 0.68.
Color Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A steady stream of particles, for effects that last as long as their projectile.
ParticleSystem* Stream(GameObject* go, Color color, float rate, float lifetime, float speed, float size,
                       ParticleShapeType shape, float radius, ParticleSystemSimulationSpace space) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = 1.0f;
    ps->loop = true;
    // The arguments are upper bounds: lifetime and size vary from 60% of the value, speed from
    // half of it, so the particles do not look uniform.
    ps->startLifetime = engine::ParticleRange(lifetime * 0.6f, lifetime);
    ps->startSpeed = engine::ParticleRange(speed * 0.5f, speed);
    ps->startSize = engine::ParticleRange(size * 0.6f, size);
    ps->startColor = color;
    ps->simulationSpace = space;
    // Rate times lifetime is about how many particles live at once, and 8 are spare. A rate of 60
    // with a lifetime of 0.25 gives 15 + 8 = 23; a lower cap would thin out the stream.
    ps->maxParticles = static_cast<int>(rate * lifetime) + 8;
    ps->emission.rateOverTime = rate;
    ps->shape.shapeType = shape;
    ps->shape.radius = radius;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = color;
    // Only alpha changes over the lifetime, so particles fade out in their own hue instead of
    // vanishing abruptly.
    ps->colorOverLifetime.end = WithAlpha(color, 0.0f);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 1.0f;
    ps->sizeOverLifetime.end = 0.3f;
    ps->useAutoRandomSeed = false;  // effects never draw from the generator the game replays
    return ps;
}

// The effects parameter goes unused here, but the build pointer in SkillKind requires it; the same
// holds for the other builders below.
ActiveSkill* BuildLightningChain(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* skill = MakeSkillTemplate<Skill1LightningChain>(def);
    auto [bolt, root, model] = MakeBullet<BulletSkill1LightningChain>(def, "Bullet");
    const Color core = Mix(def.color, Color::White(), 0.6f);
    AddMeshPiece(
        model, "Spark",
        {.mesh = PrimitiveMesh::Sphere, .color = core, .size = Vector3(0.45f), .emissive = true});
    GameObject* sparks = ChildObject("Sparks", model);
    // World space leaves the sparks where they were emitted, so they trail behind a moving bolt.
    bolt->bulletEff = Stream(sparks, def.color, 60.0f, 0.25f, 2.5f, 0.22f, ParticleShapeType::Sphere, 0.2f,
                             ParticleSystemSimulationSpace::World);
    // The drawn line: the last four hops stay lit.
    for (int i = 0; i < 4; ++i) {
        // The segments hang on the root, not the model, so moving or hiding the model does not
        // affect them. Even ones take the pale core colour and odd ones the skill's own. They are
        // thin on x and y and one unit long on z.
        GameObject* seg = AddMeshPiece(root, "Line",
                                       {.mesh = PrimitiveMesh::Cube,
                                        .color = i % 2 ? def.color : core,
                                        .size = Vector3(0.09f, 0.09f, 1.0f),
                                        .emissive = true})
                              ->gameObject();
        // Hidden in the template, so a new bolt shows no line until a segment is switched on.
        seg->SetActive(false);
        bolt->lineSegments.emplace_back(seg->transform());
    }
    skill->bulletTemplate = bolt;
    return skill;
}

ActiveSkill* BuildBlackHole(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* skill = MakeSkillTemplate<Skill3BlackHole>(def);
    auto [hole, root, model] = MakeBullet<BulletSkill3BlackHole>(def, "Bullet");
    // Everything under the vortex is laid out for a radius of 1; the launch scales it.
    GameObject* vortex = ChildObject("Vortex", model);
    // The negative speed draws particles from the rim inwards. At most they travel 1.2 * 0.8 =
    // 0.96, just short of the centre from a radius of 1. Local space keeps them with the hole as
    // it moves.
    hole->bulletEff = Stream(vortex, WithAlpha(def.color, 0.8f), 70.0f, 0.8f, -1.2f, 0.25f, ParticleShapeType::Circle,
                             1.0f, ParticleSystemSimulationSpace::Local);
    // The solid pieces share this parent, so turning one transform spins them all without turning
    // the particle stream above it.
    GameObject* swirl = ChildObject("Swirl", vortex);
    AddMeshPiece(swirl, "Core",
                 {.mesh = PrimitiveMesh::Sphere,
                  .color = Color{0.05f, 0.02f, 0.08f, 1.0f},
                  .offset = Vector3(0.0f, 0.15f, 0.0f),
                  .size = Vector3(0.45f, 0.3f, 0.45f),
                  .castShadows = false});
    // A width of 2 is the diameter that matches the unit radius of the vortex, so the disc shows
    // the same extent as the particle ring.
    AddMeshPiece(swirl, "Disc",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = WithAlpha(def.color, 0.22f),
                  .offset = Vector3(0.0f, 0.02f, 0.0f),
                  .size = Vector3(2.0f, 0.02f, 2.0f),
                  .castShadows = false});
    // Four arms, 90 degrees apart. Sine on x and cosine on z put angle 0 on +z, matching yaw: arm
    // 0 sits at z 0.55 with a yaw of 60, arm 1 at x 0.55 with a yaw of 150.
    for (int i = 0; i < 4; ++i) {
        const float a = 90.0f * static_cast<float>(i);
        const float rad = a * engine::math::Deg2Rad;
        const Vector3 at(std::sin(rad) * 0.55f, 0.05f, std::cos(rad) * 0.55f);
        // Each arm lies across its radius, leaning inwards: together they read as a spiral.
        AddMeshPiece(swirl, "Arm",
                     {.mesh = PrimitiveMesh::Cube,
                      .color = def.color,
                      .offset = at,
                      .size = Vector3(0.08f, 0.03f, 0.8f),
                      .euler = Vector3(0.0f, a + 60.0f, 0.0f),
                      .emissive = true});
    }
    hole->swirl = swirl->transform();
    skill->bulletTemplate = hole;
    return skill;
}

ActiveSkill* BuildLightningStrike(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* skill = MakeSkillTemplate<Skill5LightningStrike>(def);
    auto [strike, root, model] = MakeBullet<BulletSkill5LightningStrike>(def, "Bullet");
    // The fallback repeats the default given in the kinds table below; change both together.
    strike->strikeDownTime = BulletValue(def, "strikeDownTime", 0.3f);
    GameObject* glow = ChildObject("Glow", model);
    auto* ps = glow->AddComponent<ParticleSystem>();
    // The general burst settings come first; the lines after it replace the shape, duration and
    // particle cap and add to the burst list.
    SetUpBurst(ps, def.color, 24, strike->strikeDownTime + 0.3f, 1.5f, 0.35f);
    ps->shape.shapeType = ParticleShapeType::Circle;
    ps->shape.radius = 1.0f;
    // A second, brighter burst the moment the strike lands.
    ps->duration = strike->strikeDownTime + 0.3f;
    // The duration set above has to reach past this moment, or the burst would fall outside the
    // cycle. With a strike time of 0.3 the system runs for 0.6 and this burst comes halfway
    // through.
    ps->emission.bursts.push_back(engine::ParticleBurst{strike->strikeDownTime, 40, 1, 0.01f});
    ps->maxParticles = 140;
    strike->explodingEff = ps;
    GameObject* flash = ChildObject("Flash", model);
    const Color white = Mix(def.color, Color::White(), 0.7f);
    // The offset is half the height, so the column stands on the ground and reaches up to 14. The
    // halo uses the same numbers with a greater width to surround it.
    AddMeshPiece(flash, "Column",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = white,
                  .offset = Vector3(0.0f, 7.0f, 0.0f),
                  .size = Vector3(0.35f, 14.0f, 0.35f),
                  .emissive = true});
    AddMeshPiece(flash, "Halo",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = WithAlpha(def.color, 0.3f),
                  .offset = Vector3(0.0f, 7.0f, 0.0f),
                  .size = Vector3(0.9f, 14.0f, 0.9f),
                  .emissive = true});
    AddMeshPiece(flash, "Scorch",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = WithAlpha(def.color, 0.45f),
                  .offset = Vector3(0.0f, 0.02f, 0.0f),
                  .size = Vector3(2.4f, 0.02f, 2.4f),
                  .emissive = true});
    // The whole flash is one object, so a single switch shows column, halo and scorch together. It
    // starts hidden because the strike has a delay before it lands.
    flash->SetActive(false);
    strike->strikeFlash = flash;
    skill->bulletTemplate = strike;
    return skill;
}

ActiveSkill* BuildTornado(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* skill = MakeSkillTemplate<Skill8Tornado>(def);
    auto [tornado, root, model] = MakeBullet<BulletSkill8Tornado>(def, "Bullet");
    // Laid out for a width of 1; the launch scales it to twice the range.
    GameObject* whirl = ChildObject("Whirl", model);
    // Local space carries the particles along with the funnel; in world space they would be left
    // behind as it travels.
    tornado->bulletEff = Stream(whirl, WithAlpha(Mix(def.color, Color::White(), 0.3f), 0.7f), 50.0f, 0.6f, 1.5f, 0.12f,
                                ParticleShapeType::Cone, 0.4f, ParticleSystemSimulationSpace::Local);
    GameObject* spinner = ChildObject("Spinner", whirl);
    // Upside-down cones: a funnel, widest at the top.
    const Vector3 flip(180.0f, 0.0f, 0.0f);
    // One unit high and centred at 0.5, the cone stands with its tip on the ground and its wide
    // end at 1. The inner cone does the same with 0.8 and 0.4.
    AddMeshPiece(spinner, "Funnel",
                 {.mesh = PrimitiveMesh::Cone,
                  .color = WithAlpha(def.color, 0.25f),
                  .offset = Vector3(0.0f, 0.5f, 0.0f),
                  .size = Vector3(0.8f, 1.0f, 0.8f),
                  .euler = flip,
                  .castShadows = false});
    // Set slightly off the axis on purpose of motion: a centred round cone looks the same at every
    // angle, so this one and the band are what make the spinning visible.
    AddMeshPiece(spinner, "Inner",
                 {.mesh = PrimitiveMesh::Cone,
                  .color = WithAlpha(Mix(def.color, Color::White(), 0.5f), 0.4f),
                  .offset = Vector3(0.08f, 0.4f, 0.0f),
                  .size = Vector3(0.45f, 0.8f, 0.45f),
                  .euler = flip,
                  .castShadows = false});
    AddMeshPiece(spinner, "Band",
                 {.mesh = PrimitiveMesh::Cube,
                  .color = Mix(def.color, Color::White(), 0.6f),
                  .offset = Vector3(0.25f, 0.65f, 0.0f),
                  .size = Vector3(0.05f, 0.4f, 0.05f),
                  .euler = Vector3(0.0f, 0.0f, 25.0f),
                  .emissive = true});
    tornado->spinner = spinner->transform();
    skill->bulletTemplate = tornado;
    return skill;
}

// Unlike the strike, the rocket takes a travel speed from the record, and its blast is a template
// of its own.
ActiveSkill* BuildExplosiveRocket(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* skill = MakeSkillTemplate<Skill10ExplosiveRocket>(def);
    auto [rocket, root, model] = MakeBullet<BulletSkill10ExplosiveRocket>(def, "Bullet");
    rocket->bulletSpeed = BulletValue(def, "bulletSpeed", 12.0f);
    // Along the model's +z, which the rocket turns toward its flight.
    const Vector3 lying(90.0f, 0.0f, 0.0f);
    // Lifts the visible rocket to 0.8 while the model's own origin stays at ground height. All the
    // pieces and the trail hang under it and keep their places relative to each other.
    GameObject* body = ChildObject("Body", model);
    body->transform()->SetLocalPosition(Vector3(0.0f, 0.8f, 0.0f));
    // The quarter turn about x lays the height along z, so the y size is the length. The tube
    // spans z -0.35 to 0.35 and the nose, 0.3 long at 0.5, spans 0.35 to 0.65, so they meet
    // exactly.
    AddMeshPiece(body, "Tube",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = Color{0.85f, 0.85f, 0.88f, 1.0f},
                  .size = Vector3(0.22f, 0.7f, 0.22f),
                  .euler = lying,
                  .castShadows = false});
    AddMeshPiece(body, "Nose",
                 {.mesh = PrimitiveMesh::Cone,
                  .color = def.color,
                  .offset = Vector3(0.0f, 0.0f, 0.5f),
                  .size = Vector3(0.22f, 0.3f, 0.22f),
                  .euler = lying,
                  .castShadows = false});
    // Not turned like the tube, so its z size already runs along the flight.
    AddMeshPiece(body, "Fins",
                 {.mesh = PrimitiveMesh::Cube,
                  .color = def.color,
                  .offset = Vector3(0.0f, 0.0f, -0.3f),
                  .size = Vector3(0.5f, 0.04f, 0.18f),
                  .castShadows = false});
    GameObject* trail = ChildObject("Trail", body);
    // Just behind the tube's end at -0.35, so the smoke leaves from the tail.
    trail->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -0.4f));
    // This stream is not handed to the rocket as the other builders' streams are to their
    // projectiles, so it is set to start by itself. World space leaves the smoke hanging along the
    // path.
    Stream(trail, WithAlpha(Mix(def.color, Color{0.6f, 0.6f, 0.6f, 1.0f}, 0.5f), 0.8f), 45.0f, 0.45f, 0.6f, 0.28f,
           ParticleShapeType::Sphere, 0.05f, ParticleSystemSimulationSpace::World)
        ->playOnAwake = true;
    // Made as a separate template rather than a child, so the blast does not depend on the rocket
    // object staying active.
    rocket->explodingEffect = MakeBurstTemplate((def.name + " Blast").c_str(), def.color, 40, 0.5f, 7.0f, 0.55f, 0.8f);
    skill->bulletTemplate = rocket;
    return skill;
}

// The model has two separate branches: the hammer with its falling trail, and the burning ground.
// Moving the hammer therefore leaves the burn where it is.
ActiveSkill* BuildMeteor(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* skill = MakeSkillTemplate<Skill12Meteor>(def);
    auto [hammer, root, model] = MakeBullet<BulletSkill12Mjolnir>(def, "Bullet");
    GameObject* head = ChildObject("Hammer", model);
    const Color steel{0.62f, 0.66f, 0.72f, 1.0f};
    AddMeshPiece(head, "Head",
                 {.mesh = PrimitiveMesh::Cube,
                  .color = steel,
                  .offset = Vector3(0.0f, 0.45f, 0.0f),
                  .size = Vector3(1.3f, 0.8f, 0.8f),
                  .castShadows = false});
    // Spans 0.8 to 2.0 in height, while the head ends at 0.85, so the handle is sunk slightly into
    // it and no gap shows.
    AddMeshPiece(head, "Handle",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = Color{0.45f, 0.3f, 0.18f, 1.0f},
                  .offset = Vector3(0.0f, 1.4f, 0.0f),
                  .size = Vector3(0.2f, 1.2f, 0.2f),
                  .castShadows = false});
    // The head is 0.8 deep, so its face lies at z 0.4. The rune spans 0.40 to 0.42 and sits on
    // that face; any further back, it would be buried.
    AddMeshPiece(head, "Rune",
                 {.mesh = PrimitiveMesh::Cube,
                  .color = def.color,
                  .offset = Vector3(0.0f, 0.45f, 0.41f),
                  .size = Vector3(0.5f, 0.3f, 0.02f),
                  .emissive = true});
    hammer->hostObj = head->transform();
    // A child of the hammer, so the emitter falls with it while the particles already released
    // stay in world space.
    GameObject* fall = ChildObject("Fall", head);
    hammer->FallEff = Stream(fall, Mix(def.color, Color{1.0f, 0.85f, 0.4f, 1.0f}, 0.5f), 90.0f, 0.35f, 1.0f, 0.4f,
                             ParticleShapeType::Sphere, 0.4f, ParticleSystemSimulationSpace::World);
    // Laid out for a radius of 1; the launch scales it to the range.
    GameObject* burn = ChildObject("Burn", model);
    hammer->DpsEff = Stream(burn, WithAlpha(def.color, 0.8f), 40.0f, 0.6f, 1.2f, 0.3f, ParticleShapeType::Circle, 1.0f,
                            ParticleSystemSimulationSpace::Local);
    // Under the burn, so the cracked ground takes the same scale as the particles around it.
    GameObject* crack = ChildObject("Crack", burn);
    AddMeshPiece(crack, "Glow",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = WithAlpha(def.color, 0.3f),
                  .offset = Vector3(0.0f, 0.02f, 0.0f),
                  .size = Vector3(2.0f, 0.02f, 2.0f),
                  .emissive = true});
    // Five cracks, 72 degrees apart, turned by 15 so that none lies exactly on an axis. Yaw equals
    // the placing angle, so each points outwards, from 0.05 to 0.45 from the centre. At height
    // 0.04 they rest on top of the glow, which ends at 0.03.
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i) + 15.0f;
        const float rad = a * engine::math::Deg2Rad;
        AddMeshPiece(crack, "Fissure",
                     {.mesh = PrimitiveMesh::Cube,
                      .color = Color{0.3f, 0.12f, 0.05f, 1.0f},
                      .offset = Vector3(std::sin(rad) * 0.25f, 0.04f, std::cos(rad) * 0.25f),
                      .size = Vector3(0.04f, 0.02f, 0.4f),
                      .euler = Vector3(0.0f, a, 0.0f),
                      .castShadows = false});
    }
    // Only the cracked ground is switched off; the burn object above it stays active, so the two
    // can be started separately.
    crack->SetActive(false);
    hammer->crackibngLanding = crack->transform();
    skill->bulletTemplate = hammer;
    return skill;
}

}  // namespace

// Each entry lists the projectile values with defaults, then the tables that must be above zero,
// then the builder. Empty braces mean the kind takes no projectile values. Assigning by key
// replaces an entry already registered under that name.
void AddLightningVortexBlastKinds(SkillKinds& kinds) {
    kinds["lightning_chain"] = SkillKind{{}, {"projectileCount", "pierceCount"}, &BuildLightningChain};
    kinds["black_hole"] = SkillKind{{}, {"aoe", "speed", "duration"}, &BuildBlackHole};
    kinds["lightning_strike"] =
        SkillKind{{{"strikeDownTime", 0.3f}}, {"aoe", "projectileCount"}, &BuildLightningStrike};
    kinds["tornado"] = SkillKind{{}, {"aoe", "speed", "duration", "projectileCount"}, &BuildTornado};
    kinds["explosive_rocket"] = SkillKind{{{"bulletSpeed", 12.0f}}, {"aoe", "projectileCount"}, &BuildExplosiveRocket};
    kinds["meteor"] = SkillKind{{}, {"aoe", "duration", "projectileCount"}, &BuildMeteor};
}
