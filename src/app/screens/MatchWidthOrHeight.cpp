/*
 * Sets the canvas's scaling from the safe rectangle's ratio, then compares that ratio each frame
 * and applies again only when it differs.
 */
#include "app/screens/MatchWidthOrHeight.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "tesk/Logs.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(MatchWidthOrHeight);

namespace {
float SafeRatio() {
    const auto safe = engine::Platform::SafeArea();
    return safe.height > 0 ? safe.width / safe.height : 0;
}
}  // namespace

void MatchWidthOrHeight::Apply() {
    auto* scaler = GetComponent<engine::ui::Canvas>();
    if (!scaler) return;
    appliedRatio = SafeRatio();
    // A 1080 by 1920 area gives 0.5625 and matches the width; 1536 by 2048 gives 0.75 and matches
    // the height.
    scaler->matchWidthOrHeight = appliedRatio >= WideFrom ? 1.0f : 0.0f;
    Logs::Log(fmt::format("{0} Apply MatchWidthOrHeight={1} safe area ratio={2}", name(), scaler->matchWidthOrHeight, appliedRatio));
}

void MatchWidthOrHeight::OnCreate() { Apply(); }

void MatchWidthOrHeight::OnUpdate() {
    // Without a Canvas the ratio stays -1, so nothing is tried again here.
    if (appliedRatio >= 0 && SafeRatio() != appliedRatio) Apply();
}

}  // namespace Tesk
