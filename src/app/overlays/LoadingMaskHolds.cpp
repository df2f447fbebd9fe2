/*
 * Keeps a list of named holders and mirrors it onto LoadingMask. Hold and Release change the list
 * and then call Apply, which shows the newest holder's text or hides the mask. To the mask the
 * whole list is its single plain owner, so a token taken with Acquire still keeps the cover up
 * after the last holder here leaves.
 */
#include "app/overlays/LoadingMaskHolds.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/overlays/LoadingMask.h"
#include "engine/Engine.h"

namespace Tesk {

namespace {
struct Holder {
    std::string owner;
    std::string content;
};
struct Holders {
    std::vector<Holder> list;   // oldest first
};
Holders& Current() { return engine::Engine::Instance().slots().Get<Holders>(); }

auto Find(std::vector<Holder>& list, std::string_view owner) {
    return std::find_if(list.begin(), list.end(), [owner](const Holder& h) { return h.owner == owner; });
}

// The mask as the holders want it: up with the newest one's text, or down.
void Apply() {
    auto* mask = LoadingMask::Instance();
    if (!mask) return;
    const auto& list = Current().list;
    if (list.empty()) mask->Hide();
    else mask->Show(list.back().content);
}
}  // namespace

void LoadingMaskHolds::Hold(std::string_view owner, std::string content) {
    auto& list = Current().list;
    // A repeated Hold keeps its place in the list: with "internet" then "consent" held, new text
    // for "internet" stays unseen until "consent" is released.
    if (auto it = Find(list, owner); it != list.end()) it->content = std::move(content);
    else list.push_back({std::string(owner), std::move(content)});
    Apply();
}

void LoadingMaskHolds::Release(std::string_view owner) {
    auto& list = Current().list;
    auto it = Find(list, owner);
    if (it == list.end()) return;
    list.erase(it);
    Apply();
}

bool LoadingMaskHolds::HeldBy(std::string_view owner) {
    auto& list = Current().list;
    return Find(list, owner) != list.end();
}

bool LoadingMaskHolds::Held() { return !Current().list.empty(); }

}  // namespace Tesk
