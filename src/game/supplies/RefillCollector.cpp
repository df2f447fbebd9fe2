/*
 * Gathers supply items into a carrier's stack and keeps track of them until delivery. Touching an
 * item starts its cooldown, and staying in contact retries StartCollect until the item can be
 * taken. A taken item waits in the incoming list until Land moves it to collecteds, where the
 * lookups for delivery find it. When the item is delivered, its callback reaches OnRemove, which
 * takes it off both lists. For the player, changes to the carried list also send the bringing
 * events.
 */
#include "game/supplies/RefillCollector.h"

#include <algorithm>

#include "app/sound/SFX.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(RefillCollector);

using Tesk::EventDispatcherExtension;

namespace {
bool IsFood(RefillObjectType type) { return type == RefillObjectType::Vegetable || type == RefillObjectType::Meat; }

template <class List>
bool Contains(const List& list, const RefillCollectable* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& ref) { return ref.Get() == item; });
}
}  // namespace

bool RefillCollector::IsPlayer() const { return CompareTag(Tags::Player); }
bool RefillCollector::Holds(const RefillCollectable* item) const { return Contains(collecteds, item); }
bool RefillCollector::Incoming(const RefillCollectable* item) const { return Contains(incoming, item); }

engine::SceneObject* RefillCollector::StackBase() {
    return collectPoint ? &collectPoint->gameObject() : &gameObject();
}

// First contact only starts the wait; the pick-up itself happens in Stay. A full carrier leaves
// the item's cooldown alone, and so does an item that is already cooling down.
void RefillCollector::Enter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(RefillCollectableTag)) return;
    auto* item = other.gameObject().GetComponent<RefillCollectable>();
    if (!item || CountWithIncoming() >= maxTarget || item->CoolingDown()) return;
    // The item can be taken once this cooldown ends.
    item->SetCDState();
    if (animator) animator->Play(GrabState);
}

void RefillCollector::Stay(engine::Collider& other) {
    if (!other.gameObject().CompareTag(RefillCollectableTag)) return;
    if (auto* item = other.gameObject().GetComponent<RefillCollectable>()) StartCollect(item);
}

void RefillCollector::StartCollect(IRefillCollectable* target) {
    auto* item = dynamic_cast<RefillCollectable*>(target);
    if (!item) return;
    // Items still flying onto the stack count as carried, or a short cooldown would overfill it.
    if (item->IsForSpecialOrderThing()) {
        // Only one special-order item of a type may be held at a time, even when maxTarget leaves
        // room for more.
        bool carried = FindObjectByTypeInCollecteds(item->Type());
        for (auto& flying : incoming)
            if (flying && flying->Type() == item->Type()) carried = true;
        if (carried) return;
    }
    if (CountWithIncoming() >= maxTarget) return;
    if (item->Collected() || item->CoolingDown() || Holds(item) || Incoming(item)) return;
    // The item keeps the callback for as long as it is carried, so it holds a Ref and tests it
    // instead of capturing a bare pointer.
    engine::Ref<RefillCollector> self(this);
    item->BeCollect(StackBase(), [self](IRefillCollectable* removed) {
        if (self) self->OnRemove(removed);
    }, CountWithIncoming(), IsPlayer());
    // BeCollect can refuse and returns nothing, so the Collected flag tells whether the item was
    // taken. The order passed above is the count before this item joins: with two carried and one
    // flying it is 3, a height of 0.75.
    if (!item->Collected()) return;
    incoming.emplace_back(item);
    StartRoutine(Land(engine::Ref<RefillCollectable>(item)));
}

// Uses real time, so a change of the game's time scale doesn't alter the wait. An item that was
// delivered or adopted in the meantime is not added again.
engine::Routine RefillCollector::Land(engine::Ref<RefillCollectable> item) {
    co_await engine::WaitRealtime(LandTime);
    std::erase_if(incoming, [&](const auto& ref) { return !ref || ref == item; });
    if (!item || item->Filled() || Holds(item.Get())) co_return;
    collecteds.push_back(item);
    if (!IsPlayer()) co_return;
    if (auto* sfx = Tesk::SFX::Instance()) sfx->Vibrate(false);
    // Sent only when the stack goes from empty to one item; further landings change nothing for
    // listeners.
    if (collecteds.size() == 1) EventDispatcherExtension::Dispatch<EventDefine::BringingEvent>(this);
}

void RefillCollector::OnDisable() {
    // The landing routines stop with the object; what is already on the stack stays carried.
    for (auto& item : incoming)
        if (item && !item->Filled()) Adopt(item.Get());
    incoming.clear();
}

void RefillCollector::Adopt(RefillCollectable* item) {
    if (!Holds(item)) collecteds.emplace_back(item);
}

int32_t RefillCollector::CountWithIncoming(RefillObjectType type) const {
    int32_t n = 0;
    for (auto* list : {&collecteds, &incoming})
        for (auto& item : *list) n += item && item->Type() == type;
    return n;
}

int32_t RefillCollector::Carried(RefillObjectType type) const {
    int32_t n = 0;
    for (auto& item : collecteds) n += item && item->Type() == type;
    return n;
}

// Searches from the top down. With Meat, Towel and Vegetable stacked in that order, FoodBoth gives
// the Vegetable and Meat gives the bottom item.
RefillCollectable* RefillCollector::GetObject(RefillObjectType type) const {
    if (type == RefillObjectType::None) return nullptr;
    for (auto it = collecteds.rbegin(); it != collecteds.rend(); ++it) {
        auto* item = it->Get();
        if (!item) continue;
        if (type == RefillObjectType::FoodBoth ? IsFood(item->Type()) : item->Type() == type) return item;
    }
    return nullptr;
}

// May change the list: dead refs go first, so the last entry left is a live item. Items still
// flying in are not adopted, as Land will add them.
RefillCollectable* RefillCollector::GetLastObject() {
    std::erase_if(collecteds, [](const auto& ref) { return !ref; });
    if (collecteds.empty()) {
        // The list lost track of what is shown: adopt the items on the stack base.
        for (auto* item : StackBase()->GetComponentsInChildren<RefillCollectable>(true))
            if (item->Collected() && !item->Filled() && !Incoming(item)) collecteds.emplace_back(item);
    }
    return collecteds.empty() ? nullptr : collecteds.back().Get();
}

bool RefillCollector::FindObjectByTypeInCollecteds(RefillObjectType type) const {
    return GetObjectFromCollectedsByType(type) != nullptr;
}

RefillCollectable* RefillCollector::GetObjectFromCollectedsByType(RefillObjectType type) const {
    for (auto& ref : collecteds)
        if (ref && ref->Type() == type) return ref.Get();
    return nullptr;
}

// Closes gaps after a delivery. If the lowest of three carried items leaves, the other two move to
// heights 0 and 0.25, and items in flight are sent to the places above them.
void RefillCollector::ReOrganize() {
    int32_t order = 0;
    for (auto& item : collecteds)
        if (item) item->Organize(order++);
    for (auto& item : incoming)
        if (item) item->Organize(order++);
}

void RefillCollector::OnRemove(IRefillCollectable* removed) {
    auto* item = dynamic_cast<RefillCollectable*>(removed);
    if (!item) return;
    item->DisableInteract();
    std::erase_if(collecteds, [item](const auto& ref) { return !ref || ref.Get() == item; });
    std::erase_if(incoming, [item](const auto& ref) { return !ref || ref.Get() == item; });
    if (!IsPlayer()) return;
    // Decided after the removal and by landed items alone. If another item is still flying in,
    // NotBringEvent goes out now and Land sends BringingEvent when it arrives.
    if (collecteds.empty()) EventDispatcherExtension::Dispatch<EventDefine::NotBringEvent>(this);
    else EventDispatcherExtension::Dispatch<EventDefine::BringingEvent>(this);
}

void RefillCollector::Bind(engine::FieldBinder& b) {
    AInteractable::Bind(b);
    b.Field("maxTarget", maxTarget);
    b.Field("animator", animator);
    b.Field("collectPoint", collectPoint);
}

}  // namespace Halvane::Brumalo
