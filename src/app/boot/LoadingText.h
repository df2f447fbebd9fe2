#pragma once
// The animated "Loading..." line: while enabled it shows its messages in turn, the next one every
// half second of real time (so also while the game is frozen), going back to the first after the
// last; with none authored, "Loading", "Loading.", "Loading..", "Loading...".
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace Tesk {

class LoadingText : public engine::Component {
public:
    static constexpr float Interval = 0.5f;   // real seconds a message stays

    engine::Ref<engine::ui::Label> text;
    int idx = 0;
    std::vector<std::string> message;

    void Show();
    void Hide();
    void FadeIn(float duration, float toAlpha);
    void FadeOut(float duration);

    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    engine::Routine Animate();
    void ShowNext();
};

}  // namespace Tesk
