#pragma once
// The tutorial overlays' arrow: placed `above` units over a box's centre, drawn on top of its
// layer, bobbing by `bob` (up when positive) over 0.5 s and back, for ever, in real time.
#include "engine/ui/RectTransform.h"

namespace Tesk {

void ShowTutorialArrow(engine::ui::RectTransform& arrow, engine::Vector2 over, float above, float bob);
void HideTutorialArrow(engine::ui::RectTransform& arrow);

}  // namespace Tesk
