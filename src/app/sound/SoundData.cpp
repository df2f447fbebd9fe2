/*
 * Reads the sound table from JSON and finds clips by id with a linear search. Load checks each row
 * before adding it and throws at the first bad one, naming the file and the row.
 */
#include "app/sound/SoundData.h"

#include <fmt/format.h>

#include "engine/JsonNumber.h"
#include "engine/Resources.h"

namespace Tesk {

std::optional<std::string> SoundData::GetSound(int32_t eventId) const {
    for (auto& row : data)
        if (row.eventId == eventId) return row.clip;
    return std::nullopt;
}

void SoundData::Load(const nlohmann::ordered_json& json, const std::string& file) {
    auto rows = json.find("data");
    // find returns end() on a value that is not an object, so it can run before the type check;
    // rows is read only once both earlier tests have passed.
    if (!json.is_object() || rows == json.end() || !rows->is_array())
        throw engine::ResourceError(fmt::format("{}: field 'data': expected an array of sounds", file));
    // Cleared after the outer check, so a file without the array leaves the old rows in place.
    data.clear();
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        auto id = row.find("eventId");
        auto clip = row.find("clip");
        if (!row.is_object() || id == row.end() || !id->is_number_integer() || clip == row.end() || !clip->is_string())
            throw engine::ResourceError(
                fmt::format("{}: data[{}]: expected {{\"eventId\": number, \"clip\": text}}", file, i));
        std::string problem;
        // The integer test above also accepts values too wide for the id, such as 3000000000, so
        // the narrowing is checked here.
        auto eventId = engine::JsonNumber<int32_t>(*id, problem);
        if (!eventId) throw engine::ResourceError(fmt::format("{}: data[{}]: eventId: {}", file, i, problem));
        data.push_back({*eventId, clip->get<std::string>()});
    }
}

}  // namespace Tesk
