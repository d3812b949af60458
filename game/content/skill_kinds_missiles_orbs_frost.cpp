/*
 * Builds the templates for six kinds of active skill and enters each builder in the kinds table
 * under the name a skill record uses. A builder makes the skill template and a bullet with its
 * root and model, hangs meshes and particles on the model, and at the end points the skill's
 * bulletTemplate at that bullet. Shapes, offsets and particle figures are fixed here, while the
 * main colour and the missiles' speed come from the record. MakeActiveSkillTemplate runs the
 * builder first and applies the record's shared fields after it.
 */
#include "game/content/skill_kinds.h"

#include <cmath>

#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "game/content/effect_templates.h"
#include "game/content/object_builder.h"
#include "game/content/runtime_content.h"
#include "game/content/skill_kind_parts.h"
#include "game/skills/skill11_missles.h"
#include "game/skills/skill2_fire_ball.h"
#include "game/skills/skill4_homing_missle.h"
#include "game/skills/skill6_ice_blast.h"
#include "game/skills/skill7_ice_wave.h"
#include "game/skills/skill9_invincibility.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Vector3;

namespace {

// Missiles that fly at their template's speed: their skills do not set one.
constexpr float kMissileSpeed = 14.0f;

// Scales red, green and blue only. The alpha is replaced, not multiplied, so the colour's own
// alpha is lost: with k 1 and alpha 0.4 the hue stays and the piece turns translucent.
Color Shade(Color c, float k, float alpha = 1.0f) { return Color{c.r * k, c.g * k, c.b * k, alpha}; }

// A stream of particles for as long as it plays.
engine::ParticleSystem* AddStream(GameObject* go, Color color, float rate, float lifetime, float speed, float size,
                                  float radius) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The shared burst set-up supplies colour, lifetime, speed and size. Its single burst is
    // cleared below, because a steady rate does the emitting here.
    SetUpBurst(ps, color, 1, lifetime, speed, size);
    ps->loop = true;
    ps->duration = 1.0f;
    ps->emission.bursts.clear();
    ps->emission.rateOverTime = rate;
    // About rate × lifetime particles are alive at once. The cast drops the fraction and the 4
    // leaves room for it: 14 a second living 0.35 s is 4.9, cut to 4, so the limit is 8.
    ps->maxParticles = static_cast<int>(rate * lifetime) + 4;
    ps->shape.shapeType = engine::ParticleShapeType::Circle;
    ps->shape.radius = radius;
    return ps;
}

// Keeps the burst that SetUpBurst makes and changes only where it starts: on a circle of the given
// radius.
engine::ParticleSystem* AddBurst(GameObject* go, Color color, int count, float lifetime, float speed, float size,
                                 float radius) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    SetUpBurst(ps, color, count, lifetime, speed, size);
    ps->shape.shapeType = engine::ParticleShapeType::Circle;
    ps->shape.radius = radius;
    return ps;
}

ActiveSkill* BuildFireBall(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* s = MakeSkillTemplate<Skill2FireBall>(def);
    auto [b, root, model] = MakeBullet<BulletSkill2FireBall>(def, "Ball");
    // The ball hangs under the pivot, which the projectile turns about the hero.
    GameObject* pivot = ChildObject("Pivot", root);
    // Pieces added to the model from here on hang below the pivot as well, so core, glow and trail
    // turn about the hero as one.
    model->transform()->SetParent(pivot->transform(), false);
    b->rotateBulletRoot = pivot->transform();
    AddMeshPiece(model, "Core",
                 {.mesh = PrimitiveMesh::Sphere,
                  .color = def.color,
                  .size = Vector3(0.55f),
                  .emissive = true});
    // The wider shell has its alpha fixed at 0.35, whatever the record's colour has, so the core
    // stays visible inside it.
    AddMeshPiece(model, "Glow",
                 {.mesh = PrimitiveMesh::Sphere,
                  .color = Color{def.color.r, def.color.g, def.color.b, 0.35f},
                  .size = Vector3(0.9f),
                  .emissive = true});
    // The returned pointer is not kept, so nothing here could start the stream later; it has to
    // play by itself. The aura and shield builders hand theirs to bulletEff instead.
    AddStream(model, Shade(def.color, 1.0f, 0.8f), 14.0f, 0.35f, 0.4f, 0.25f, 0.2f)->playOnAwake = true;
    s->bulletTemplate = b;
    return s;
}

ActiveSkill* BuildHomingMissile(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* s = MakeSkillTemplate<Skill4HomingMissle>(def);
    auto [b, root, model] = MakeBullet<BulletSkill4Homing>(def, "Missile");
    // The name must be one the kind lists in the table at the end, since the reader refuses other
    // bullet values. The fallback is the same constant as the default listed there.
    b->bulletSpeed = BulletValue(def, "bulletSpeed", kMissileSpeed);
    // Lying along +z, the way the model faces its heading.
    AddMeshPiece(model, "Body",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = Color{0.85f, 0.85f, 0.9f, 1.0f},
                  .offset = Vector3(0.0f, 0.5f, 0.0f),
                  .size = Vector3(0.22f, 0.6f, 0.22f),
                  .euler = Vector3(90.0f, 0.0f, 0.0f)});
    // The quarter turn about x lays the cone's height along z, so size.y is its length. At z 0.42
    // it sits ahead of the body, opposite the exhaust at z -0.35.
    AddMeshPiece(model, "Nose",
                 {.mesh = PrimitiveMesh::Cone,
                  .color = def.color,
                  .offset = Vector3(0.0f, 0.5f, 0.42f),
                  .size = Vector3(0.22f, 0.25f, 0.22f),
                  .euler = Vector3(90.0f, 0.0f, 0.0f),
                  .emissive = true});
    // A child of its own puts the stream's source at the tail instead of at the model's origin.
    GameObject* exhaust = ChildObject("Exhaust", model);
    exhaust->transform()->SetLocalPosition(Vector3(0.0f, 0.5f, -0.35f));
    AddStream(exhaust, Color{1.0f, 0.7f, 0.3f, 0.8f}, 20.0f, 0.3f, 0.3f, 0.18f, 0.05f)->playOnAwake = true;
    s->bulletTemplate = b;
    return s;
}

ActiveSkill* BuildIceBlast(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* s = MakeSkillTemplate<Skill6IceBlast>(def);
    auto [b, root, model] = MakeBullet<BulletSkill6BlastIce>(def, "Blast");
    // The model is scaled to the area's radius: a unit-wide mesh is scaled twice over.
    AddMeshPiece(model, "Ring",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = Shade(def.color, 1.0f, 0.4f),
                  .offset = Vector3(0.0f, 0.05f, 0.0f),
                  .size = Vector3(2.0f, 0.03f, 2.0f),
                  .emissive = true});
    // Six shards, 60 degrees apart, stand on a circle of 0.7, inside the ring's radius of 1. Sine
    // gives x and cosine gives z, so shard 0 lies straight along +z and shard 1 at about (0.61,
    // 0.35).
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f;
        const float rad = a * engine::math::Deg2Rad;
        // A shard casts a shadow only if the record's colour is opaque; with an alpha below 1 it
        // casts none.
        AddMeshPiece(model, "Shard",
                     {.mesh = PrimitiveMesh::Cone,
                      .color = def.color,
                      .offset = Vector3(0.7f * std::sin(rad), 0.2f, 0.7f * std::cos(rad)),
                      .size = Vector3(0.12f, 0.45f, 0.12f),
                      .euler = Vector3(0.0f, a, 0.0f),
                      .castShadows = def.color.a >= 1.0f});
    }
    b->bulletEff = AddBurst(model, def.color, 40, 0.6f, 4.0f, 0.35f, 0.3f);
    s->bulletTemplate = b;
    return s;
}

ActiveSkill* BuildIceWave(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* s = MakeSkillTemplate<Skill7IceWave>(def);
    auto [b, root, model] = MakeBullet<BulletSkill7AuraIce>(def, "Aura");
    AddMeshPiece(model, "Frost",
                 {.mesh = PrimitiveMesh::Cylinder,
                  .color = Shade(def.color, 1.0f, 0.25f),
                  .offset = Vector3(0.0f, 0.03f, 0.0f),
                  .size = Vector3(2.0f, 0.02f, 2.0f),
                  .emissive = true});
    // The stream's radius of 1 is half the disc's width of 2, so particles and disc cover the same
    // circle.
    b->bulletEff = AddStream(model, Shade(def.color, 1.0f, 0.7f), 18.0f, 0.8f, 0.3f, 0.22f, 1.0f);
    s->bulletTemplate = b;
    return s;
}

ActiveSkill* BuildInvincibility(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* s = MakeSkillTemplate<Skill9Invincibility>(def);
    auto [b, root, model] = MakeBullet<BulletSkill9Shield>(def, "Shield");
    AddMeshPiece(model, "Bubble",
                 {.mesh = PrimitiveMesh::Sphere,
                  .color = Shade(def.color, 1.0f, 0.3f),
                  .offset = Vector3(0.0f, 0.9f, 0.0f),
                  .size = Vector3(2.4f),
                  .emissive = true});
    // Raised to the bubble's centre at 0.9. The stream's radius of 1.1 keeps its source just
    // inside the bubble, which is 2.4 wide and so 1.2 in radius.
    GameObject* sparks = ChildObject("Sparks", model);
    sparks->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
    b->bulletEff = AddStream(sparks, def.color, 12.0f, 0.6f, 0.6f, 0.18f, 1.1f);
    s->bulletTemplate = b;
    return s;
}

ActiveSkill* BuildMissiles(const ActiveSkillDef& def, const EffectTemplates&) {
    auto* s = MakeSkillTemplate<Skill11Missles>(def);
    auto [b, root, model] = MakeBullet<BulletSkill11Pierce>(def, "Missile");
    b->bulletSpeed = BulletValue(def, "bulletSpeed", kMissileSpeed);
    AddMeshPiece(model, "Dart",
                 {.mesh = PrimitiveMesh::Cone,
                  .color = def.color,
                  .offset = Vector3(0.0f, 0.5f, 0.0f),
                  .size = Vector3(0.25f, 0.8f, 0.25f),
                  .euler = Vector3(90.0f, 0.0f, 0.0f),
                  .emissive = true});
    // Wider than the dart (0.45 against 0.25) and set back along z, so the fins show on both sides
    // of its tail.
    AddMeshPiece(model, "Fins",
                 {.mesh = PrimitiveMesh::Cube,
                  .color = Shade(def.color, 0.6f),
                  .offset = Vector3(0.0f, 0.5f, -0.3f),
                  .size = Vector3(0.45f, 0.04f, 0.15f)});
    s->bulletTemplate = b;
    return s;
}

}  // namespace

// Fire ball, homing missile, ice blast, ice aura, shield, piercing missiles.
void AddMissileOrbFrostKinds(SkillKinds& kinds) {
    // The parts are the projectile's values with their defaults, the tables that must be above 0
    // at each level, and the builder. With no projectile values listed, a bullet value in a fire
    // ball record is an error.
    kinds["fire_ball"] = SkillKind{{}, {"projectileCount", "aoe", "speed"}, &BuildFireBall};
    // A default above 0 lets the record leave bulletSpeed out; with a default of 0 the reader
    // would demand it from the file.
    kinds["homing_missile"] = SkillKind{{{"bulletSpeed", kMissileSpeed}}, {"projectileCount"}, &BuildHomingMissile};
    kinds["ice_blast"] = SkillKind{{}, {"aoe"}, &BuildIceBlast};
    kinds["ice_wave"] = SkillKind{{}, {"aoe"}, &BuildIceWave};
    kinds["invincibility"] = SkillKind{{}, {"duration"}, &BuildInvincibility};
    kinds["missiles"] = SkillKind{{{"bulletSpeed", kMissileSpeed}}, {"projectileCount"}, &BuildMissiles};
}
