/*
 * Pays out sakura awards through flying icons, one point per landing. An award is added to the
 * saved on-the-way count and to queued; Burst takes as many queued points as there are icons, and
 * Fly animates each and books its point on arrival. The saved count covers points waiting and in
 * flight, while queued covers only those without an icon yet. With no usable icons the points are
 * added directly.
 */
#include "game/progression/SakuraRewardManager.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/FieldBinder.h"
#include "engine/Tween.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SakuraRewardManager);

using engine::Tween;
using engine::Vector2;

void SakuraRewardManager::Bind(engine::FieldBinder& b) {
    b.Field("starPoolingObject", starPoolingObject);
    b.Field("maxSakura", maxSakura);
    b.Field("destination", destination);
}

// Listening from creation: a point bought in the first frame awards before anything runs.
void SakuraRewardManager::OnCreate() { Tesk::EventDispatcherExtension::AddListener(this, &SakuraRewardManager::RewardSakura); }

void SakuraRewardManager::OnStart() {
    CaptureStartPoses();
    // What an earlier game awarded and did not see land.
    const uint32_t pending = Tesk::UserData::SakuraOnTheWay();
    if (pending == 0) return;
    // No icon will land to take the saved count down, so it is cleared here and the points are
    // added in one go.
    if (IconCount() == 0) {
        Tesk::UserData::SetSakuraOnTheWay(0);
        Tesk::UserData::AddSakura(pending);
        return;
    }
    // These points are already in the saved count, so only queued is raised.
    queued += pending;
    if (!IsInvoking("Burst")) Burst();
}

// Runs once, before the first flight moves an icon; a later capture would record positions in
// mid-air. RewardSakura calls it too, because an award can arrive before OnStart.
void SakuraRewardManager::CaptureStartPoses() {
    if (captured) return;
    captured = true;
    initPos.assign(maxSakura, Vector2{});
    initRot.assign(maxSakura, 0);
    if (!starPoolingObject) return;
    auto& pool = starPoolingObject->transform();
    for (int i = 0; i < pool.childCount() && i < static_cast<int>(maxSakura); ++i) {
        auto& icon = Icon(i);
        initPos[i] = icon.anchoredPosition;
        initRot[i] = icon.rotation;
    }
}

engine::ui::RectTransform& SakuraRewardManager::Icon(int i) const {
    return engine::ui::RectTransform::Of(starPoolingObject->transform().GetChild(i)->gameObject());
}

// Zero also when the destination is missing, since there is nowhere to fly. The cap at maxSakura
// keeps icon indices inside initPos and initRot.
size_t SakuraRewardManager::IconCount() const {
    if (!starPoolingObject || !destination) return 0;
    return std::min<size_t>(static_cast<size_t>(starPoolingObject->transform().childCount()), maxSakura);
}

// For 10 icons: 0.1 x 9 + 0.2 + 0.8 = 1.9 s. Zero is handled apart because icons - 1 would wrap
// around.
float SakuraRewardManager::BurstTime(uint32_t icons) {
    return icons == 0 ? 0 : IconStagger * static_cast<float>(icons - 1) + FlyDelay + FlyTime;
}

void SakuraRewardManager::RewardSakura(const EventDefine::RewardSakura& e) {
    if (e.sakura == 0) return;
    CaptureStartPoses();
    if (IconCount() == 0) {
        Tesk::UserData::AddSakura(e.sakura);
        return;
    }
    Tesk::UserData::SetSakuraOnTheWay(Tesk::UserData::SakuraOnTheWay() + e.sakura);
    // Points of an award that is still waiting for its burst simply join it.
    const bool waiting = IsInvoking("Burst");
    queued += e.sakura;
    // With a burst already scheduled, starting one now would pull the icons still flying back to
    // their start.
    if (!waiting) Burst();
}

// An award of 12 with 10 icons flies 10 and leaves queued at 2; after 1.9 s the next call flies
// those 2 and schedules nothing more.
void SakuraRewardManager::Burst() {
    const auto count = static_cast<uint32_t>(std::min<size_t>(queued, IconCount()));
    queued -= count;
    for (size_t i = 0; i < IconCount(); ++i) {
        auto& icon = Icon(static_cast<int>(i));
        icon.anchoredPosition = initPos[i];
        icon.rotation = initRot[i];
    }
    for (uint32_t i = 0; i < count; ++i) Fly(Icon(static_cast<int>(i)), i);
    // The rest follows once this burst's last icon has landed.
    if (queued > 0) Invoke("Burst", BurstTime(count), [this] { Burst(); });
}

// Four tweens share the icon's delay d. For icon 3, d is 0.3: it pops at 0.3 s, flies from 0.5 s
// to 1.3 s, and shrinks from 1.5 s.
void SakuraRewardManager::Fly(engine::ui::RectTransform& icon, uint32_t i) {
    const float d = IconStagger * static_cast<float>(i);
    auto* rect = &icon;
    icon.gameObject().SetActive(true);
    icon.scale = {0, 0};
    Tween::To([rect] { return rect->scale; }, [rect](Vector2 s) { rect->scale = s; }, {1, 1}, PopTime)
        .SetTarget(rect).SetDelay(d).SetEase(engine::Ease::OutBack);
    Tween::To([rect] { return rect->anchoredPosition; }, [rect](Vector2 p) { rect->anchoredPosition = p; },
              destination->anchoredPosition, FlyTime)
        .SetTarget(rect).SetDelay(d + FlyDelay).SetEase(engine::Ease::InBack)
        .OnComplete([] {
            // The saved count is unsigned, so the check stops it wrapping below zero. The callback
            // captures nothing and so does not need this manager to be alive.
            if (const uint32_t left = Tesk::UserData::SakuraOnTheWay(); left > 0) Tesk::UserData::SetSakuraOnTheWay(left - 1);
            Tesk::UserData::AddSakura(1);
        });
    // 0.5 s delay plus 0.5 s turn ends at 1.0 s after d, the moment of landing, so the icon
    // arrives upright.
    Tween::Float([rect] { return rect->rotation; }, [rect](float r) { rect->rotation = r; }, 0, TurnTime)
        .SetTarget(rect).SetDelay(d + TurnDelay);
    Tween::To([rect] { return rect->scale; }, [rect](Vector2 s) { rect->scale = s; }, {0, 0}, PopTime)
        .SetTarget(rect).SetDelay(d + ShrinkDelay).SetEase(engine::Ease::OutBack);
}

}  // namespace Halvane::Brumalo
