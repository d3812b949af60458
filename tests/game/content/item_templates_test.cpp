// Each pick-up's authored values have one default: an item made by hand, the record the
// loader starts from and the template built from that record all hold the same value.
#include "game/content/item_templates.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/object_api.h"
#include "engine/core/world.h"

namespace {

struct DefaultCase {
    const char* name;
    // The value on an item of the kind added by hand, with nothing authored.
    std::function<float()> handMade;
    std::function<float(const ItemsDef&)> inRecord;
    std::function<float(const ItemTemplates&)> onTemplate;
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

// One value of a kind: on a hand-made Item, in the kind's record and on its template.
template <class Item, class Record>
DefaultCase Value(const char* name, float Item::*onItem, Record ItemsDef::*record, float Record::*inRecord,
                  engine::Ref<Item> ItemTemplates::*made) {
    return {name, [onItem] { return engine::CreateTemplate("Hand-made")->AddComponent<Item>()->*onItem; },
            [record, inRecord](const ItemsDef& d) { return d.*record.*inRecord; },
            [made, onItem](const ItemTemplates& t) { return (t.*made).get()->*onItem; }};
}

class OneDefault : public ::testing::TestWithParam<DefaultCase> {
protected:
    engine::World world;
};

TEST_P(OneDefault, TheHandMadeItemTheRecordAndTheTemplateAgree) {
    const DefaultCase& c = GetParam();
    const ItemsDef record{};
    const ItemTemplates made = MakeItemTemplates(record);
    const float value = c.inRecord(record);
    EXPECT_FLOAT_EQ(c.handMade(), value);
    EXPECT_FLOAT_EQ(c.onTemplate(made), value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, OneDefault,
    ::testing::Values(
        Value<ItemGold, GoldDef>("AGoldPiecesAmount", &ItemGold::goldAmout, &ItemsDef::gold, &GoldDef::goldAmout,
                                 &ItemTemplates::gold),
        Value<ItemHeart, HeartDef>("AHeartsHealing", &ItemHeart::amountHP, &ItemsDef::heart, &HeartDef::amountHP,
                                   &ItemTemplates::heart),
        Value<ItemHeart, HeartDef>("AHeartsChanceStep", &ItemHeart::spawnChange, &ItemsDef::heart,
                                   &HeartDef::spawnChange, &ItemTemplates::heart),
        Value<ItemHeart, HeartDef>("AHeartsCheckDelay", &ItemHeart::delayCheckSpawn, &ItemsDef::heart,
                                   &HeartDef::delayCheckSpawn, &ItemTemplates::heart),
        Value<ItemChest, ChestDef>("AChestsCheckDelay", &ItemChest::delayCheckSpawn, &ItemsDef::chest,
                                   &ChestDef::delayCheckSpawn, &ItemTemplates::chest),
        Value<ItemChest, ChestDef>("AChestsLifeTime", &ItemChest::lifeTime, &ItemsDef::chest, &ChestDef::lifeTime,
                                   &ItemTemplates::chest),
        Value<ItemChest, ChestDef>("AChestsDropTime", &ItemChest::dropTime, &ItemsDef::chest, &ChestDef::dropTime,
                                   &ItemTemplates::chest)),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
