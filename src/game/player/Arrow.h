#pragma once
// The bobbing pointer that shows the player where to go: down to `bottom`, up to `top`, for ever.
#include "engine/Component.h"
#include "engine/Ease.h"

namespace Halvane::Brumalo {

class Arrow : public engine::Component {
public:
    float bottom = 0;            // local heights
    float top = 0.5f;
    engine::Ease botEase = engine::Ease::InOutSine;
    engine::Ease topEase = engine::Ease::InOutSine;
    float toBotDuration = 0.5f;  // seconds
    float toTopDuration = 0.5f;

    void Bind(engine::FieldBinder& binder) override;
    void OnEnable() override;

private:
    void ToBottom();
    void ToTop();
};

}  // namespace Halvane::Brumalo
