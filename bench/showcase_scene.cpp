/*
 * Fills a scene with a fixed crowd for the render benchmarks. BuildShowcase places the camera,
 * light, ground and hero, then loops over the counts in the def for enemies, bullets, gems, sparks
 * and HUD elements. Positions, colours and variants come from the loop index instead of a random
 * generator, so equal defs give equal layouts. Shape and Element make the mesh and HUD children,
 * and AroundHero supplies the ring positions.
 */
#include "bench/showcase_scene.h"

#include <cmath>
#include <string>

#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/input/joystick.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/view/camera.h"

namespace swarm_bench {

using namespace engine;

namespace {

// Parents first with the keep-world flag off, then sets local values, so position and scale are
// relative to the parent and moving the parent carries the whole figure.
GameObject* Shape(const char* name, Transform* parent, PrimitiveMesh mesh, Color color, Vector3 size, Vector3 at) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return go;
}

// One point serves as both anchors, so sizeDelta is the element's own size and not an addition to
// a stretched span.
GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go;
}

// Spread over a ring around the hero, deterministic for a given index.
Vector3 AroundHero(int i, float inner, float outer) {
    // Each index turns about 137.5 degrees past the last, so consecutive objects land on different
    // sides of the hero instead of in a row.
    const float a = static_cast<float>(i) * 2.39996f;
    // The fractional part lies in [0, 1) for i >= 0, which keeps the radius from inner up to
    // outer. With 3 and 18, i = 1 gives 3 + 15 * 0.618 = 12.3 and i = 2 gives 3 + 15 * 0.236 =
    // 6.5.
    const float r = inner + (outer - inner) * std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
    return {std::cos(a) * r, 0.0f, std::sin(a) * r};
}

}  // namespace

// Only adds objects and clears nothing, so a second call stacks another showcase on the first. A
// count of zero or less skips its group.
void BuildShowcase(const ShowcaseDef& def) {
    GameObject* camera = CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    // From 26 up and 16 back, the angle down to the origin is atan(26 / 16), about 58.4 degrees,
    // so the 58 degree pitch centres the view near the hero. Change position and pitch together.
    camera->transform()->SetPosition({0, 26, -16});
    camera->transform()->SetRotation(math::Euler({58, 0, 0}));
    camera->AddComponent<Camera>();

    GameObject* light = CreateGameObject("Sun");
    light->transform()->SetRotation(math::Euler({50, -30, 0}));
    light->AddComponent<Light>()->intensity = 1.0f;

    // The spacing equals the tile scale of 40, so the nine tiles sit side by side around the
    // origin.
    for (int tx = -1; tx <= 1; ++tx) {
        for (int tz = -1; tz <= 1; ++tz) {
            GameObject* tile = CreateGameObject("Ground");
            tile->transform()->SetPosition({tx * 40.0f, 0.0f, tz * 40.0f});
            tile->transform()->SetLocalScale({40.0f, 1.0f, 40.0f});
            auto* r = tile->AddComponent<MeshRenderer>();
            r->mesh = PrimitiveMesh::Quad;
            r->color = {0.32f, 0.55f, 0.30f, 1.0f};
            // An odd negative sum gives -1, not 1, so the test compares with 0. Five tiles get
            // Checker and four get Grid.
            r->pattern = (tx + tz) % 2 == 0 ? MeshPattern::Checker : MeshPattern::Grid;
            r->patternColor = {0.28f, 0.50f, 0.27f, 1.0f};
            r->patternScale = 0.5f;
            r->castShadows = false;
        }
    }

    // Is given no position of its own; AroundHero centres its rings on the origin, so moving the
    // hero would need an offset there too.
    GameObject* hero = CreateGameObject("Hero");
    Shape("Body", hero->transform(), PrimitiveMesh::Capsule, {0.23f, 0.48f, 0.84f, 1}, {1, 1.8f, 1}, {0, 0.9f, 0});
    Shape("Hat", hero->transform(), PrimitiveMesh::Cone, {0.96f, 0.83f, 0.37f, 1}, {0.8f, 0.6f, 0.8f}, {0, 2.0f, 0});

    const PrimitiveMesh bodies[] = {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cube,
                                    PrimitiveMesh::Cylinder};
    // Each enemy is an empty root with two or three mesh children. At 300 enemies that is 750
    // renderers: 300 bodies, 300 eyes and 150 horns.
    for (int i = 0; i < def.enemies; ++i) {
        GameObject* enemy = CreateGameObject("Enemy");
        enemy->transform()->SetPosition(AroundHero(i, 3.0f, 18.0f));
        const PrimitiveMesh body = bodies[i % 4];
        Shape("Body", enemy->transform(), body, {0.42f, 0.75f, 0.27f, 1}, {1.4f, 1.5f, 1.4f}, {0, 0.75f, 0});
        Shape("Eyes", enemy->transform(), PrimitiveMesh::Sphere, {1, 1, 1, 1}, {0.9f, 0.35f, 0.3f}, {0, 1.0f, 0.6f});
        // Even indices pick bodies 0 and 2 of the four, so horns appear on spheres and cubes only.
        if (i % 2 == 0)
            Shape("Horns", enemy->transform(), PrimitiveMesh::Cone, {0.96f, 0.9f, 0.78f, 1}, {0.4f, 0.6f, 0.4f},
                  {0, 1.7f, 0});
    }
    for (int i = 0; i < def.projectiles; ++i) {
        GameObject* p = CreateGameObject("Bullet");
        // The stride and offset pick ring indices 3, 10, 17 and so on, which spreads bullets
        // differently from the enemies.
        const Vector3 at = AroundHero(i * 7 + 3, 1.0f, 14.0f);
        Shape("Shot", p->transform(), PrimitiveMesh::Sphere, {1.0f, 0.85f, 0.2f, 1}, Vector3(0.35f),
              at + Vector3(0, 1.0f, 0));
    }
    for (int i = 0; i < def.pickups; ++i) {
        GameObject* p = CreateGameObject("Gem");
        const Vector3 at = AroundHero(i * 5 + 1, 2.0f, 20.0f);
        p->transform()->SetPosition(at + Vector3(0, 0.3f, 0));
        // The yaw wraps at a full turn: i = 10 gives 370 % 360 = 10 degrees.
        p->transform()->SetRotation(math::Euler({0, static_cast<float>(i * 37 % 360), 45}));
        p->transform()->SetLocalScale(Vector3(0.35f));
        auto* r = p->AddComponent<MeshRenderer>();
        r->mesh = PrimitiveMesh::Cube;
        r->color = {0.3f, 0.8f, 1.0f, 1};
    }
    for (int i = 0; i < def.particleSystems; ++i) {
        GameObject* fx = CreateGameObject("Sparks");
        fx->transform()->SetPosition(AroundHero(i * 11 + 2, 2.0f, 10.0f));
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->duration = 1.0f;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 3.0f;
        ps->startSize = 0.4f;
        ps->startColor = {1.0f, 0.6f, 0.2f, 0.9f};
        ps->emission.rateOverTime = 60.0f;
        ps->useAutoRandomSeed = false;
        // Set before Play, with automatic seeding off, so each system has its own repeatable seed,
        // starting from 1.
        ps->randomSeed = static_cast<std::uint32_t>(i + 1);
        ps->Play();
        // Runs the effect ahead so the first drawn frame already has sparks: 60 per second for 0.8
        // s is about 48, none yet past the 1 s lifetime.
        ps->Simulate(0.8f);
    }

    GameObject* canvasObject = CreateGameObject("HUD");
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < def.images; ++i) {
        // Eight columns, 130 apart, leave a gap of 20 between icons 110 wide. Icon 9 is in column
        // 1, row 1, at (-330, -250); 40 icons fill five rows.
        const float x = -460.0f + static_cast<float>(i % 8) * 130.0f;
        const float y = -120.0f - static_cast<float>(i / 8) * 130.0f;
        GameObject* go = Element("Icon", canvasObject, {0.5f, 1.0f}, {x, y}, {110, 110});
        auto* img = go->AddComponent<Image>();
        img->color = {0.15f + 0.02f * static_cast<float>(i % 10), 0.2f, 0.35f, 0.85f};
        if (i % 5 == 0) img->sprite = "circle";
        if (i % 4 == 1) {
            img->type = Image::Type::Filled;
            // Within this branch i % 8 is 1 or 5, so the two fill methods alternate.
            img->fillMethod = i % 8 == 1 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
            img->SetFillAmount(0.65f);
        }
    }
    const char* const lines[] = {"等级 12", "金币 3580", "Wave 7 / 20", "击杀 256", "点击继续",
                                 "Boss incoming!", "技能：闪电链 Lv.3", "00:42"};
    for (int i = 0; i < def.texts; ++i) {
        // Rows are 90 apart for labels 80 high; 15 labels run from y = 500 down to -760.
        GameObject* go = Element("Label", canvasObject, {0.5f, 0.5f}, {0.0f, 500.0f - static_cast<float>(i) * 90.0f},
                                 {900, 80});
        auto* t = go->AddComponent<Text>();
        t->fontSize = 40 + (i % 3) * 8;
        // Relies on TextAnchor having the values 0 to 8.
        t->alignment = static_cast<TextAnchor>(i % 9);
        t->color = {1, 1, 1, 1};
        // Every fourth label carries colour and bold tags, so rich text is measured too. The eight
        // lines repeat from label 8 on.
        t->SetText(i % 4 == 3 ? std::string("<color=yellow>") + lines[i % 8] + "</color> <b>x2</b>" : lines[i % 8]);
    }
    if (def.joystick) {
        GameObject* stick = Element("Joystick", canvasObject, {0.5f, 0.0f}, {0, 400}, {1080, 800});
        auto* j = stick->AddComponent<Joystick>();
        j->mode = Joystick::Mode::Fixed;
    }
}

}  // namespace swarm_bench
