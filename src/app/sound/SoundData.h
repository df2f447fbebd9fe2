#pragma once
// The sound table, read from the resource SoundData/SoundData.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sound/SoundInfo.h"
#include "tesk/SingletonResourcesScriptable.h"

namespace Tesk {

class SoundData : public SingletonResourcesScriptable<SoundData> {
public:
    std::vector<SoundInfo> data;

    // The clip of the first row with this id; none for an unknown id.
    std::optional<std::string> GetSound(int32_t eventId) const;

    void Load(const nlohmann::ordered_json& json, const std::string& file);
    void Initialize() override {}
};

}  // namespace Tesk
