/*
 * Loads the per-level staff figures from JSON, each array being optional. FromResource turns a
 * missing file into an error and leaves the fields to FromJson.
 */
#include "game/catalogue/StaffData.h"

#include <fmt/format.h>

#include "engine/Resources.h"
#include "game/catalogue/CatalogueJson.h"

namespace Halvane::Brumalo {

StaffData StaffData::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
    CatalogueJson record(json, file, "StaffData");
    record.OnlyFields({"moveSpeed", "doTaskTime", "maxBringAmount"});
    StaffData data;
    // An array that is present replaces the zero-filled default whole, whatever its length;
    // checking it against the catalogue's levels is left to GameDataValidator::ValidateStaffData.
    if (record.Has("moveSpeed")) data.moveSpeed = record.Floats("moveSpeed");
    if (record.Has("doTaskTime")) data.doTaskTime = record.Floats("doTaskTime");
    if (record.Has("maxBringAmount")) data.maxBringAmount = record.Int32s("maxBringAmount");
    return data;
}

StaffData StaffData::FromResource(std::string_view path) {
    auto json = engine::Resources::LoadJson(path);
    auto file = engine::Resources::PathOf(path).string();
    if (!json) throw engine::ResourceError(fmt::format("{}: StaffData: missing resource {}", file, path));
    return FromJson(*json, file);
}

}  // namespace Halvane::Brumalo
