// daily_gifts.json: the seven days' gifts and the bonus paid with day 7, in that order.
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "game/content/content_fields.h"

namespace {

bool ResourcesTypeFromName(const std::string& name, ResourcesType& out) {
    if (name == "GOLD") {
        out = ResourcesType::GOLD;
        return true;
    }
    if (name == "VIDEO_TICKET") {
        out = ResourcesType::VIDEO_TICKET;
        return true;
    }
    return false;
}

}  // namespace

bool LoadDailyGifts(const std::string& dir, std::vector<ResourcesItem>& out) {
    FieldErrors errors(kDailyGiftsFile);
    Json doc;
    if (!OpenRoot(dir, errors, doc, {"dailyGifts"})) return false;
    const Field root = RootField(doc, errors);
    const Field gifts = root["dailyGifts"];
    if (!gifts.IsArray()) return false;
    // Meaning goes by position, so a wrong count ends the load here, before out is touched.
    if (!gifts.Check(gifts.size() == 8, "needs exactly 8 entries (days 1 to 7, then the day-7 bonus), got " +
                                            std::to_string(gifts.size())))
        return false;
    // Sized up front so that a bad entry keeps its place and the days after it don't shift.
    out.assign(gifts.size(), ResourcesItem{});
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const Field g = gifts.At(i);
        if (!g.IsObject()) continue;
        g.OnlyKeys({"resourcesType", "amount"});
        ReadEnum(g["resourcesType"], ResourcesTypeFromName, "GOLD, VIDEO_TICKET", out[i].resourcesType);
        int amount = 0;
        // Read into a local and stored only when above 0 and within the limit; a refused amount
        // such as 0 leaves the entry's default.
        if (g["amount"].Read(amount) && g["amount"].Check(amount > 0, "must be above 0") &&
            CheckAtMost(g["amount"], amount, kMaxAuthoredAmount))
            out[i].amount = amount;
    }
    // Bad entries don't end the loop, so several can be reported in one go; on false, out may be
    // partly filled and shouldn't be used.
    return errors.ok();
}
