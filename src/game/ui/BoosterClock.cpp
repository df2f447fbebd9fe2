/*
 * Runs a ride's count-down once per frame, draining the ring and hiding the object at the end.
 */
#include "game/ui/BoosterClock.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(BoosterClock);

void BoosterClock::Bind(engine::FieldBinder& b) { b.Field("timeImage", timeImage); }

void BoosterClock::AddTime(float seconds) {
    usingTime += seconds;
    remainTime += seconds;
}

void BoosterClock::StartCounting() {
    // Two count-downs at once would each subtract the frame time and drain the clock twice as
    // fast.
    StopCounting();
    counting = StartRoutine(CountDown());
}

void BoosterClock::StopCounting() {
    if (IsRoutineRunning(counting)) StopRoutine(counting);
}

engine::Routine BoosterClock::CountDown() {
    for (;;) {
        co_await engine::NextFrame();
        remainTime -= engine::Time::deltaTime();
        // With 4 of 10 seconds left, adding 10 gives 14 / 20, so the ring refills to 0.7.
        if (timeImage && usingTime > 0) timeImage->SetFillAmount(remainTime / usingTime);
        if (remainTime <= 0) break;
    }
    usingTime = 0;
    gameObject().SetActive(false);
}

}  // namespace Halvane::Brumalo
