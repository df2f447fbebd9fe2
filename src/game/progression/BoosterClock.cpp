/*
 * Runs a ride's remaining seconds down in a per-frame routine and draws them as the ring's fill.
 */
#include "game/progression/BoosterClock.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(BoosterClock);

void BoosterClock::AddTime(float t) {
    // Growing both keeps the ring in proportion: 60 s left of 120 plus another 120 gives 180 /
    // 240, a fill of 0.75.
    usingTime += t;
    remainTime += t;
}

void BoosterClock::StartCounting() {
    // Two routines at once would take each frame's time off twice.
    StopCounting();
    counting = StartRoutine(CountDown());
}

void BoosterClock::StopCounting() {
    if (counting) StopRoutine(counting);
    counting = {};
}

engine::Routine BoosterClock::CountDown() {
    while (true) {
        remainTime -= engine::Time::deltaTime();
        if (timeImage && usingTime > 0) timeImage->SetFillAmount(remainTime / usingTime);
        if (remainTime <= 0) {
            usingTime = 0;
            gameObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void BoosterClock::Bind(engine::FieldBinder& b) {
    b.Field("timeImage", timeImage);
    b.Field("usingTime", usingTime);
    b.Field("remainTime", remainTime);
}

}  // namespace Halvane::Brumalo
