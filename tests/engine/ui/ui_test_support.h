#pragma once
// A World with one scene and small builders for UI trees, shared by the UI and input tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object_api.h"
#include "engine/input/input_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/screen.h"

namespace uitest {

using namespace engine;

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    GameObject* go = CreateGameObject(name);
    go->AddComponent<Canvas>()->sortOrder = sortOrder;
    return go;
}

// A centre-anchored element of the given size at an offset from the parent's centre.
inline GameObject* MakeElement(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return go;
}

inline GameObject* MakeFullScreenPanel(const std::string& name, GameObject* parent) {
    GameObject* go = CreateGameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<RectTransform>()->Stretch();
    go->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    return go;
}

// A button with its image, counting its clicks.
struct CountedButton {
    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

inline void MakeButton(CountedButton& out, const std::string& name, GameObject* parent, Vector2 offset,
                       Vector2 size = Vector2(200.0f, 100.0f)) {
    out.object = MakeElement(name, parent, offset, size);
    out.object->AddComponent<Image>();
    out.button = out.object->AddComponent<Button>();
    out.button->onClick.AddListener([&out] { ++out.clicks; });
}

class UiWorld : public ::testing::Test {
protected:
    UiWorld() {
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world.LoadFirstScene("Boot");
    }
    // Screen centre of the 1080x1920 default screen, plus an offset.
    static Vector2 Centre(Vector2 offset = Vector2(0.0f)) { return Vector2(540.0f, 960.0f) + offset; }

    World world;
    InputDriver input;
};

}  // namespace uitest
