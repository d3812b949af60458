#pragma once
// The built-in player's shopping between runs, through taps only: when the next coin hero
// is affordable it goes to the collection, walks to that hero, unlocks and selects it and
// comes back; otherwise it buys the cheapest affordable stat upgrade while that leaves half
// the next hero's price in hand. Heroes first, so saving for one is never undone.
#include "engine/core/ref.h"
#include "engine/input/input_driver.h"

class CharactersManager;
class HeroStatData;
class InitHero;
class UIGameplayController;

class MetaShopper {
public:
    // On the menu: true while it still has a purchase to make (the player waits to press play).
    bool ShopOnMenu(engine::InputDriver& input, UIGameplayController& ui);
    // In the collection scene: walks to the hero it came for; true while the collection is open.
    bool ShopInCollection(engine::InputDriver& input);
    // Looks for the collection and the hero roster again; called when the scenes have changed.
    void Look();

    // What a run's line reports: upgrade levels held, the hero selected.
    static int UpgradeLevels();
    static int SelectedHero();

private:
    const HeroStatData* NextCoinHero() const;
    bool Tap(engine::InputDriver& input, const char* buttonName);
    bool Ready();  // a short real-time pause between taps, as a person takes
    engine::Ref<CharactersManager> collection_;
    engine::Ref<InitHero> roster_;
    int targetHero_ = -1;
    double lastTap_ = -1;
};
