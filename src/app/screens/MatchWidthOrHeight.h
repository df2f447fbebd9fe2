#pragma once
// Picks how the canvas on its object scales with the screen: to the reference height (1) when the
// safe rectangle's width / height is 0.625 or more, else to the reference width (0). Chosen when
// created, and again when the safe rectangle's shape changes (a desktop window resized).
#include "engine/Component.h"

namespace Tesk {

class MatchWidthOrHeight : public engine::Component {
public:
    static constexpr float WideFrom = 0.625f;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Apply();
    float appliedRatio = -1;
};

}  // namespace Tesk
