/*
 * Turns the "type" text of a JSON asset into a new sink object that the caller owns. The file's
 * full path is worked out first so that both errors can name it.
 */
#include "analytics/CustomService.h"

#include <fmt/format.h>

#include "analytics/CorvaneCustomTrackingEvent.h"
#include "engine/Resources.h"

namespace Tesk::Api::Analytics {

std::unique_ptr<CustomService> CustomService::Load(std::string_view path) {
    const std::string file = engine::Resources::PathOf(path).string();
    auto json = engine::Resources::LoadJson(path);
    if (!json) throw engine::ResourceError(fmt::format("{}: no such custom tracking service", file));
    // A root that is no object, or a type that is absent or not text, becomes "" and ends in the
    // last throw.
    const auto type = json->is_object() && json->contains("type") && (*json)["type"].is_string() ? (*json)["type"].get<std::string>() : "";
    if (type == "CorvaneCustomTrackingEvent") return std::make_unique<CorvaneCustomTrackingEvent>();
    if (type == "CustomService") return std::make_unique<CustomService>();
    throw engine::ResourceError(fmt::format("{}: field \"type\": expected \"CorvaneCustomTrackingEvent\" or \"CustomService\"", file));
}

}  // namespace Tesk::Api::Analytics
