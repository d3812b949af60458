#pragma once
// Shared by the tween tests: a world with a first scene, and small components that
// offer the tween targets the way UI images and groups do.
#include <gtest/gtest.h>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/tween/tween_targets.h"

namespace tween_test {

class Swatch : public engine::Behaviour, public engine::ColorTweenTarget, public engine::FillTweenTarget {
public:
    engine::Color color = engine::Color::White();
    float fill = 1.0f;
    engine::Color GetTweenColor() const override { return color; }
    void SetTweenColor(const engine::Color& value) override { color = value; }
    float GetTweenFill() const override { return fill; }
    void SetTweenFill(float value) override { fill = value; }
};

// Offers both: fades must go through the alpha, not the colour.
class Group : public engine::Behaviour, public engine::ColorTweenTarget, public engine::AlphaTweenTarget {
public:
    engine::Color color = engine::Color::White();
    float alpha = 1.0f;
    engine::Color GetTweenColor() const override { return color; }
    void SetTweenColor(const engine::Color& value) override { color = value; }
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float value) override { alpha = value; }
};

class TweenWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {});
        world.LoadFirstScene("Boot");
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    engine::Transform& NewTransform(const char* name = "obj") { return *engine::CreateGameObject(name)->transform(); }

    engine::World world;
};

}  // namespace tween_test
