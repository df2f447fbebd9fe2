#pragma once
// Sakura awards, shown as a burst of icons that fly from the middle of the screen into the sakura
// display; each icon adds one point as it arrives (UserData::AddSakura(1)), so every point is its
// own write of "Sakura" with its own level check. Icon i of a burst pops up after 0.1 x i s and
// lands 1.0 s after that: the last point of an n-icon burst arrives 0.1 x (n - 1) + 1.0 s on.
//
// The icons are the children of `starPoolingObject`, reused by index (nothing is made at award
// time); a new award puts every icon back to its start pose first, even one still flying, whose
// tweens run on and still count their point.
//
// Mend: one burst shows at most `maxSakura` icons, and the points beyond it used to be lost. They
// now follow in further bursts, one after another, so an award of 25 with maxSakura 10 adds 25.
// An award with no icon to show it (no pool) is granted at once.
//
// Beyond the flight itself: the points still to land are saved (UserData::SakuraOnTheWay) with the
// award and taken down as each icon lands, so a game closed mid-flight loses none; the next start
// flies them in again.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class SakuraRewardManager : public engine::Component {
public:
    static constexpr float IconStagger = 0.1f;    // between two icons of a burst
    static constexpr float PopTime = 0.1f;        // scale up, and down at the end
    static constexpr float FlyDelay = 0.2f;       // after the pop, the flight starts
    static constexpr float FlyTime = 0.8f;
    static constexpr float TurnDelay = 0.5f;
    static constexpr float TurnTime = 0.5f;
    static constexpr float ShrinkDelay = 1.2f;

    engine::Ref<engine::SceneObject> starPoolingObject;    // its children are the icons
    uint32_t maxSakura = 10;                                // icons one burst may use
    std::vector<engine::Vector2> initPos;                   // each icon's start, by child index
    std::vector<float> initRot;                             // and its start turn (degrees)
    engine::Ref<engine::ui::RectTransform> destination;     // the sakura display the icons fly to

    void RewardSakura(const EventDefine::RewardSakura& e);
    uint32_t Queued() const { return queued; }              // points waiting for the next burst
    // Seconds from a burst of `icons` to the arrival of its last icon.
    static float BurstTime(uint32_t icons);

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;

private:
    void CaptureStartPoses();
    void Burst();                     // the queued points, up to a burst's worth
    void Fly(engine::ui::RectTransform& icon, uint32_t i);
    size_t IconCount() const;
    engine::ui::RectTransform& Icon(int i) const;

    uint32_t queued = 0;
    bool captured = false;
};

}  // namespace Halvane::Brumalo
