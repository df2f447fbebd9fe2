#pragma once
// Taps as a player makes them, through the UI's pointer routing: at screen pixels (origin
// bottom-left, y up), or on the middle of an object's box as it is laid out now, the object named
// by its path in the active or the persistent scene ("UI/SafeArea/Ingame/Settings"). Each returns
// whether the UI took the tap (a tap no widget takes would have gone to the joystick).
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace screentaps {

inline bool TapAt(engine::Vector2 point, int pointerId = 0) {
    auto& ui = engine::ui::UiSystem::Instance();
    const bool taken = ui.PointerDown(pointerId, point);
    ui.PointerUp(pointerId, point);
    return taken;
}

inline engine::SceneObject* FindObject(const std::string& path) {
    auto& world = engine::Engine::Instance();
    if (auto* o = world.ActiveScene().Find(path)) return o;
    return world.PersistentScene().Find(path);
}

// The middle of the object's box on screen; fails the test when it is missing or hidden.
inline bool MiddleOf(const std::string& path, engine::Vector2& middle) {
    auto* o = FindObject(path);
    if (!o) {
        ADD_FAILURE() << "nothing to tap at " << path;
        return false;
    }
    if (!o->activeInHierarchy()) {
        ADD_FAILURE() << path << " is hidden, so no player can tap it";
        return false;
    }
    engine::ui::UiSystem::Instance().Layout();
    const auto r = engine::ui::RectTransform::Of(*o).ScreenRect();
    middle = {r.x + r.width / 2, r.y + r.height / 2};
    return true;
}

inline bool Tap(const std::string& path, int pointerId = 0) {
    engine::Vector2 middle;
    return MiddleOf(path, middle) && TapAt(middle, pointerId);
}

}  // namespace screentaps
