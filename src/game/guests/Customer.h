#pragma once
// A guest, for exactly one visit. The facilities decide when it may move on and call its
// operations; the guest walks, dresses, pays and frees what it used. Its visit, in order:
//
//   reception line   stands in line (isWaiting) while the desk moves it up with MoveTo
//   check-in         MoveToRoom: StayInRoom walks to the room's centre and changes into the
//                    yukata, or first calls for sake, is served and drinks; then walks to the bed
//   the bed          entering the bed's volume: Sleep, and MoveOutOfRoom 5 s later, which leaves
//                    the room dirty, drops the tip and asks for one more service (or home)
//   one service      GoToOnsen/GoToWC/GoToRestaurant: WaitInLine; then the facility calls
//                    MoveToOnsen (Bathe), MoveToToilet (UseToilet) or MoveToShokuJiSlot (HaveMeal)
//   home             GoHome: walks to HomePos, back in its own clothes past "Finish", and is
//                    removed 60 s later wherever it is
//
// Every wait checks once per frame whether the guest stands on its goal (Bot::Arrived). The
// guest owns its routines and delayed calls: they die with it, and CancelPending() stops them
// all at once (a guest evicted for the VIP). StopAllRoutines() alone leaves the delayed calls,
// as the bath does before sending a guest home.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Ease.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/GameEnums.h"
#include "game/guests/ShokuOrder.h"
#include "game/progression/ITourGuest.h"
#include "game/world/Bot.h"
#include "game/cash/Income.h"
#include "game/world/Interfaces.h"

namespace Halvane::Brumalo {

class CustomerManager;
class OnsenSlot;
class Room;
class ShokuTable;
class Toilet;

enum class ActionDoing : int32_t {
    Waiting = 0, GoingToChangeClothes = 1, GoingToBedroom = 2, GoingToOnsen = 3, GoingToToilet = 4,
    GoingToMeal = 5, CallingOrder = 6, UsingService = 7, GoingHome = 8,
};

enum class ClothesType : int32_t { Default = 0, Yukata = 1, Towel = 2 };

template <> struct EnumNames<ActionDoing> {
    static constexpr std::array<std::string_view, 9> names{
        "Waiting", "GoingToChangeClothes", "GoingToBedroom", "GoingToOnsen", "GoingToToilet",
        "GoingToMeal", "CallingOrder", "UsingService", "GoingHome"};
};
template <> struct EnumNames<ClothesType> {
    static constexpr std::array<std::string_view, 3> names{"Default", "Yukata", "Towel"};
};

class Customer : public Bot, public IInteractable, public ITourGuest {
public:
    static constexpr engine::Vector3 HomePos{-7, 0, -50};
    static constexpr float StayInBedTime = 5;         // from reaching the bed to leaving the room
    static constexpr float UseTime = 5;               // a bath, a toilet, a meal
    static constexpr float RemoveAfterHomeTime = 60;  // from GoHome to removal
    static constexpr float HaloTime = 3;
    static constexpr float DrinkTime = 5.3f;          // real seconds
    static constexpr float TipThrow = 3;              // metres from the room's centre, at most
    static constexpr float CashFlyTime = 0.5f;
    static constexpr float WaterDepth = 0.4f;         // the model sinks this far in a bath
    static constexpr engine::Vector3 OnToiletOffset{0, 0.124f, -0.405f};
    static constexpr uint64_t MealFee = 100;
    static constexpr int32_t MaxMealDishes = 4;

    // Looks, all set in the guest template; variants are shown one at a time.
    std::vector<engine::Ref<engine::SceneObject>> defaultFemale, defaultMale;   // own clothes
    std::vector<engine::Ref<engine::SceneObject>> YukataLayers;                 // [0] female, [1] male body
    std::vector<engine::Ref<engine::SceneObject>> FemaleHairLayers, MaleHairLayers;
    engine::Ref<engine::SceneObject> onsenLayer;      // the bath towel
    engine::Ref<engine::SceneObject> yukataLayer;     // the sash worn with either yukata body
    engine::Ref<engine::Transform> model;             // lowered in water, shifted on the toilet
    engine::Ref<engine::Transform> hand;              // where delivered sake flies
    engine::Ref<CustomerManager> manager;             // set by the manager that made the guest
    std::string cashTemplate;                         // template path of dropped cash
    bool isMoving = false;                            // walking: drives the walk/idle switch in a line
    bool isWaiting = false;                           // standing in some line
    engine::Ref<engine::SceneObject> halo;            // shown for HaloTime after every change of clothes
    Service usingService = Service::None;             // where the guest was sent after its room
    ActionDoing actionDoing = ActionDoing::Waiting;
    int32_t defaultSkin = 0;                          // index of the own-clothes variant
    bool female = false;
    ClothesType wearing = ClothesType::Default;
    engine::Ref<engine::SceneObject> alcoholGO;       // the sake cup, while drinking
    engine::Ref<Room> usingRoom;                      // from check-in to the end of the visit
    bool haveSpecialOrder = false;
    bool isSpecialOrderServed = false;
    RefillObjectType orderType = RefillObjectType::Sake;
    engine::Ref<engine::BoxCollider> servedCollider;  // delivery zone, on only while the order is open
    engine::Ref<engine::SceneObject> orderImgGO;      // the order bubble
    engine::Ref<OnsenSlot> usingOnsenSlot;
    bool payedForOnsen = false;
    std::array<ShokuOrder, 2> shokuOrders;            // [0] vegetables, [1] meat
    engine::Ref<ShokuTable> usingTable;
    engine::Ref<Toilet> usingToilet;
    bool payedForToilet = false;
    engine::Ref<engine::Transform> lookTarget;        // what the guest faces where it was last sent

    // A guest cannot be interacted with.
    bool IsInteractEnable() const override { return false; }
    void OnInteract(IInteractable*) override {}
    void EnableInteract() override {}
    void DisableInteract() override {}

    // Called by the lines and facilities.
    void MoveTo(engine::Vector3 target) override;     // walking, "Walking"
    virtual void MoveToRoom(Room* room);              // check-in
    void SetSpecialOrderCustomer();
    void GoToOnsen(engine::Vector3 pos, engine::Transform* lookAt);
    void GoToWC(engine::Vector3 pos, engine::Transform* lookAt);
    void GoToRestaurant(engine::Vector3 pos, engine::Transform* lookAt);
    void MoveToOnsen(OnsenSlot* slot, engine::Transform* lookAtCenter, engine::Transform* changeClothesPos);
    void MoveToShokuJiSlot(ShokuTable* table);
    virtual void MoveToToilet(Toilet* toilet, engine::Transform* lookAtCenter);
    // Walks home and is removed RemoveAfterHomeTime later. Frees its room only while the room is
    // still its own: by then it is usually rented to the next guest.
    void GoHome();
    virtual void DestroyItself();
    // Stops every routine and delayed call the guest has pending.
    void CancelPending();

    bool IsServed() const { return isSpecialOrderServed; }
    ActionDoing Doing() const { return actionDoing; }
    void SetDoing(ActionDoing doing) { actionDoing = doing; }

    // The guest's own steps, public for the facilities and tests that drive a visit.
    virtual void DropCash(uint64_t value, IncomeSource source);   // a tip or a fee, thrown around the room
    // Cash made at `from` below `parent` (none: the scene's root) and thrown to `to` with `ease`.
    void DropCash(uint64_t value, IncomeSource source, engine::Transform* parent, engine::Vector3 from, engine::Vector3 to,
                  engine::Ease ease);
    void ChangeClothes(ClothesType to);
    void TurnOffHalo();
    virtual void MoveOutOfRoom();
    void FindNextService();
    void FreeSlot();           // the bathing place is free again, unless another holds it now
    void FreeTable();          // no caller: the table frees itself
    void RandomOrder();
    void PayForMeal();
    void ReturnModelBack();    // off the toilet, which is free again

    // ITourGuest
    engine::Component& GuestComponent() override { return *this; }
    bool IsUsingService() const override { return actionDoing == ActionDoing::UsingService; }
    bool IsGoingHome() const override { return actionDoing == ActionDoing::GoingHome; }

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static constexpr const char* WalkingState = "Walking";
    static constexpr const char* StandSitState = "StandSit";
    static constexpr const char* SitStandState = "SitStand";
    static constexpr const char* SleepState = "Sleep";
    static constexpr const char* CallState = "Call";
    static constexpr const char* DrinkState = "Drink";
    static constexpr const char* OnsenState = "Onsen";
    static constexpr const char* EatState = "Eat";

private:
    // The routines of the visit, each reading like its stretch of it.
    engine::Routine StayInRoom(engine::Ref<Room> room);
    engine::Routine Sleep(engine::Ref<Room> room);
    engine::Routine WaitInLine(ActionDoing goingThere, engine::Ref<engine::Transform> lookAt, bool endNextFrame);
    engine::Routine Bathe(engine::Ref<engine::Transform> lookAtCenter);   // from the changing place on
    engine::Routine UseToilet();
    engine::Routine HaveMeal(engine::Ref<engine::Transform> tableNode);
    engine::WaitInstruction ArriveAt(engine::Vector3 spot);   // waits until the guest stands on it

    void GoToLine(Service service, ActionDoing goingThere, engine::Vector3 pos, engine::Transform* lookAt, bool endNextFrame);
    void ReachBed(engine::Collider& bedVolume);
    void Deliver(engine::SceneObject& player);
    void SetYaw(float degrees);
    void ShowOutfit(ClothesType outfit, bool shown);
    engine::Vector3 TipLanding() const;      // where a dropped tip comes to lie
    void ChooseLooks();
    engine::SceneObject* OwnClothes() const;

    engine::RoutineHandle sleeping;          // the bed routine, which leaving the room ends
};

}  // namespace Halvane::Brumalo
