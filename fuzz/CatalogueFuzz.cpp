// The catalogue loader: any text is either refused with one ResourceError naming file, entry and
// field (not valid JSON included), or loads a catalogue that has passed its validator.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/JsonText.h"
#include "engine/Resources.h"
#include "game/catalogue/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World(false);  // the look-ups log their misses through it
    nlohmann::ordered_json json;
    try {
        json = engine::JsonText::Parse(fuzz::Text(data, size));
    } catch (const engine::JsonTextError& error) {
        fuzz::Require(std::string(error.what()).find('\n') == std::string::npos, "a JSON error is one line");
        return 0;
    }
    try {
        auto catalogue = Halvane::Brumalo::GameData::FromJson(json, "GameData.json");
        for (const auto& info : catalogue->objectsData) catalogue->GetObject(info.id, 1);
    } catch (const engine::ResourceError& error) {
        std::string what = error.what();
        fuzz::Require(what.starts_with("GameData.json: "), "a catalogue error names the file");
        fuzz::Require(what.find('\n') == std::string::npos, "a catalogue error is one line");
    }
    return 0;
}
