#pragma once
// A label with an icon and an optional background: the piece the header and sliders are built of.
#include <string>

#include "app/screens/UIComponent.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo::UI {

class ItemUI : public UIComponent {
public:
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Label> text;
    engine::Ref<engine::ui::Image> icon;
    bool hasBackground = false;

    engine::ui::Label* Text() const { return text.Get(); }
    engine::ui::Image* Icon() const { return icon.Get(); }

    // Sets the text; its object is shown exactly when autoActive. Nothing without a text.
    void SetText(const std::string& s, bool autoActive);
    void SetText(engine::ui::Label* label);   // replaces the text element when one is given
    void SetIcon(engine::ui::Image* image);   // replaces the icon element when one is given
    // Sets the picture; the icon's object is shown exactly when autoActive. Sprites carry no size
    // yet, so setNativeSize leaves the icon's size as it is.
    void SetIcon(const std::string& sprite, bool setNativeSize, bool autoActive);
    void SetBackground(const std::string& sprite);   // only with hasBackground and a background
    void EnableBackGround(bool on);                  // only with hasBackground and a background

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
