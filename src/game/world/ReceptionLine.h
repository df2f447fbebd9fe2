#pragma once
// What the desk, its receptionists and the other facilities' lines do alike: join a guest at the
// back, move the line up, take the first guest or room still there, keep a room list without
// repeats, and pay a check-in onto their cash pile.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

class Customer;
class Room;
class SortMoneyInContainer;

namespace ReceptionLine {

// Place i's position; `otherwise` when there is no such place.
engine::Vector3 PlaceAt(const std::vector<engine::Ref<engine::Transform>>& places, size_t i, engine::Vector3 otherwise);
// Appends the guest unless it stands in line; the place of the last in line (the last place for a
// line longer than its places), or `otherwise` without places.
engine::Vector3 Join(std::vector<engine::Ref<Customer>>& line, const std::vector<engine::Ref<engine::Transform>>& places,
                     Customer* guest, engine::Vector3 otherwise);
// Drops the guests that are gone; whether anyone still waits.
bool DropGone(std::vector<engine::Ref<Customer>>& line);
// Guest i walks to place i.
void MoveUp(const std::vector<engine::Ref<Customer>>& line, const std::vector<engine::Ref<engine::Transform>>& places);

// The first entry that still lives, removed from the list with the gone ones before it; null when none.
template <class T> T* TakeFirst(std::vector<engine::Ref<T>>& list) {
    while (!list.empty()) {
        T* first = list.front().Get();
        list.erase(list.begin());
        if (first) return first;
    }
    return nullptr;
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
// Whether it was listed.
template <class T> bool Remove(std::vector<engine::Ref<T>>& list, const T* item) {
    auto before = list.size();
    std::erase_if(list, [item](const engine::Ref<T>& r) { return r.Get() == item; });
    return list.size() != before;
}

// The room's check-in price as cash made at `firstPlace` under `putMoneyPos`, flown onto `pile`.
void PayToCheckIn(const Room& room, const std::string& cashTemplate, engine::Transform* putMoneyPos,
                  const std::vector<engine::Ref<engine::Transform>>& places, SortMoneyInContainer* pile,
                  const char* payer);

}  // namespace ReceptionLine
}  // namespace Halvane::Brumalo
