/*
 * Fills the active scene with a fixed, repeatable set of objects for the drawing tests to render.
 * BuildBusyFrame turns the counts in its def into meshes, sparks and UI, using AddMesh and
 * AddElement, which tests also call directly for smaller scenes. The build returns nothing: the
 * objects stay in the scene, where a renderer finds them through the World.
 */
#include "tests/engine/render/busy_frame.h"

#include "engine/core/object_api.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/view/camera.h"

namespace swarm_test {

using namespace engine;

namespace {

// The i-th place on a 6-wide grid on the ground in front of the camera; `row` moves a
// whole kind further back.
Vector3 GridPlace(int i, int row) {
    // x runs from -2.5 to 2.5, centred on the camera's axis. Each row value skips two grid lines,
    // enough for 12 objects: i = 7, row = 1 gives x = -1.5, z = 1. A count above 12 runs into the
    // places of the next kind.
    return {static_cast<float>(i % 6) - 2.5f, 0.5f, static_cast<float>(i / 6 + row * 2) - 2.0f};
}

}  // namespace

GameObject* AddMesh(PrimitiveMesh mesh, Color color, Vector3 at, Vector3 size) {
    GameObject* go = CreateGameObject("Mesh");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(size);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return go;
}

GameObject* AddElement(GameObject* canvas, Vector2 at, Vector2 size) {
    GameObject* go = CreateGameObject("Element");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    // Both anchors share one point, so sizeDelta is the full size, and the zero pivot makes `at`
    // the lower left corner.
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go;
}

void BuildBusyFrame(const BusyFrameDef& def) {
    GameObject* camera = CreateGameObject("Camera");
    camera->transform()->SetPosition({0, 6, -10});
    camera->transform()->SetRotation(math::Euler({30, 0, 0}));
    camera->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.15f, 1};
    GameObject* light = CreateGameObject("Light");
    light->transform()->SetRotation(math::Euler({50, 30, 0}));
    light->AddComponent<Light>();

    for (int i = 0; i < def.cubes; ++i) AddMesh(PrimitiveMesh::Cube, {0.9f, 0.3f, 0.2f, 1}, GridPlace(i, 0), Vector3(0.8f));
    for (int i = 0; i < def.spheres; ++i) AddMesh(PrimitiveMesh::Sphere, {0.3f, 0.8f, 0.3f, 1}, GridPlace(i, 1), Vector3(0.8f));
    for (int i = 0; i < def.capsules; ++i) AddMesh(PrimitiveMesh::Capsule, {0.2f, 0.4f, 0.9f, 1}, GridPlace(i, 2), Vector3(0.8f));
    // Half alpha gives these a draw of their own, apart from the solid spheres. The shift puts
    // each one above the cube of the same index and nearer the camera.
    for (int i = 0; i < def.seeThrough; ++i)
        AddMesh(PrimitiveMesh::Sphere, {1, 1, 1, 0.5f}, GridPlace(i, 0) + Vector3(0.3f, 0.6f, -0.5f), Vector3(0.8f));

    for (int i = 0; i < def.sparkSystems; ++i) {
        GameObject* fx = CreateGameObject("Sparks");
        fx->transform()->SetPosition({static_cast<float>(i) * 2.0f - 1.0f, 1.0f, 0.0f});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->duration = 1.0f;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 2.0f;
        ps->startSize = 0.3f;
        ps->startColor = {1.0f, 0.7f, 0.2f, 0.9f};
        ps->emission.rateOverTime = 40.0f;
        // Fixed seeds repeat the same sparks on every run, while i + 1 keeps the systems different
        // from each other.
        ps->useAutoRandomSeed = false;
        ps->randomSeed = static_cast<std::uint32_t>(i + 1);
        ps->Play();
        // Runs ahead so the first drawn frame already has sparks: 40 a second for 0.8 s is about
        // 32, none yet past its 1 s lifetime.
        ps->Simulate(0.8f);
    }

    GameObject* canvas = CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // Four to a row, 40 pixels apart and 30 wide: i = 5 lands at (45, 45).
    for (int i = 0; i < def.images; ++i)
        AddElement(canvas, {static_cast<float>(i % 4) * 40.0f + 5.0f, static_cast<float>(i / 4) * 40.0f + 5.0f}, {30, 30})
            ->AddComponent<Image>()
            ->color = {0.2f, 0.3f + 0.05f * static_cast<float>(i), 0.6f, 0.85f};
    for (int i = 0; i < def.texts; ++i) {
        auto* t = AddElement(canvas, {5.0f, 200.0f + static_cast<float>(i) * 35.0f}, {170, 30})->AddComponent<Text>();
        t->fontSize = 20;
        t->color = {1, 1, 1, 1};
        t->SetText("Wave 7 / 20");
    }
}

}  // namespace swarm_test
