#pragma once
// Gives a button its press animation, click sound and selection tick; tab buttons also slide
// between a selected and an unselected look.
#include <functional>

#include "app/screens/UIComponent.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Tesk {

class ButtonEffect : public UIComponent {
public:
    bool playSound = true;
    bool scaleEffect = true;
    bool isAttention = false;
    float selectAnimTime = 0.1f;
    engine::Ref<engine::ui::RectTransform> selecting;
    engine::Ref<engine::ui::RectTransform> unselect;
    bool originPosCached = false;
    engine::Vector2 originPosSelecting;
    engine::Vector2 originPosUnSelect;
    engine::Ref<engine::ui::Button> btn;

    engine::ui::Button* Button() const { return btn.Get(); }
    int AddListener(std::function<void()> action, bool clearAll = false);   // returns the listener id
    void RemoveListener(int id);
    void SetInteractable(bool value);
    void SetSelecting(bool isSelecting, bool withScaleEffect);

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

    void OnPress();
    void OnRelease();
    void OnClick();

private:
    bool Live() const { return btn && btn->interactable; }
    void ScaleTo(float to, float duration, bool realtime);
};

}  // namespace Tesk
