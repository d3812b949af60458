#pragma once
// Hero purchases without the collection on screen, by the same rules and prices as its
// buttons (for the autoplayer between runs). Notices are not shown.
#include <vector>

class HeroStatData;

namespace characters_shopping {

// Buys the lowest-numbered locked coin hero if the gold covers its price, and selects it
// for the next run. Returns its id, or -1 when nothing was bought.
int BuyAndSelectNextCoinHero(const std::vector<HeroStatData*>& heroes);
// Raises the selected hero one level if it is below the top and the gold covers the price.
bool UpgradeSelectedHero(const std::vector<HeroStatData*>& heroes);

}  // namespace characters_shopping
