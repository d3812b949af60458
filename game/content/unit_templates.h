#pragma once
// Builders of the unit templates: the object trees that pools copy. The content
// loader fills the specs from the authored data; tests fill them by hand.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/presentation_defs.h"

class EnemyBulletUnit;
class EnemySkillWave;
class EnemyUnit;
struct EffectTemplates;

// One primitive of a model: mesh, colour, size and offset from the model's origin.
struct ShapeSpec {
    std::string name = "Body";
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Capsule;
    engine::Color color = engine::Color::White();
    engine::Vector3 size{1.0f};
    engine::Vector3 offset{0.0f, 1.0f, 0.0f};
};

struct EnemyLevelLookSpec {
    float scaleValue = 1.0f;
    std::vector<std::string> pieces;  // names of optional shapes shown at this level
};

struct EnemyTemplateSpec {
    std::string name = "Enemy";
    std::vector<ShapeSpec> body;    // always shown
    std::vector<ShapeSpec> pieces;  // optional, hidden at spawn (allObjectEquip)
    std::vector<EnemyLevelLookSpec> levels;
    float speed = 3.0f;
    float spawnGoldChange = 0.0f;
    float colliderRadius = 0.5f;
    float mass = 1.0f;
    bool hasHpBar = false;
    HpBarDefs hpBar;  // the bar's look when hasHpBar
    EnemySkillWave* attacks = nullptr;
};

struct AttackTemplateSpec {
    std::string name = "Attack";
    float prepareTime = 2.0f;
    float strikeDownTime = 0.25f;
    float aoeRange = 2.5f;
    engine::Color warningColor{1.0f, 0.3f, 0.2f, 1.0f};
    engine::Color strikeColor{0.7f, 0.85f, 1.0f, 1.0f};
};

struct HeroModelSpec {
    std::string name = "Hero";
    std::vector<ShapeSpec> shapes;
};

// Shapes under a parent, each a child object with a MeshRenderer.
void AddShapes(engine::GameObject* parent, const std::vector<ShapeSpec>& shapes,
               std::vector<engine::GameObject*>* made = nullptr);
EnemyUnit* MakeEnemyTemplate(const EnemyTemplateSpec& spec, const EffectTemplates& fx);
// An enemy's area attack: a warning on the ground, then a lightning strike aimed at the hero.
EnemyBulletUnit* MakeAttackTemplate(const AttackTemplateSpec& spec);
engine::GameObject* MakeHeroModelTemplate(const HeroModelSpec& spec);
