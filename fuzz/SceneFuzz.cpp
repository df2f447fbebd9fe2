// The scene loader: any text is either refused with one ResourceError naming the file (the scene's
// or a template's), leaving nothing behind, or builds a scene whose objects then run their
// creation hooks. Templates come from the shipped data folder, so inputs can place them.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/JsonText.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FreshWorld();
    nlohmann::ordered_json doc;
    try {
        doc = engine::JsonText::Parse(fuzz::Text(data, size));
    } catch (const engine::JsonTextError&) {
        return 0;
    }
    auto& scene = engine::Engine::Instance().ActiveScene();
    try {
        engine::SceneFile::Build(scene, doc, "Fuzz.json");
    } catch (const engine::ResourceError& error) {
        std::string what = error.what();
        fuzz::Require(what.find('\n') == std::string::npos, "a load error is one line");
        fuzz::Require(scene.Roots().empty(), "a refused scene leaves nothing behind");
    }
    return 0;
}
