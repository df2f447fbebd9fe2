#include "game/world/LookSwap.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

engine::Transform* SwapLook(engine::Transform& old, const std::string& look, std::string_view owner) {
    engine::SceneObject* made = engine::SceneFile::InstantiateTemplate(look, old.parent());
    if (!made) {
        ::Logs::LogError(fmt::format("[{}] no look template '{}'", owner, look));
        return nullptr;
    }
    made->transform().localPosition = old.localPosition;
    made->transform().localRotation = old.localRotation;
    made->transform().localScale = old.localScale;
    for (int i = old.childCount() - 1; i >= 0; --i) engine::Destroy(&old.GetChild(i)->gameObject());
    engine::Destroy(&old.gameObject());
    return &made->transform();
}

}  // namespace Halvane::Brumalo
