/*
 * Drives one guest through a visit: standing in line, sleeping in a room, taking one more service
 * and walking home. A plain method records the target and starts the walk, then a coroutine waits
 * for the arrival and plays the stay, and timed calls usually end it. The value in actionDoing
 * ties these together, since trigger contacts consult it to decide whether a bed, the player or
 * the finish counts. Clearing isWaiting takes the guest out of its line and ends the line routine.
 * Rooms, tables and toilets are held as Refs and tested before use after a wait, because they may
 * be gone by then.
 */
#include "game/guests/Customer.h"

#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/CapsuleCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/NavigationSystem.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "game/EventDefine.h"
#include "game/guests/CustomerManager.h"
#include "game/cash/CashDrop.h"
#include "game/facilities/OnsenSlot.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/Room.h"
#include "game/facilities/ShokuTable.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/world/Tags.h"
#include "game/facilities/Toilet.h"
#include "game/facilities/Useable.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Customer);

namespace {

// Template slots may be left empty, so a null part is skipped and callers need no test of their
// own.
void Show(const engine::Ref<engine::SceneObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

// Only what the guest template supplies is bound here. The state of the visit starts from the
// member defaults and OnCreate, and the manager pointer is set by CustomerManager::SpawnCustomer.
void Customer::Bind(engine::FieldBinder& b) {
    Bot::Bind(b);
    b.Field("defaultFemale", defaultFemale);
    b.Field("defaultMale", defaultMale);
    b.Field("YukataLayers", YukataLayers);
    b.Field("FemaleHairLayers", FemaleHairLayers);
    b.Field("MaleHairLayers", MaleHairLayers);
    b.Field("onsenLayer", onsenLayer);
    b.Field("yukataLayer", yukataLayer);
    b.Field("model", model);
    b.Field("hand", hand);
    b.Field("cashTemplate", cashTemplate);
    b.Field("halo", halo);
    b.Field("alcoholGO", alcoholGO);
    b.Field("servedCollider", servedCollider);
    b.Field("orderImgGO", orderImgGO);
}

// --- Creation ------------------------------------------------------------------------------

void Customer::OnCreate() {
    Bot::OnCreate();
    // Done at once rather than at the first run, so that a line that moves a fresh guest in the
    // frame it was made does not see it reset afterwards.
    if (servedCollider) servedCollider->SetEnabled(false);
    payedForToilet = false;
    usingService = Service::None;
    // Range leaves out its upper bound, so this draws 0 to 99; 50 of those numbers are odd, which
    // gives even odds.
    female = engine::Random::Range(0, 100) % 2 == 1;
    // Needs female to be settled first, because it picks the hair and clothes lists.
    ChooseLooks();
    // Must agree with the outfit ChooseLooks has just shown: ChangeClothes hides whatever wearing
    // names, so a wrong value would leave two outfits visible at once.
    wearing = ClothesType::Default;
    isMoving = false;
    // A new guest counts as standing in line from the start, so the first MoveTo from the desk is
    // ended by OnLateUpdate on arrival, with no routine involved.
    isWaiting = true;
    actionDoing = ActionDoing::Waiting;
}

// Hides the variants of both sexes before showing one, so it does not matter which parts the
// template left switched on.
void Customer::ChooseLooks() {
    auto& hair = female ? FemaleHairLayers : MaleHairLayers;
    for (auto* layers : {&FemaleHairLayers, &MaleHairLayers})
        for (auto& part : *layers) Show(part, false);
    if (!hair.empty()) Show(hair[engine::Random::Range(0, static_cast<int>(hair.size()))], true);

    auto& clothes = female ? defaultFemale : defaultMale;
    for (auto* variants : {&defaultFemale, &defaultMale})
        for (auto& part : *variants) Show(part, false);
    // An empty list gives index 0, which OwnClothes then finds out of range, so such a guest
    // simply shows no clothes of its own. The index has to be set before the ShowOutfit call
    // below, which looks the clothes up through it.
    defaultSkin = clothes.empty() ? 0 : engine::Random::Range(0, static_cast<int>(clothes.size()));
    for (auto& part : YukataLayers) Show(part, false);
    Show(yukataLayer, false);
    Show(onsenLayer, false);
    ShowOutfit(ClothesType::Default, true);
}

// Returns null when defaultSkin does not fit the list for the guest's sex, and also when the
// chosen slot is empty.
engine::SceneObject* Customer::OwnClothes() const {
    auto& clothes = female ? defaultFemale : defaultMale;
    return defaultSkin >= 0 && defaultSkin < static_cast<int32_t>(clothes.size()) ? clothes[defaultSkin].Get() : nullptr;
}

void Customer::OnStart() {
    // A guest already sent somewhere keeps walking.
    if (!isMoving) PlayIdleAnim();
}

// --- Walking and dressing ------------------------------------------------------------------

void Customer::MoveTo(engine::Vector3 target) {
    // Sets the goal and the walk only. What the walk is for stays with the caller, which sets
    // actionDoing itself, so the same call serves a line, a room and the way home.
    Bot::MoveTo(target);
    isMoving = true;
    Play(WalkingState);
}

// The wait keeps its own copy of spot. A later MoveTo to another place does not change what this
// wait looks for, so a routine that walks twice needs a new ArriveAt for the second goal.
engine::WaitInstruction Customer::ArriveAt(engine::Vector3 spot) {
    return engine::WaitUntil([this, spot] { return CheckReachDestination(spot); });
}

void Customer::OnLateUpdate() {
    // A guest in a line stops walking by itself when the line moves it up a place.
    if (!isMoving || !isWaiting) return;
    // Covers the walks made while isWaiting is set. After check-in, for example, the flag is false
    // and the routines of the stay choose the animation themselves.
    if (Arrived()) {
        PlayIdleAnim();
        isMoving = false;
    } else {
        Play(WalkingState);
    }
}

// A yukata is two parts, the shared yukataLayer and a body for the sex: a male guest uses
// YukataLayers[1], and if the list holds only one entry he gets the shared part alone.
void Customer::ShowOutfit(ClothesType outfit, bool shown) {
    switch (outfit) {
    case ClothesType::Towel: Show(onsenLayer, shown); break;
    case ClothesType::Yukata: {
        Show(yukataLayer, shown);
        size_t body = female ? 0 : 1;
        if (body < YukataLayers.size()) Show(YukataLayers[body], shown);
        break;
    }
    case ClothesType::Default:
        if (auto* own = OwnClothes()) own->SetActive(shown);
        break;
    }
}

// Asking for the outfit already worn does nothing, not even the halo, so routines may call this
// without checking first. The old outfit is hidden by its recorded name, which is why wearing
// changes only after both ShowOutfit calls.
void Customer::ChangeClothes(ClothesType to) {
    if (to == wearing) return;
    ShowOutfit(wearing, false);
    ShowOutfit(to, true);
    Show(halo, true);
    wearing = to;
    Invoke("TurnOffHalo", HaloTime, [this] { TurnOffHalo(); });
}

void Customer::TurnOffHalo() { Show(halo, false); }

void Customer::SetYaw(float degrees) { transform().SetRotation(engine::Quaternion::Euler(0, degrees, 0)); }

// --- The room ------------------------------------------------------------------------------

void Customer::MoveToRoom(Room* room) {
    if (!room) return;
    // Ends the stay in the reception line: OnLateUpdate no longer switches the guest to idle, and
    // a WaitInLine still running would return.
    isWaiting = false;
    Play(WalkingState);
    usingRoom = room;
    actionDoing = ActionDoing::GoingToBedroom;
    isMoving = true;
    // The room is taken as the guest sets off, not when it arrives, so it is already marked in use
    // during the walk.
    room->SetUsing(true);
    if (manager) manager->NoteCheckedIn();
    StartRoutine(StayInRoom(usingRoom));
}

// Has to come before MoveToRoom, as StayInRoom reads haveSpecialOrder when it begins. The delivery
// zone is on from here, but Deliver turns the player away until actionDoing is CallingOrder.
void Customer::SetSpecialOrderCustomer() {
    haveSpecialOrder = true;
    isSpecialOrderServed = false;
    orderType = RefillObjectType::Sake;
    if (servedCollider) servedCollider->SetEnabled(true);
}

// Both kinds of guest walk to the centre first. One without an order changes there and goes on to
// bed; one with an order stays until Deliver sets isSpecialOrderServed, drinks, and then goes to
// bed. The room is tested again after the walk and after the drink, since it can disappear during
// either.
engine::Routine Customer::StayInRoom(engine::Ref<Room> room) {
    if (!haveSpecialOrder) {
        // Replaces GoingToBedroom from MoveToRoom, so that brushing the bed's volume on the way to
        // the centre does not start the sleep before the guest has changed.
        actionDoing = ActionDoing::GoingToChangeClothes;
        room->usedCustomer = this;
    }
    const engine::Vector3 centre = room->CenterPos();
    MoveTo(centre);
    co_await ArriveAt(centre);
    if (!room) co_return;

    if (haveSpecialOrder) {
        // Calls for sake until the player brings it, then drinks (real time, whatever the game speed).
        actionDoing = ActionDoing::CallingOrder;
        isMoving = false;
        SetYaw(180);
        Play(CallState);
        Show(orderImgGO, true);
        // Opened afresh, so that a player already standing by is noticed.
        if (servedCollider) {
            servedCollider->SetEnabled(false);
            servedCollider->SetEnabled(true);
        }
        Tesk::EventDispatcherExtension::Dispatch<EventDefine::OrderingSake>(this);
        co_await engine::WaitUntil([this] { return isSpecialOrderServed; });

        actionDoing = ActionDoing::UsingService;
        Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::RewardSakura{1});
        Show(alcoholGO, true);
        Show(orderImgGO, false);
        Play(DrinkState);
        if (servedCollider) servedCollider->SetEnabled(false);
        co_await engine::WaitRealtime(DrinkTime);
        Show(alcoholGO, false);
        if (!room) co_return;
    } else {
        ChangeClothes(ClothesType::Yukata);
    }
    // Off to bed: entering the bed's volume starts the sleep (ReachBed).
    MoveTo(room->UsePos());
    // From here OnTriggerEnter accepts the bed's volume. Without this value the guest would walk
    // to the bed and stay there, since ReachBed is what schedules the departure.
    actionDoing = ActionDoing::GoingToBedroom;
}

// Runs when the guest touches the volume, which can be before it stands on the bed. The
// StayInBedTime clock starts here, so a slow last step shortens the sleep and does not delay the
// departure.
void Customer::ReachBed(engine::Collider& bedVolume) {
    // actionDoing stays GoingToBedroom until Sleep finds the guest in place, so a second entry
    // into a volume still switched on would schedule a second departure and a second tip.
    bedVolume.SetEnabled(false);
    Play(StandSitState);
    isMoving = false;
    Invoke("MoveOutOfRoom", StayInBedTime, [this] { MoveOutOfRoom(); });
    sleeping = StartRoutine(Sleep(usingRoom));
}

engine::Routine Customer::Sleep(engine::Ref<Room> room) {
    if (!room) co_return;
    co_await ArriveAt(room->UsePos());
    if (!room) co_return;
    // Has no effect on a guest that changed at the room's centre. It matters for the one that
    // drank sake, which took the other branch of StayInRoom and is still in its own clothes.
    ChangeClothes(ClothesType::Yukata);
    Play(SleepState);
    room->TurnOnSleepVFX();
    actionDoing = ActionDoing::UsingService;
    SetYaw(-180);
}

// Closes the stay in one go, five seconds after ReachBed. usingRoom is kept afterwards, so GoHome
// must ask whether the room still belongs to this guest before freeing it.
void Customer::MoveOutOfRoom() {
    // A guest that never got to lie down does not lie down once it has left.
    StopRoutine(sleeping);
    Play(SitStandState);
    if (Room* room = usingRoom.Get()) {
        // Marked dirty before it is given up, so whatever reacts to the room becoming free already
        // finds it dirty.
        room->SetDirty();
        room->SetUsing(false);
        DropCash(room->RoomTip(), IncomeSource::Tip);
    }
    FindNextService();
}

void Customer::FindNextService() {
    if (manager) manager->FindNextService(this);
    else GoHome();
}

// Picks a random direction and drops its height, so the distance on the floor varies from 0 to
// TipThrow. With u = (0.6, 0.8, 0) the aim is 3 * 0.6 = 1.8 to the side of the centre, at height
// 0. A guest without a room throws around itself.
engine::Vector3 Customer::TipLanding() const {
    const engine::Vector3 centre = usingRoom ? usingRoom->CenterPos() : transform().position();
    const engine::Vector3 u = engine::Random::InsideUnitSphere().Normalized();
    // A throw at a wall or into furniture stops on the room's side, in the player's reach.
    return ThrownCashLanding(centre, {centre.x + TipThrow * u.x, 0, centre.z + TipThrow * u.z});
}

// The cash is placed beside the guest, under the same parent, and not under the guest itself, so
// it does not move along when the guest walks off.
void Customer::DropCash(uint64_t value, IncomeSource source) {
    DropCash(value, source, transform().parent(), transform().position(), TipLanding(), engine::Ease::OutQuad);
}

void Customer::DropCash(uint64_t value, IncomeSource source, engine::Transform* parent, engine::Vector3 from,
                        engine::Vector3 to, engine::Ease ease) {
    CashDrop drop = MakeCash(cashTemplate, parent, from, value, "Customer", source);
    // MakeCash may yield nothing, and then there is nothing to throw.
    if (drop) engine::Tween::Move(drop.object->transform(), to, CashFlyTime).SetEase(ease);
}

// --- Sake ----------------------------------------------------------------------------------

void Customer::Deliver(engine::SceneObject& player) {
    // Only a guest calling for its order takes it.
    if (!haveSpecialOrder || isSpecialOrderServed || actionDoing != ActionDoing::CallingOrder) return;
    auto* collector = player.GetComponentInChildren<RefillCollector>();
    // Looks before taking, so a player carrying other goods, or none, keeps them and the order
    // stays open for the next contact.
    if (!collector || !collector->FindObjectByTypeInCollecteds(orderType)) return;
    auto* item = collector->GetObjectFromCollectedsByType(orderType);
    item->BeFill(hand ? &hand->gameObject() : &gameObject(), true);
    // Releases the wait in StayInRoom and makes the test at the top refuse further contacts, so
    // one order takes one item and pays once.
    isSpecialOrderServed = true;
    Tesk::EventDispatcherExtension::Dispatch<EventDefine::DoneSakeOrder>(this);
    // Paid on delivery, before the guest has drunk anything; the tip for the room is separate and
    // falls in MoveOutOfRoom.
    if (usingRoom) DropCash(usingRoom->RoomOrder(), IncomeSource::Sake);
}

// --- One more service ----------------------------------------------------------------------

void Customer::GoToLine(Service service, ActionDoing goingThere, engine::Vector3 pos, engine::Transform* lookAt,
                        bool endNextFrame) {
    MoveTo(pos);
    // Must be true before the routine below begins: WaitInLine waits only while isWaiting holds,
    // and would otherwise return at once, without turning to lookAt.
    isWaiting = true;
    usingService = service;
    lookTarget = lookAt;
    StartRoutine(WaitInLine(goingThere, lookTarget, endNextFrame));
}

void Customer::GoToOnsen(engine::Vector3 pos, engine::Transform* lookAt) {
    GoToLine(Service::Onsen, ActionDoing::GoingToOnsen, pos, lookAt, false);
}
void Customer::GoToWC(engine::Vector3 pos, engine::Transform* lookAt) {
    GoToLine(Service::Toilet, ActionDoing::GoingToToilet, pos, lookAt, false);
}
void Customer::GoToRestaurant(engine::Vector3 pos, engine::Transform* lookAt) {
    GoToLine(Service::Restaurant, ActionDoing::GoingToMeal, pos, lookAt, true);
}

// The wait ends for two reasons, arrival or a facility clearing isWaiting, and the test after it
// tells them apart. Only a guest that really reached its place becomes Waiting; otherwise this
// would overwrite the actionDoing set by the facility.
engine::Routine Customer::WaitInLine(ActionDoing goingThere, engine::Ref<engine::Transform> lookAt, bool endNextFrame) {
    actionDoing = goingThere;
    co_await engine::WaitWhile([this] { return isWaiting && !Arrived(); });
    // Moved on by the facility before reaching the line: nothing left to do here.
    if (!isWaiting) co_return;
    actionDoing = ActionDoing::Waiting;
    if (lookAt) Face(lookAt->position());
    if (endNextFrame) co_await engine::NextFrame();
}

void Customer::MoveToOnsen(OnsenSlot* slot, engine::Transform* lookAtCenter, engine::Transform* changeClothesPos) {
    isWaiting = false;
    // Set here as well as in GoToLine, because CustomerManager::CallVIPToOnsen sends a guest
    // straight here without a line.
    usingService = Service::Onsen;
    actionDoing = ActionDoing::GoingToOnsen;
    usingOnsenSlot = slot;
    lookTarget = lookAtCenter;
    // Without a changing place the goal is where the guest already stands, so Bathe gets past its
    // first wait without a walk.
    MoveTo(changeClothesPos ? changeClothesPos->position() : transform().position());
    StartRoutine(Bathe(lookTarget));
}

// Two walks in a row: to the changing place, then in a towel to the bath. destination is still the
// goal set by MoveToOnsen during the first wait; the second walk names its place explicitly.
engine::Routine Customer::Bathe(engine::Ref<engine::Transform> lookAtCenter) {
    actionDoing = ActionDoing::GoingToChangeClothes;
    co_await ArriveAt(destination);
    ChangeClothes(ClothesType::Towel);
    actionDoing = ActionDoing::GoingToOnsen;
    if (!usingOnsenSlot) co_return;
    const engine::Vector3 place = usingOnsenSlot->UsePos();
    MoveTo(place);
    co_await ArriveAt(place);
    isMoving = false;
    PlayIdleAnim();
    if (lookAtCenter) Face(lookAtCenter->position());
    Play(OnsenState);
    actionDoing = ActionDoing::UsingService;
    // The bath is timed from here, once the guest is in place, so the length of the walk does not
    // shorten it. Leaving and freeing the slot share the same delay.
    Invoke("GoHome", UseTime, [this] { GoHome(); });
    Invoke("FreeSlot", UseTime, [this] { FreeSlot(); });
}

void Customer::FreeSlot() {
    // Only while the place is still its own: the VIP guest may have taken it over meanwhile.
    if (usingOnsenSlot && usingOnsenSlot->usingCustomer == this) usingOnsenSlot->FreeOnsenSlot();
}

// The look target is ignored, since UseToilet turns the guest to a fixed yaw.
void Customer::MoveToToilet(Toilet* toilet, engine::Transform*) {
    if (!toilet) return;
    actionDoing = ActionDoing::GoingToToilet;
    // OnTriggerEnter compares any toilet it touches with this one, so it has to be set before the
    // walk brings the guest into contact with the toilet's volumes.
    usingToilet = toilet;
    toilet->SetUsing(true);
    MoveTo(toilet->UsePos());
    StartRoutine(UseToilet());
}

engine::Routine Customer::UseToilet() {
    co_await ArriveAt(destination);
    actionDoing = ActionDoing::UsingService;
    isMoving = false;
    PlayIdleAnim();
    SetYaw(180);
    Play(StandSitState);
    // Only the model is shifted onto the seat. The guest itself stays on the toilet's use
    // position, so walking and arrival tests are unaffected.
    if (model) model->SetLocalPosition(OnToiletOffset);
    Invoke("GoHome", UseTime, [this] { GoHome(); });
    Invoke("ReturnModelBack", UseTime, [this] { ReturnModelBack(); });
}

void Customer::ReturnModelBack() {
    if (model) model->SetLocalPosition(engine::Vector3::Zero());
    if (usingToilet) usingToilet->FreeToilet();
}

void Customer::MoveToShokuJiSlot(ShokuTable* table) {
    if (!table) return;
    isWaiting = false;
    actionDoing = ActionDoing::GoingToMeal;
    usingTable = table;
    // Claims the table at the start of the walk, before the guest has sat down or ordered.
    table->usedCustomer = this;
    MoveTo(table->UsePos());
    StartRoutine(HaveMeal(&table->transform()));
}

engine::Routine Customer::HaveMeal(engine::Ref<engine::Transform> tableNode) {
    co_await ArriveAt(destination);
    // Set before the order is placed, so IsUsingService is already true while the guest is still
    // waiting for its food.
    actionDoing = ActionDoing::UsingService;
    isMoving = false;
    PlayIdleAnim();
    if (!usingTable || !tableNode) co_return;
    Face(tableNode->position());
    // Orders, and eats once the table has all it asked for.
    Play(StandSitState);
    RandomOrder();
    // The order of the arguments follows shokuOrders: vegetables first, then meat.
    usingTable->AddOrder(shokuOrders[0].amount, shokuOrders[1].amount);
    // The wait captures only `this`: a lambda temporary holding a Ref inside a co_await is
    // destroyed twice by GCC 12, which releases the Ref's block once too often.
    co_await engine::WaitWhile([this] { return usingTable && usingTable->NeedRefill(); });
    // Also reached when the table vanished during the wait. The guest then still eats and goes
    // home, and PayForMeal finds no table and leaves no cash.
    Play(EatState);
    Invoke("GoHome", UseTime, [this] { GoHome(); });
    Invoke("PayForMeal", UseTime, [this] { PayForMeal(); });
}

// Draws 1 to 4 dishes, at least one of them vegetable, and the rest is meat. The + 1 is needed
// because Range leaves out its upper bound. A total of 3 with 2 vegetables leaves 1 meat; a total
// of 1 is always 1 vegetable and 0 meat.
void Customer::RandomOrder() {
    const int32_t total = engine::Random::Range(1, MaxMealDishes + 1);
    const int32_t vegetables = engine::Random::Range(1, total + 1);
    shokuOrders[0].SetInfo(RefillObjectType::Vegetable, vegetables);
    shokuOrders[1].SetInfo(RefillObjectType::Meat, total - vegetables);
}

// The fee is MealFee whatever was ordered, so one dish costs as much as four. Cash goes into the
// table's container, which arranges it; without a container it stays at the table's use position,
// under the guest's parent.
void Customer::PayForMeal() {
    if (!usingTable) return;
    SortMoneyInContainer* container = usingTable->moneyContainer.Get();
    CashDrop drop = MakeCash(cashTemplate, container ? &container->transform() : transform().parent(),
                             usingTable->UsePos(), MealFee, "Customer", IncomeSource::Meal);
    if (drop && container) container->Sort(drop.object, drop.cash);
}

void Customer::FreeTable() {
    if (usingTable) usingTable->SetUsing(false);
}

// --- Home ----------------------------------------------------------------------------------

void Customer::GoHome() {
    // The room was usually handed to the next guest long ago; only its own holder frees it.
    if (usingRoom && usingRoom->usedCustomer == this) usingRoom->SetUsing(false);
    // Read before actionDoing is overwritten below. If GoHome runs twice for one guest, the second
    // call finds GoingHome and the manager does not count the departure again.
    const bool first = actionDoing != ActionDoing::GoingHome;
    MoveTo(HomePos);
    actionDoing = ActionDoing::GoingHome;
    Invoke("DestroyItself", RemoveAfterHomeTime, [this] { DestroyItself(); });
    if (first && manager) manager->NoteGoneHome();
}

void Customer::DestroyItself() { engine::Destroy(&gameObject()); }

// Routines and delayed calls are stopped separately, so both lines are needed. Pending endings
// such as GoHome, FreeSlot or TurnOffHalo are dropped as well, so the caller has to send the guest
// on and release its place.
void Customer::CancelPending() {
    StopAllRoutines();
    CancelInvoke();
}

// --- Touching things -----------------------------------------------------------------------

void Customer::OnTriggerEnter(engine::Collider& other) {
    // The checks below are mostly independent, so one contact can pass several of them; only
    // reaching the bed, or touching a toilet that is not the guest's own, ends the method early.
    engine::SceneObject& touched = other.gameObject();
    if (touched.CompareTag(Tags::Gate)) {
        isMoving = true;
        Play(WalkingState);
    } else if (touched.CompareTag(Tags::Finish) && actionDoing == ActionDoing::GoingHome) {
        ChangeClothes(ClothesType::Default);
    }

    // The collider touched may be just one part of the player, so the tag is read from the body it
    // is attached to.
    if (engine::Body* body = other.AttachedBody(); body && body->CompareTag(Tags::Player)) Deliver(body->gameObject());

    // A guest walking to the room's centre to call for sake is also GoingToBedroom: it lies down
    // only once served, or it would leave before its order and come back to the bed later.
    if (actionDoing == ActionDoing::GoingToBedroom && (!haveSpecialOrder || isSpecialOrderServed) && other.isTrigger &&
        dynamic_cast<engine::BoxCollider*>(&other) && touched.GetComponent<Useable>()) {
        ReachBed(other);
        return;
    }

    // A guest on its way to a toilet minds only its own toilet; any other guest ignores toilets.
    if (touched.GetComponentInParent<Toilet>(true) != usingToilet.Get()) return;
    // For a guest without a toilet touching something outside any toilet, both sides of the
    // comparison above are null and equal, which is how a bather gets as far as this line.
    if (touched.CompareTag(Tags::Water) && dynamic_cast<engine::CapsuleCollider*>(&other) && model)
        model->Translate(engine::Vector3{0, -WaterDepth, 0});
    if (auto* supply = touched.GetComponent<RefillByAmount>(); supply && supply->IsInteractVolume(other))
        supply->OnInteract(this);
}

void Customer::OnTriggerExit(engine::Collider& other) {
    // Applies the same filters as OnTriggerEnter, so leaving a water capsule raises the model by
    // exactly what entering it took away: 0 to -0.4 and back to 0. A change to one condition must
    // be made in both methods.
    engine::SceneObject& touched = other.gameObject();
    if (touched.GetComponentInParent<Toilet>(true) != usingToilet.Get()) return;
    if (touched.CompareTag(Tags::Water) && dynamic_cast<engine::CapsuleCollider*>(&other) && model)
        model->Translate(engine::Vector3{0, WaterDepth, 0});
}

}  // namespace Halvane::Brumalo
