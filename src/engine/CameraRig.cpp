#include "engine/CameraRig.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraRig);

std::vector<CameraRig*> CameraRig::enabledRigs;

namespace {
uint64_t enableCounter = 0;
}

void CameraRig::Bind(FieldBinder& b) {
    b.Field("target", target);
    b.Field("offset", offset);
    b.Field("rotation", rotation);
    b.Field("priority", priority);
}

CameraRig* CameraRig::Active() {
    CameraRig* best = nullptr;
    for (CameraRig* rig : enabledRigs)
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->enabledOrder > best->enabledOrder))
            best = rig;
    return best;
}

void CameraRig::OnEnable() {
    enabledOrder = ++enableCounter;
    enabledRigs.push_back(this);
    Snap();
}

void CameraRig::OnDisable() { std::erase(enabledRigs, this); }

void CameraRig::OnLateUpdate() { Snap(); }

void CameraRig::Snap() {
    if (Transform* t = target.Get()) transform().SetPosition(t->position() + offset);
    transform().SetRotation(Quaternion::Euler(rotation));
}

}  // namespace engine
