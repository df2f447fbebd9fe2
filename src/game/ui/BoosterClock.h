#pragma once
// The ride's clock on the in-game screen: a ring that empties as the transport booster's time runs
// out. Another ride adds its time to the total and to what is left, and the one count-down goes on;
// at the end the clock hides (what is left below 0 is absorbed by the next ride's time).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

namespace Halvane::Brumalo {

class BoosterClock : public engine::Component {
public:
    engine::Ref<engine::ui::Image> timeImage;   // filled by remainTime / usingTime
    float usingTime = 0;                        // seconds of the current ride, in all
    float remainTime = 0;                       // seconds left

    void AddTime(float seconds);
    void StartCounting();                       // replaces a count-down that runs
    void StopCounting();
    bool Counting() const { return IsRoutineRunning(counting); }

    void Bind(engine::FieldBinder& binder) override;

private:
    engine::Routine CountDown();
    engine::RoutineHandle counting;
};

}  // namespace Halvane::Brumalo
