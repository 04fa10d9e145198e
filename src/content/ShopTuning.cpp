/*
 * Turns the shop's JSON settings into ShopTunables, refusing unknown keys first and then holding
 * each number to its range, so a price of 0 or 201 draws stops the load.
 */
#include "content/ShopTuning.h"

#include "engine/data/Document.h"

namespace snowbridge::content {

ShopTunables LoadShopTunables(const std::filesystem::path& assetsDir) {
    const engine::data::Document doc = engine::data::Document::Load(assetsDir / "progress" / "shop.json");
    const engine::data::Value& root = doc.root();
    root.RejectUnknown({"price", "draws", "drawGap", "noThanksDelay"});
    ShopTunables t;
    t.price = root.Member("price").AsInt(1, 1000000);
    t.draws = root.Member("draws").AsInt(1, 200);
    t.drawGap = root.Member("drawGap").AsFloat(0.f, 5.f);
    t.noThanksDelay = root.Member("noThanksDelay").AsFloat(0.f, 30.f);
    return t;
}

}  // namespace snowbridge::content
