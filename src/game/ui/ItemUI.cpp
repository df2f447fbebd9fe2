/*
 * Passes text, sprites and visibility on to the bound elements; the content setters do nothing
 * when their element is missing, so an item may be built with only some of them.
 */
#include "game/ui/ItemUI.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(ItemUI);

void ItemUI::SetText(const std::string& s, bool autoActive) {
    if (!text) return;
    text->SetText(s);
    text->gameObject().SetActive(autoActive);
}

void ItemUI::SetText(engine::ui::Label* label) {
    if (label) text = label;
}

void ItemUI::SetIcon(engine::ui::Image* image) {
    if (image) icon = image;
}

void ItemUI::SetIcon(const std::string& sprite, bool, bool autoActive) {
    if (!icon) return;
    icon->sprite = sprite;
    icon->gameObject().SetActive(autoActive);
}

void ItemUI::SetBackground(const std::string& sprite) {
    if (hasBackground && background) background->sprite = sprite;
}

void ItemUI::EnableBackGround(bool on) {
    if (hasBackground && background) background->SetEnabled(on);
}

// An unused background is made transparent rather than deactivated, so its object stays in place.
// Since the setters check hasBackground too, they leave it alone until that flag is set.
void ItemUI::OnStart() {
    if (background) background->SetAlpha(hasBackground ? 1.0f : 0.0f);
}

void ItemUI::Bind(engine::FieldBinder& b) {
    b.Field("background", background);
    b.Field("text", text);
    b.Field("icon", icon);
    b.Field("hasBackground", hasBackground);
}

}  // namespace Halvane::Brumalo::UI
