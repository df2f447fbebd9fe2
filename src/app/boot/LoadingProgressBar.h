#pragma once
// A loading bar: a fill image whose fill amount is the progress, an optional handle riding on the
// fill's end, the "Loading..." text under it and the background image on the bar's own object.
// Setting a progress shows a hidden bar first; hiding it empties the fill. Fades run on real
// time, as the transition mask's do.
#include "app/boot/LoadingText.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tesk {

class LoadingProgressBar : public engine::Component {
public:
    engine::Ref<LoadingText> loadingText;
    engine::Ref<engine::ui::Image> progressFill;
    engine::Ref<engine::ui::Image> handlerIcon;        // optional
    engine::Ref<engine::ui::RectTransform> handerTf;   // the handle's rectangle, found from handlerIcon
    engine::Ref<engine::ui::Image> bg;                 // on the bar's own object, found on first use

    void SetProgress(float progress, bool showText);
    void DoFill(float progress, float duration);
    void Show(bool showText, bool fadeIn);
    void Hide();
    void FadeIn(float duration);
    void FadeOut(float duration);
    void HideHandler();
    float CurrentProgress() const;

    void Bind(engine::FieldBinder& binder) override;

private:
    void FadeAll(float to, float duration);
    void PlaceHandle();
    engine::ui::Image* Background();
};

}  // namespace Tesk
