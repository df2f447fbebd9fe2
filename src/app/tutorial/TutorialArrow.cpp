/*
 * Places and animates an arrow that the caller owns, and stops it again.
 */
#include "app/tutorial/TutorialArrow.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace Tesk {

void ShowTutorialArrow(engine::ui::RectTransform& arrow, engine::Vector2 over, float above, float bob) {
    auto& object = arrow.gameObject();
    object.SetActive(true);
    object.transform().SetSiblingIndex(object.transform().parent() ? object.transform().parent()->childCount() - 1 : 0);
    // An earlier bob would go on writing y over the new position.
    engine::Tween::Kill(&arrow);
    arrow.anchoredPosition = {over.x, over.y + above};
    auto* a = &arrow;
    // With over.y 100, above 50 and bob 20, y swings between 150 and 170.
    engine::Tween::Float([a] { return a->anchoredPosition.y; }, [a](float y) { a->anchoredPosition.y = y; },
                         over.y + above + bob, 0.5f)
        .SetTarget(a)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetRealtime();
}

void HideTutorialArrow(engine::ui::RectTransform& arrow) {
    // The bob never ends by itself.
    engine::Tween::Kill(&arrow);
    arrow.gameObject().SetActive(false);
}

}  // namespace Tesk
