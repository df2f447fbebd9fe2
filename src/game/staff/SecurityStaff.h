#pragma once
// The car park's guard, once hired: the car park hands it a car whenever a parking slot is free
// (CallCarEnterParking), the car drives up the guard's lane, and the guard lets the first car in
// every callTime seconds, the fee going onto the car park's pile and a new car called to the
// lane. It belongs to the car park above it.
#include <cstdint>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"

namespace Halvane::Brumalo {

class Car;
class Parking;

class SecurityStaff : public engine::Component {
public:
    static constexpr const char* ReceiveState = "Receive";

    Tesk::ObjectData Info;                                     // lv 0 until hired
    std::vector<engine::Ref<Car>> cars;                        // its lane, first first
    engine::Ref<engine::Animator> animator;                    // the object's own when unset
    engine::Ref<engine::ui::Image> countDown;                  // its ring, 0..1
    float callTime = 2;                                        // seconds per car
    std::vector<engine::Ref<engine::Transform>> waitingPoss;   // its lane's places, first first
    float takeTime = 0;                                        // seconds into the current car
    engine::Ref<Parking> parking;                              // the car park above it, found when unset

    void CallCarEnterParking(Car* car);   // once per car: it joins the lane's end
    void ReArrangeQueue();                // car i drives to place i
    void Unlock();                        // hired: catalogue level 1, Info.lv = 1
    void SaveUnlock();                    // saved as owned
    size_t WaitingCars() const;           // the live cars of its lane

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine LetCarsIn();
    void SetCountdown(float fill);
};

}  // namespace Halvane::Brumalo
