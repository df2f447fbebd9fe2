#pragma once
// A button standing in the inn: a touch released over it raises onClick while it is interactable.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"

namespace Tesk {

class Button3D : public engine::Component {
public:
    engine::Ref<engine::ui::Label> contentText;     // its text in the world
    engine::Ref<engine::SceneObject> disableMask;   // shown while it cannot be pressed
    bool interactable = true;
    engine::ui::UiEvent<> onClick;

    void SetContentText(const std::string& text);
    void SetState(bool interact);
    void OnTouchReleased();   // the front end's world picking reports a touch released over it

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Tesk
