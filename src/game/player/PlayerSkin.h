#pragma once
// Dresses the player figure as the progress store says: the look of the skin in use (its
// catalogue `model3D`, a template put in place of `look`) and the name on the name tag. Applied
// at the first run and whenever the skin shop announces a change (UI::PlayerLookChanged). A skin
// id the catalogue lacks keeps the current look.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo {

class PlayerSkin : public engine::Component {
public:
    engine::Ref<engine::Transform> look;        // the figure's look, replaced by the skin's
    engine::Ref<engine::ui::Label> nameTag;
    std::string wornSkin;                       // the skin id the look shows

    void Apply();
    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
