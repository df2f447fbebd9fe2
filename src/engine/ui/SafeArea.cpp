/*
 * Turns the platform's safe rectangle into fractions of the screen size and writes them as anchors
 * on the object's RectTransform. UiSystem::Visit calls Apply on an enabled component right before
 * it places that rectangle, so changed fields take effect at the next layout pass.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Platform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(SafeArea);

namespace {
Vector2 ScreenSize() { return {static_cast<float>(Platform::ScreenWidth()), static_cast<float>(Platform::ScreenHeight())}; }
}  // namespace

Vector2 SafeArea::SafeAnchorMin() const {
    auto s = ScreenSize();
    auto r = Platform::SafeArea();
    // Avoids a division by zero while the screen has no size; with SafeAnchorMax's {1, 1} the box
    // then spans its whole parent.
    if (s.x <= 0 || s.y <= 0) return {0, 0};
    return {r.x / s.x, r.y / s.y};
}

Vector2 SafeArea::SafeAnchorMax() const {
    auto s = ScreenSize();
    auto r = Platform::SafeArea();
    if (s.x <= 0 || s.y <= 0) return {1, 1};
    return {(r.x + r.width) / s.x, (r.y + r.height) / s.y};
}

void SafeArea::Apply() {
    auto& rt = RectTransform::Of(gameObject());
    rt.anchorMin = SafeAnchorMin();
    rt.anchorMax = SafeAnchorMax();
    if (reachBottom) rt.anchorMin.y = 0;
    if (reachTop) rt.anchorMax.y = 1;
    rt.anchoredPosition = {0, 0};
    // The size adds to the anchored span: 800 units between the anchors and a reserve of 100 leave
    // 700.
    rt.sizeDelta = {0, -heightReserve};
}

void SafeArea::OnCreate() { RectTransform::Of(gameObject()); }

void SafeArea::Bind(FieldBinder& b) {
    b.Field("heightReserve", heightReserve);
    b.Field("reachBottom", reachBottom);
    b.Field("reachTop", reachTop);
}

}  // namespace engine::ui
