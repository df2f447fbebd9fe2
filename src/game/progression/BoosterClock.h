#pragma once
// The transport booster's clock on the in-game screen: a ring that empties as the ride runs out.
// AddTime adds to both the ride's total and what is left; the count-down takes the frame time off
// what is left each frame and shows left ÷ total in the ring's fill; at 0 or less the ride is over
// (the total goes back to 0, the small negative rest stays for the next ride to absorb) and the
// clock hides. One count-down at a time: starting it again replaces the running one.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

namespace Halvane::Brumalo {

class BoosterClock : public engine::Component {
public:
    engine::Ref<engine::ui::Image> timeImage;   // filled by what is left of the ride
    float usingTime = 0;                        // seconds: the total of the current ride
    float remainTime = 0;                       // seconds left

    void AddTime(float t);
    void StartCounting();
    void StopCounting();
    bool Counting() const { return IsRoutineRunning(counting); }

    void Bind(engine::FieldBinder& binder) override;

private:
    engine::Routine CountDown();
    engine::RoutineHandle counting;
};

}  // namespace Halvane::Brumalo
