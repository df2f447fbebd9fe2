/*
 * Keeps a per-engine list of enabled rigs and picks the one that drives the view from it. OnEnable
 * and OnDisable maintain the list, and each late update poses the rig again.
 */
#include "engine/CameraRig.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraRig);

namespace {
// The engine's enabled rigs, in the order they were enabled.
struct EnabledRigs {
    std::vector<CameraRig*> rigs;
    uint64_t counter = 0;
};
EnabledRigs& Enabled() { return Engine::Instance().slots().Get<EnabledRigs>(); }
}  // namespace

void CameraRig::Bind(FieldBinder& b) {
    b.Field("target", target);
    b.Field("offset", offset);
    b.Field("rotation", rotation);
    b.Field("priority", priority);
}

// Scans the whole list on each call. With priorities 0, 5 and 5, the rig of priority 5 with the
// larger enabledOrder wins.
CameraRig* CameraRig::Active() {
    CameraRig* best = nullptr;
    for (CameraRig* rig : Enabled().rigs)
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->enabledOrder > best->enabledOrder))
            best = rig;
    return best;
}

void CameraRig::OnEnable() {
    auto& enabled = Enabled();
    // Enabling a rig again gives it a new, higher number, so it moves ahead of its equals.
    enabledOrder = ++enabled.counter;
    enabled.rigs.push_back(this);
    Snap();
}

void CameraRig::OnDisable() { std::erase(Enabled().rigs, this); }

void CameraRig::OnLateUpdate() { Snap(); }

void CameraRig::Snap() {
    // Without a target only the position is left alone; the rotation is still applied.
    if (Transform* t = target.Get()) transform().SetPosition(t->position() + offset);
    transform().SetRotation(Quaternion::Euler(rotation));
}

}  // namespace engine
