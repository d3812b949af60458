/*
 * Spends gold between runs one tap at a time, with progress kept in targetHero_ between calls. The
 * menu pass picks a hero and opens the collection; the collection pass then moves one step per
 * call until that hero is selected, and clears the target so that the next call leaves. Look must
 * have found the roster and the collection view first, as both passes treat a missing one as
 * nothing to do there. Ready spaces the taps of both passes.
 */
#include "game/autoplay/meta_shopper.h"

#include <string>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/flow/init_hero.h"
#include "game/flow/loading_manager.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/meta/button_upgrade_stat_menu.h"
#include "game/meta/characters_manager.h"
#include "game/persistence/resources_data_controller.h"
#include "game/player/hero_stat_data.h"

namespace {

constexpr double kTapPause = 0.3;

float Gold() { return ResourcesDataController::GetResource(ResourcesType::GOLD); }

// Takes the first enabled button with exactly this name, so renaming a button in a scene stops the
// shopper from finding it.
engine::Button* ShownButton(const char* name) {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name == name && b->isActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace

// A true answer uses up the pause even if no button is then found, so ask only when about to tap.
// After a true at 10.0 s, a call at 10.2 is refused and one at 10.4 passes.
bool MetaShopper::Ready() {
    const double now = engine::Time::realtimeSinceStartupAsDouble;
    if (lastTap_ >= 0 && now - lastTap_ < kTapPause) return false;
    lastTap_ = now;
    return true;
}

bool MetaShopper::Tap(engine::InputDriver& input, const char* buttonName) {
    engine::Button* b = ShownButton(buttonName);
    return b && input.Click(*b);
}

// The first locked coin hero in roster order, which need not be the cheapest.
const HeroStatData* MetaShopper::NextCoinHero() const {
    const InitHero* roster = roster_.get();
    if (!roster) return nullptr;
    for (const HeroStatData* hero : roster->heroStatDatas)
        if (hero && hero->typeUnlock == TypeUnlock::coin && !hero->isUnlock()) return hero;
    return nullptr;
}

bool MetaShopper::ShopOnMenu(engine::InputDriver& input, UIGameplayController& ui) {
    // A covered screen counts as busy, so the player does not press play under it.
    if (LoadingManager::ScreenCovered()) return true;
    const HeroStatData* next = NextCoinHero();
    if (next && Gold() >= static_cast<float>(next->coinUnlock)) {
        // ShopInCollection uses this id as an index into the view's hero list, so ids and list
        // positions must agree.
        targetHero_ = next->id;
        if (Ready()) Tap(input, "Heroes");
        return true;
    }
    (void)ui;
    ButtonUpgradeStatMenu* upgrade = CheapestAffordableUpgrade();
    // With the next hero at 1000 and 800 gold in hand, the reserve is 500: an upgrade at 300
    // leaves exactly 500 and is bought, one at 301 is not. With no hero left to buy, nothing is
    // held back.
    const float reserve = next ? 0.5f * static_cast<float>(next->coinUnlock) : 0.0f;
    if (!upgrade || !upgrade->button || Gold() - static_cast<float>(upgrade->Price()) < reserve) return false;
    if (Ready()) input.Click(*upgrade->button);
    return true;
}

void MetaShopper::Look() {
    // Shown or not: the collection scene may show it a moment after its load.
    if (!collection_) collection_ = engine::FindObjectOfType<CharactersManager>(true);
    if (!roster_) roster_ = engine::FindObjectOfType<InitHero>(true);
}

bool MetaShopper::ShopInCollection(engine::InputDriver& input) {
    CharactersManager* view = collection_.get();
    if (!view || !view->gameObject()->activeInHierarchy()) return false;
    // Still true while waiting, since the collection is open either way.
    if (LoadingManager::ScreenCovered() || !Ready()) return true;
    const int target = targetHero_;
    const bool viewShown = view->popup && view->popup->activeInHierarchy();
    if (!viewShown || target < 0 || target >= static_cast<int>(view->heroStatDatas.size())) {
        // Nothing (more) to do here: back to the menu from whichever page is up.
        if (!Tap(input, "BtnHeroes")) Tap(input, "BtnClose");
        return true;
    }
    // Each pass taps once and compares again on the next, so the walk needs no count of the steps
    // left.
    if (view->currentIDCharacter < target) {
        Tap(input, "BtnNext");
    } else if (view->currentIDCharacter > target) {
        Tap(input, "BtnBack");
    } else {
        const HeroStatData* hero = view->heroStatDatas[static_cast<std::size_t>(target)];
        // The target survives the unlock tap, so a later pass finds the hero unlocked and goes on
        // to select it.
        if (hero && !hero->isUnlock()) {
            if (Gold() >= static_cast<float>(hero->coinUnlock)) Tap(input, "BtnUpgrade");
            else targetHero_ = -1;  // cannot pay after all: leave
        } else {
            if (CharactersManager::currentIDHeroSelected() != target) Tap(input, "BtnSelect");
            else targetHero_ = -1;  // done: the next pass leaves
        }
    }
    return true;
}

int MetaShopper::UpgradeLevels() {
    int levels = 0;
    // Hidden buttons are counted too, so the total does not depend on which page is up.
    for (ButtonUpgradeStatMenu* b : engine::FindObjectsOfType<ButtonUpgradeStatMenu>(true)) levels += b->LevelGoldMulti();
    return levels;
}

int MetaShopper::SelectedHero() { return CharactersManager::currentIDHeroSelected(); }
