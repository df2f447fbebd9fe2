/*
 * Works on lists and places that the caller passes in and keeps no state, so desk and
 * receptionists can share it. Guests are matched to places by their order in line, and PlaceAt
 * covers places that are missing or unset.
 */
#include "game/world/ReceptionLine.h"

#include "game/guests/Customer.h"
#include "game/world/CashDrop.h"
#include "game/world/Room.h"
#include "game/world/SortMoneyInContainer.h"

namespace Halvane::Brumalo::ReceptionLine {

engine::Vector3 PlaceAt(const std::vector<engine::Ref<engine::Transform>>& places, size_t i, engine::Vector3 otherwise) {
    return i < places.size() && places[i] ? places[i]->position() : otherwise;
}

engine::Vector3 Join(std::vector<engine::Ref<Customer>>& line, const std::vector<engine::Ref<engine::Transform>>& places,
                     Customer* guest, engine::Vector3 otherwise) {
    AddOnce(line, guest);
    if (places.empty() || line.empty()) return otherwise;
    // The check above keeps both sizes at 1 or more, so the subtraction cannot wrap. With three
    // places, the second guest gets index 1 and the fifth gets index 2.
    return PlaceAt(places, std::min(line.size(), places.size()) - 1, otherwise);
}

bool DropGone(std::vector<engine::Ref<Customer>>& line) {
    std::erase_if(line, [](const engine::Ref<Customer>& guest) { return !guest; });
    return !line.empty();
}

void MoveUp(const std::vector<engine::Ref<Customer>>& line, const std::vector<engine::Ref<engine::Transform>>& places) {
    size_t place = 0;
    for (auto& guest : line) {
        // A gone guest uses up no place, so those behind close the gap.
        if (!guest) continue;
        if (place >= places.size()) break;
        if (places[place]) guest->MoveTo(places[place]->position());
        ++place;
    }
}

void PayToCheckIn(const Room& room, const std::string& cashTemplate, engine::Transform* putMoneyPos,
                  const std::vector<engine::Ref<engine::Transform>>& places, SortMoneyInContainer* pile,
                  const char* payer) {
    // Cash starts at the first place, else at putMoneyPos, else at the room.
    const engine::Vector3 at = PlaceAt(places, 0, putMoneyPos ? putMoneyPos->position() : room.transform().position());
    CashDrop drop = MakeCash(cashTemplate, putMoneyPos, at, room.RoomCost(), payer);
    if (drop && pile) pile->Sort(drop.object, drop.cash);
}

}  // namespace Halvane::Brumalo::ReceptionLine
