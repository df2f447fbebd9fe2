/*
 * Keeps the state of a medium-rectangle ad between request, load, show and destroy. Show with a
 * geometry converts pixels to points, stores them and goes on to the plain Show, which marks an
 * available ad visible or, with auto-request off, asks for one. A load marks the ad visible by
 * itself, unless a Destroy came while the request was pending.
 */
#include "ads/MRecSlot.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "engine/Platform.h"
#include "services/SimulatedAdNetwork.h"

namespace Tesk::Api::Ads {

MRecSlot::MRecSlot(std::string s, std::string id, bool log, services::SimulatedAdNetwork& net)
    : AdSlot(std::move(s), AdSlotFormat::MRec, std::move(id), log, net) {}

void MRecSlot::Show(const std::string& where) {
    SetPlacement(where);
    // A new Show cancels a Destroy that is still waiting for the load.
    destroying = false;
    if (!isShowing && IsAvailable()) {
        Log("Show Start.");
        isShowing = true;
    } else if (!IsLoaded() && !AutoRequest()) {
        Request();
    }
}

void MRecSlot::Show(const std::string& where, engine::Vector2 centerPx, std::optional<engine::Vector2> sizePx) {
    const float dpi = engine::Platform::ScreenDpi();
    adWidth = StandardWidth;
    adHeight = StandardHeight;
    if (sizePx) {
        const int w = static_cast<int>(sizePx->x * 160 / dpi), h = static_cast<int>(sizePx->y * 160 / dpi);
        if (w < 0 || h < 0) LogError(fmt::format("invalid size ({0},{1})px: the standard medium rectangle instead", sizePx->x, sizePx->y));
        adWidth = w < 0 ? StandardWidth : w;
        adHeight = h < 0 ? StandardHeight : h;
    }
    // Turns the centre into the top-left corner: at 320 dpi, x = 540 px is 270 points, and 270 -
    // 300 / 2 gives 120.
    adPosition = {std::abs(static_cast<float>(static_cast<int>(centerPx.x * 160 / dpi) - adWidth / 2)),
                  std::abs(static_cast<float>(static_cast<int>(centerPx.y * 160 / dpi) - adHeight / 2))};
    Show(where);
}

void MRecSlot::DoRequest() {
    network.Discard(adSlotId);
    loaded = false;
    destroying = false;
    Log(fmt::format("Request Start at ({0}, {1}), size=({2},{3}).", adPosition.x, adPosition.y, adWidth, adHeight));
    AdSlot::DoRequest();
}

void MRecSlot::OnAdLoaded() {
    loaded = true;
    AdSlot::OnAdLoaded();
    isShowing = true;
    // loaded is already true here, so Destroy takes its first branch and discards the ad;
    // onAdDisplayed does not run.
    if (destroying) {
        Destroy();
        return;
    }
    Log(fmt::format("Prepare Show MRec at ({0}, {1})dp, size=({2},{3})dp.", adPosition.x, adPosition.y, adWidth, adHeight));
    if (onAdDisplayed) onAdDisplayed();
}

void MRecSlot::Hide() { isShowing = false; }

void MRecSlot::Destroy() {
    if (loaded) {
        Log("Destroyed.");
        loaded = false;
        isShowing = false;
        isRequesting = false;
        network.Discard(adSlotId);
    } else if (isRequesting) {
        destroying = true;
    }
}

}  // namespace Tesk::Api::Ads
