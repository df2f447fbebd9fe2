/*
 * SwapLook exchanges a visual root in the scene, and LookOfLevel finds the template name to give
 * it. The two fit together through the empty string: a missing level yields one, and SwapLook then
 * leaves the old look alone.
 */
#include "game/world/LookSwap.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "game/catalogue/GameData.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

engine::Transform* SwapLook(engine::Ref<engine::Transform>& visualGraphic, const std::string& look, std::string_view owner) {
    engine::Transform* old = visualGraphic.Get();
    if (!old || look.empty()) return nullptr;
    engine::SceneObject* made = engine::SceneFile::InstantiateTemplate(look, old->parent());
    if (!made) {
        ::Logs::LogError(fmt::format("[{}] no look template '{}'", owner, look));
        return nullptr;
    }
    // Both roots hang under the same parent, so copying the local pose puts the new look exactly
    // where the old one stood.
    made->transform().SetLocalPosition(old->localPosition());
    made->transform().SetLocalRotation(old->localRotation());
    made->transform().SetLocalScale(old->localScale());
    // Counting down keeps the indexes still to be visited valid even if a child leaves the list as
    // it is destroyed.
    for (int i = old->childCount() - 1; i >= 0; --i) engine::Destroy(&old->GetChild(i)->gameObject());
    engine::Destroy(&old->gameObject());
    // The caller's reference is updated too, so it does not keep pointing at the destroyed root.
    visualGraphic = &made->transform();
    return visualGraphic.Get();
}

std::string LookOfLevel(const std::string& id, uint32_t lv, uint32_t option, std::string_view missingLevel) {
    // The level is looked up without the catalogue's own line, so that the caller says it once.
    auto* data = GameData::Instance();
    const ObjectInfo* info = data ? data->GetObject(id) : nullptr;
    const LevelInfo* level = info ? info->GetLevel(lv) : nullptr;
    if (!level) {
        // The text is parsed at run time, so it must be a valid fmt format that uses no argument
        // but the id.
        if (!missingLevel.empty()) ::Logs::LogError(fmt::format(fmt::runtime(missingLevel), id));
        return {};
    }
    // Options count from 1 and visuals from 0: option 3 reads index 2.
    return level->GetVisual3D(static_cast<size_t>(option) - 1);
}

}  // namespace Halvane::Brumalo
