#pragma once
// What the inn's lines do alike, written once: the desk and its receptionists, the bath and the
// toilets (lines of guests), and the car park and its guard (lanes of cars). Join at the back,
// move up with the gone dropped so that no gap is kept, take the first entry still there, keep a
// list without repeats; the check-in that the desk and each receptionist make; and the turn of a
// facility that lets its first guest in whenever a place is free.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

class Customer;
class Reception;
class Room;
class SortMoneyInContainer;

namespace ReceptionLine {

using Places = std::vector<engine::Ref<engine::Transform>>;

// Place i's position; `otherwise` when there is no such place.
engine::Vector3 PlaceAt(const Places& places, size_t i, engine::Vector3 otherwise);

// Drops the entries that are gone; whether any is left.
template <class T> bool DropGone(std::vector<engine::Ref<T>>& line) {
    std::erase_if(line, [](const engine::Ref<T>& entry) { return !entry; });
    return !line.empty();
}
// The entries still there.
template <class T> size_t CountLive(const std::vector<engine::Ref<T>>& line) {
    return static_cast<size_t>(std::count_if(line.begin(), line.end(), [](const engine::Ref<T>& e) { return bool(e); }));
}
// The gone dropped, entry i walks to place i; those beyond the places stay where they are.
template <class T> void MoveUp(std::vector<engine::Ref<T>>& line, const Places& places) {
    DropGone(line);
    for (size_t i = 0; i < line.size() && i < places.size(); ++i)
        if (places[i]) line[i]->MoveTo(places[i]->position());
}
// The last of the line walks to its place, when there is one for it.
template <class T> void WalkToBack(const std::vector<engine::Ref<T>>& line, const Places& places) {
    if (line.empty() || !line.back()) return;
    const size_t place = line.size() - 1;
    if (place < places.size() && places[place]) line.back()->MoveTo(places[place]->position());
}

template <class T> bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}
// Appends unless listed; whether it was added.
template <class T> bool AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
    if (!item || Contains(list, item)) return false;
    list.emplace_back(item);
    return true;
}
// The gone dropped, appends at the back unless listed; whether it was added.
template <class T> bool JoinBack(std::vector<engine::Ref<T>>& line, T* item) {
    DropGone(line);
    return AddOnce(line, item);
}
// Whether it was listed.
template <class T> bool Remove(std::vector<engine::Ref<T>>& list, const T* item) {
    auto before = list.size();
    std::erase_if(list, [item](const engine::Ref<T>& r) { return r.Get() == item; });
    return list.size() != before;
}
// The first entry that still lives, removed from the list with the gone ones before it; null when none.
template <class T> T* TakeFirst(std::vector<engine::Ref<T>>& list) {
    while (!list.empty()) {
        T* first = list.front().Get();
        list.erase(list.begin());
        if (first) return first;
    }
    return nullptr;
}

// A guest joins the line once; the place of the last in line (the last place for a line longer
// than its places), or `otherwise` without places. Guests walk there themselves.
engine::Vector3 Join(std::vector<engine::Ref<Customer>>& line, const Places& places, Customer* guest,
                     engine::Vector3 otherwise);

// Where a check-in's cash is made (at the first place, under `putMoneyPos`) and the pile it flies onto.
struct CheckInCash {
    const std::string& cashTemplate;
    engine::Transform* putMoneyPos;
    const Places& places;
    SortMoneyInContainer* pile;
    const char* payer;
};
void PayToCheckIn(const Room& room, const CheckInCash& cash);

// One check-in, by the desk or a receptionist: the first guest in line takes the first room
// listed (a sake order when `desk` gives this check-in the turn), the room is its, and the price
// flies onto the pile. The caller calls the replacement guest and moves its line up. Null, with
// nothing taken, while nobody waits or no room is listed.
Customer* CheckIn(std::vector<engine::Ref<Customer>>& line, std::vector<engine::Ref<Room>>& rooms, Reception* desk,
                  const CheckInCash& cash);

// A body of a guest entering a facility's volume that has not paid there yet (`paid` is its flag
// for this facility): marks it paid and answers it; null otherwise. The fee is the caller's.
Customer* FirstEntry(engine::Collider& entering, bool Customer::*paid);

// A facility's turn, for ever, one guest a frame: wait until someone waits and `freePlace` finds
// a place (a toilet, a bathing place) for the first, then `letIn` sends that guest there and the
// line moves up. Both are the facility's own lambdas, holding only its `this`.
template <class FindPlace, class LetIn>
engine::Routine AdmitInTurn(std::vector<engine::Ref<Customer>>& line, const Places& places, FindPlace freePlace, LetIn letIn) {
    for (;;) {
        co_await engine::WaitUntil([&line, &freePlace] { return DropGone(line) && freePlace(); });
        auto* place = freePlace();
        Customer* guest = TakeFirst(line);
        letIn(*guest, *place);
        MoveUp(line, places);
        co_await engine::NextFrame();
    }
}

}  // namespace ReceptionLine
}  // namespace Halvane::Brumalo
