/*
 * Reads the settings object and follows its two optional resource paths, filling the catalogue and
 * the custom service. Unknown keys are refused before either path is followed, so such an error
 * leaves both members as they were.
 */
#include "analytics/TrackingSettings.h"

#include <fmt/format.h>

#include "engine/Resources.h"

namespace {

// An absent field and an empty text both give "", while JSON null is refused because it is not a
// string. The contains test must come first, since operator[] on a const object requires the key
// to exist.
std::string Reference(const nlohmann::ordered_json& json, const char* field, const std::string& file) {
    if (!json.contains(field)) return "";
    if (!json[field].is_string()) throw engine::ResourceError(fmt::format("{}: field \"{}\": expected a resource path or \"\"", file, field));
    return json[field].get<std::string>();
}

}  // namespace

void TrackingSettings::Load(const nlohmann::ordered_json& json, const std::string& file) {
    if (!json.is_object()) throw engine::ResourceError(fmt::format("{}: expected an object", file));
    for (const auto& [key, value] : json.items())
        if (key != "eventName" && key != "customService")
            throw engine::ResourceError(fmt::format("{}: \"{}\" is no field of TrackingSettings", file, key));
    if (auto path = Reference(json, "eventName", file); !path.empty()) {
        auto events = engine::Resources::LoadJson(path);
        if (!events) throw engine::ResourceError(fmt::format("{}: field \"eventName\": {} does not exist", file, engine::Resources::PathOf(path).string()));
        // The catalogue is created with its defaults and then loaded over them.
        eventName = std::make_unique<TrackingEvent>();
        eventName->Load(*events, engine::Resources::PathOf(path).string());
    }
    if (auto path = Reference(json, "customService", file); !path.empty())
        customService = Tesk::Api::Analytics::CustomService::Load(path);
}
