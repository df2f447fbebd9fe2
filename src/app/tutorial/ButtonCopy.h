#pragma once
// A stand-in copy of a screen button for the tutorial overlays, which lift a button above their
// dark layer: the engine cannot clone an object, so the copy is made by hand. It has the target's
// size and picture (its Image, and the Images and Labels of its direct children) and sits over the
// target's place on screen under `parent`; a click on it is a click on the target.
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Tesk {

engine::ui::Button* CopyButton(engine::ui::Button& target, engine::ui::RectTransform& parent);

}  // namespace Tesk
