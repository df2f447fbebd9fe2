/*
 * Gives a header item access to its button and reports clicks on its plus button to tracking.
 */
#include "game/ui/ButtonUI.h"

#include "analytics/Tracking.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(ButtonUI);

// Can return null when the object has no ButtonEffect; the search is then repeated on the next
// call.
Tesk::ButtonEffect* ButtonUI::Button() {
    if (!button) button = GetComponent<Tesk::ButtonEffect>();
    return button.Get();
}

void ButtonUI::OnPlusButtonClick() {
    if (auto* tracking = Tracking::Instance()) tracking->LogButtonClick(name() + PlusSuffix, ScreenName);
}

void ButtonUI::Bind(engine::FieldBinder& b) {
    ItemUI::Bind(b);
    b.Field("button", button);
}

}  // namespace Halvane::Brumalo::UI
