// The selected hero looks the same in a run as in the collection: the same pieces, meshes,
// colours and poses, hero 0 included.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game/flow/init_hero.h"
#include "game/meta/characters_manager.h"
#include "game/persistence/sdk_player_prefs.h"
#include "tests/support/game_fixture.h"

namespace {

// Each piece of a model, in its tree's order, as one readable line.
std::vector<std::string> Look(const engine::GameObject& model) {
    std::vector<std::string> pieces;
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Local values are relative to each piece's parent, so for the pieces below the model's
        // root it makes no difference where the run or the collection places the whole model.
        const engine::Transform* t = r->transform();
        const engine::Vector3 at = t->localPosition();
        const engine::Vector3 size = t->localScale();
        char line[256];
        // Three decimals hide tiny rounding differences between the two places, and text lets a
        // failed comparison show which piece differs. A line longer than the buffer is cut, not
        // overrun.
        std::snprintf(line, sizeof line,
                      "%s mesh %d colour (%.3f %.3f %.3f %.3f) at (%.3f %.3f %.3f) size (%.3f %.3f %.3f)",
                      r->gameObject()->name.c_str(), static_cast<int>(r->mesh), r->color.r, r->color.g, r->color.b,
                      r->color.a, at.x, at.y, at.z, size.x, size.y, size.z);
        pieces.emplace_back(line);
    }
    return pieces;
}

// The parameter is the hero's index, used both in the content's hero list and in the collection's
// arrCharacter.
class HeroLook : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // The models shown under the run's hero: its active children with an animator.
    static std::vector<engine::GameObject*> RunModels() {
        std::vector<engine::GameObject*> shown;
        InitHero* init = engine::FindObjectOfType<InitHero>();
        // An empty list makes the caller's size check fail with a message, where going on would
        // dereference null.
        if (!init || !init->parent) return shown;
        for (engine::Transform* c : init->parent->children())
            if (c->gameObject()->activeSelf() && c->gameObject()->GetComponent<engine::Animator>())
                shown.push_back(c->gameObject());
        return shown;
    }
    // Returns void because the ASSERT macros need it. They leave only this function, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void OpenCollection() {
        engine::Button* heroes = nullptr;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name == "Heroes") heroes = b;
        ASSERT_NE(heroes, nullptr);
        ASSERT_TRUE(input.Click(*heroes));
        // Waits for both conditions: the collection has to exist, and the loading screen must no
        // longer cover it.
        ASSERT_TRUE(RunUntil(
            [] { return engine::FindObjectOfType<CharactersManager>(true) && !LoadingManager::ScreenCovered(); }));
    }
};

TEST_P(HeroLook, ARunShowsTheSelectedHeroAsTheCollectionDoes) {
    const int id = GetParam();
    // Has to come before Boot, so that the run starts with this hero; the check after Boot
    // confirms that the choice was taken up.
    SDKPlayerPrefs::SetInt(InitHero::kSelectedHeroKey, id);
    Boot();
    ASSERT_EQ(pc()->heroData, session.content().heroes[static_cast<std::size_t>(id)]);
    const std::vector<engine::GameObject*> shown = RunModels();
    ASSERT_EQ(shown.size(), 1u) << "one hero model stands in the run";
    // Turned into text before the collection opens, so nothing later depends on the plain pointers
    // in `shown` still being valid.
    const std::vector<std::string> inRun = Look(*shown.front());

    ASSERT_NO_FATAL_FAILURE(OpenCollection());
    CharactersManager* collection = engine::FindObjectOfType<CharactersManager>(true);
    // Guards the index used on the next lines; the entry itself is then checked for null before it
    // is dereferenced.
    ASSERT_GT(collection->arrCharacter.size(), static_cast<std::size_t>(id));
    ASSERT_TRUE(collection->arrCharacter[static_cast<std::size_t>(id)]);
    const std::vector<std::string> inCollection = Look(*collection->arrCharacter[static_cast<std::size_t>(id)]);

    // Two empty lists would compare equal, so without this the test could pass on models that have
    // no pieces at all.
    ASSERT_FALSE(inCollection.empty());
    EXPECT_EQ(inRun, inCollection);
}

INSTANTIATE_TEST_SUITE_P(SelectedHeroes, HeroLook, ::testing::Values(0, 4),
                         [](const auto& info) { return "Hero" + std::to_string(info.param); });

}  // namespace
