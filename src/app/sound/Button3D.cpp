/*
 * Ties a world button's text, mask and pressable flag together: SetState stores the flag and shows
 * the mask when it is off, and a released touch reaches the click listeners only while the flag is
 * on.
 */
#include "app/sound/Button3D.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(Button3D);

void Button3D::SetContentText(const std::string& text) {
    if (contentText) contentText->SetText(text);
}

void Button3D::SetState(bool interact) {
    interactable = interact;
    if (disableMask) disableMask->SetActive(!interact);
}

void Button3D::OnTouchReleased() {
    if (interactable) onClick.Invoke();
}

void Button3D::Bind(engine::FieldBinder& b) {
    b.Field("contentText", contentText);
    b.Field("disableMask", disableMask);
    b.Field("interactable", interactable);
}

}  // namespace Tesk
