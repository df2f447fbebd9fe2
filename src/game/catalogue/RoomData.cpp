/*
 * Loads the base money rates of a bedroom kind from JSON and scales them by room level.
 * FromResource only finds the file and passes it to FromJson, so both routes read the fields
 * alike.
 */
#include "game/catalogue/RoomData.h"

#include <fmt/format.h>

#include "engine/Resources.h"
#include "game/catalogue/CatalogueJson.h"

namespace Halvane::Brumalo {

uint64_t RoomData::AtLevel(uint32_t base, uint32_t level) {
    if (level == 0) return 0;
    // Base 50 at level 3 gives 50 × 5 = 250. Both factors are widened first, so the product is not
    // cut to 32 bits; level 0 must return earlier, as 0 - 1 would wrap.
    return static_cast<uint64_t>(base) * (2 * static_cast<uint64_t>(level) - 1);
}

RoomData RoomData::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
    CatalogueJson record(json, file, "RoomData");
    record.OnlyFields({"checkin", "tip", "orderFee"});
    RoomData data;
    data.checkin = record.UInt32("checkin");
    data.tip = record.UInt32("tip");
    data.orderFee = record.UInt32("orderFee");
    return data;
}

RoomData RoomData::FromResource(std::string_view path) {
    auto json = engine::Resources::LoadJson(path);
    auto file = engine::Resources::PathOf(path).string();
    if (!json) throw engine::ResourceError(fmt::format("{}: RoomData: missing resource {}", file, path));
    return FromJson(*json, file);
}

}  // namespace Halvane::Brumalo
