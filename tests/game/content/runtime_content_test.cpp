// The loaded records made into what a run uses: every authored name becomes a handle
// to the template it names, and models are built part by part as authored.
#include "game/content/runtime_content.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/choice/level_up_data.h"
#include "game/content/asset_loader.h"
#include "game/content/unit_templates.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_unit.h"
#include "game/enemies/enemy_wave_data.h"
#include "game/player/hero_stat_data.h"

namespace {

// Builds what a run uses from the loaded records and compares the two sides. The fixture loads the
// shipped assets for each test and turns them into a RuntimeContent; the wave and hero tests then
// match both sides by name or by index. The ModelBuilder tests use no assets: they feed a small
// hand-written model to the template makers, and ExpectPart compares each child with its authored
// part. In both kinds of model, child 0 is the body and the pieces follow in authored order.
class Runtime : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT returns from SetUp and the test body is not run, so no runtime content
        // is built from a half-loaded record.
        ASSERT_TRUE(LoadGameContent(SWARM_ASSETS_DIR, loaded));
        rc = MakeRuntimeContent(loaded);
    }

    // Declared first, so it exists before SetUp builds any template and is destroyed last, after
    // the handles in rc.
    engine::World world;
    GameContent loaded;
    RuntimeContent rc;
};

TEST_F(Runtime, EveryWaveLineHoldsTheTemplateItNamesWithThatTemplatesAttacks) {
    ASSERT_NE(rc.waves, nullptr);
    ASSERT_EQ(rc.waves->enemyWaves.size(), loaded.waves.enemyWaves.size());
    EXPECT_EQ(rc.waves->totalTime, loaded.waves.totalTime);
    EXPECT_EQ(rc.waves->hpLevel, loaded.waves.hpLevel);
    // Keeps the attack checks from passing unnoticed if no wave's enemy had an attack.
    bool someAttack = false;
    for (const EnemyWave& w : rc.waves->enemyWaves) {
        EnemyUnit* tmpl = w.enemyTemplate.get();
        ASSERT_NE(tmpl, nullptr) << w.enemyTemplateName;
        EXPECT_EQ(tmpl->gameObject()->name, w.enemyTemplateName);
        const EnemyTemplateDef* def = loaded.FindEnemy(w.enemyTemplateName);
        ASSERT_NE(def, nullptr);
        EXPECT_FLOAT_EQ(tmpl->speed, def->speed) << w.enemyTemplateName;
        EXPECT_EQ(tmpl->levelObjDetail.size(), def->levelObjDetail.size()) << w.enemyTemplateName;
        // An enemy without an authored attack must hold no skill data at all, and the checks after
        // this branch would dereference that null pointer.
        if (def->attack.empty()) {
            EXPECT_EQ(tmpl->enemySkills, nullptr) << w.enemyTemplateName;
            continue;
        }
        someAttack = true;
        ASSERT_NE(tmpl->enemySkills, nullptr) << w.enemyTemplateName;
        EXPECT_EQ(tmpl->enemySkills->name, def->attack);
        for (const SkillBulletWave& attack : tmpl->enemySkills->enemySkillWaves) {
            ASSERT_TRUE(attack.bulletUnitTemplate) << def->attack;
            EXPECT_EQ(attack.bulletUnitTemplate->gameObject()->name, attack.bulletUnitTemplateName);
        }
    }
    EXPECT_TRUE(someAttack) << "the authored timeline has an enemy that attacks";
}

TEST_F(Runtime, EveryHeroKeepsItsLoadedDataAndGetsItsOwnModel) {
    ASSERT_EQ(rc.heroes.size(), loaded.heroes.size());
    ASSERT_EQ(rc.heroModels.size(), loaded.heroes.size());
    for (std::size_t i = 0; i < rc.heroes.size(); ++i) {
        const HeroStatData& authored = loaded.heroes[i].data;
        HeroStatData* hero = rc.heroes[i];
        ASSERT_NE(hero, nullptr);
        // Compares addresses, not contents: the run's record must be a separate object, while the
        // lines below check that its contents agree.
        EXPECT_NE(hero, &authored) << "the run has its own copy";
        EXPECT_EQ(hero->heroName, authored.heroName);
        EXPECT_EQ(hero->name, authored.heroName);
        EXPECT_EQ(hero->id, authored.id);
        EXPECT_FLOAT_EQ(hero->baseStat.maxHP, authored.baseStat.maxHP);
        EXPECT_EQ(hero->characterData.arrAbility, authored.characterData.arrAbility);
        ASSERT_TRUE(hero->HeroTemplate) << authored.heroName;
        // The hero's own handle and the list entry at the same index must lead to one and the same
        // object, not to two equal models.
        EXPECT_EQ(hero->HeroTemplate.get(), rc.heroModels[i].get());
        EXPECT_EQ(hero->HeroTemplate->name, "Hero " + authored.heroName);
        // One child for the body plus one for each piece, so a look with two pieces gives three.
        EXPECT_EQ(hero->HeroTemplate->transform()->childCount(), 1 + loaded.heroes[i].look.pieces.size());
    }
    ASSERT_NE(rc.levelUp, nullptr);
    EXPECT_FLOAT_EQ(rc.levelUp->baseLevel, loaded.levelUp.baseLevel);
    EXPECT_EQ(rc.levelUp->countForRewardSkill, loaded.levelUp.countForRewardSkill);
    EXPECT_FLOAT_EQ(rc.levelUp->amoutGold, loaded.levelUp.amoutGold);
    EXPECT_FLOAT_EQ(rc.levelUp->chestGoldAmount, loaded.levelUp.chestGoldAmount);
}

// The body's size differs on each axis, so swapped axes would show. Horn leaves out its colour,
// and Crown its size and offset, so the defaults of a part are compared as well.
ModelDef ThreePartModel() {
    ModelDef look;
    using engine::PrimitiveMesh;
    look.body = {.mesh = PrimitiveMesh::Cube, .color = {0.2f, 0.4f, 0.6f, 1}, .size = {1, 2, 3}, .offset = {0, 1, 0}};
    look.pieces = {{.name = "Horn", .mesh = PrimitiveMesh::Cone, .size = {0.2f, 0.5f, 0.2f}, .offset = {0, 2.5f, 0}},
                   {.name = "Crown", .mesh = PrimitiveMesh::Cylinder, .color = {1, 0.8f, 0, 1}}};
    return look;
}

// A failed ASSERT leaves only this helper; the calling test goes on to the next part.
void ExpectPart(engine::Transform* t, const ModelPartDef& part) {
    ASSERT_NE(t, nullptr) << part.name;
    EXPECT_EQ(t->gameObject()->name, part.name);
    EXPECT_EQ(t->localPosition(), part.offset) << part.name;
    EXPECT_EQ(t->localScale(), part.size) << part.name;
    auto* r = t->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr) << part.name;
    EXPECT_EQ(r->mesh, part.mesh) << part.name;
    EXPECT_EQ(r->color, part.color) << part.name;
}

TEST(ModelBuilder, AHeroModelIsItsBodyThenItsPiecesAsAuthored) {
    engine::World world;
    const ModelDef look = ThreePartModel();
    engine::GameObject* hero = MakeHeroModelTemplate("Hero Test", look);
    ASSERT_EQ(hero->transform()->childCount(), 3u);
    ExpectPart(hero->transform()->GetChild(0), look.body);
    ExpectPart(hero->transform()->GetChild(1), look.pieces[0]);
    ExpectPart(hero->transform()->GetChild(2), look.pieces[1]);
}

// The second level names Crown before Horn, the reverse of the order in the model. Expecting Crown
// first in levelObj shows that pieces are found by name and kept in the level's order, which a
// lookup by position would not give. The first level names none and must stay empty.
TEST(ModelBuilder, AnEnemyModelIsItsBodyThenItsPiecesAndItsLevelsPickPiecesByName) {
    engine::World world;
    EnemyTemplateDef def;
    def.name = "Horned";
    def.look = ThreePartModel();
    def.levelObjDetail = {{1.0f, {}}, {1.5f, {"Crown", "Horn"}}};
    EnemyUnit* enemy = MakeEnemyTemplate(def, EffectTemplates{});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->gameObject()->name, "Horned");
    // An enemy's parts hang below physUnit's mainObj, whereas a hero's are direct children of the
    // template.
    engine::Transform* model = enemy->physUnit->mainObj.get();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->childCount(), 3u);
    ExpectPart(model->GetChild(0), def.look.body);
    ExpectPart(model->GetChild(1), def.look.pieces[0]);
    ExpectPart(model->GetChild(2), def.look.pieces[1]);
    ASSERT_EQ(enemy->allObjectEquip.size(), 2u) << "the pieces, not the body";
    EXPECT_EQ(enemy->allObjectEquip[0]->name, "Horn");
    ASSERT_EQ(enemy->levelObjDetail.size(), 2u);
    EXPECT_TRUE(enemy->levelObjDetail[0].levelObj.empty());
    ASSERT_EQ(enemy->levelObjDetail[1].levelObj.size(), 2u);
    EXPECT_EQ(enemy->levelObjDetail[1].levelObj[0]->name, "Crown");
    EXPECT_FLOAT_EQ(enemy->levelObjDetail[1].scaleValue, 1.5f);
}

}  // namespace
