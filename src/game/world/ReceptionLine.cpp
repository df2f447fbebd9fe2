#include "game/world/ReceptionLine.h"

#include "game/guests/Customer.h"
#include "game/world/CashDrop.h"
#include "game/world/Room.h"
#include "game/world/SortMoneyInContainer.h"

namespace Halvane::Brumalo::ReceptionLine {

void MoveUp(const std::vector<engine::Ref<Customer>>& line, const std::vector<engine::Ref<engine::Transform>>& places) {
    size_t place = 0;
    for (auto& guest : line) {
        if (!guest) continue;
        if (place >= places.size()) break;
        if (places[place]) guest->MoveTo(places[place]->position());
        ++place;
    }
}

void PayToCheckIn(const Room& room, const std::string& cashTemplate, engine::Transform* putMoneyPos,
                  const std::vector<engine::Ref<engine::Transform>>& places, SortMoneyInContainer* pile,
                  const char* payer) {
    engine::Vector3 at = !places.empty() && places[0] ? places[0]->position()
                         : putMoneyPos                  ? putMoneyPos->position()
                                                        : room.transform().position();
    CashDrop drop = MakeCash(cashTemplate, putMoneyPos, at, room.RoomCost(), payer);
    if (drop && pile) pile->Sort(drop.object, drop.cash);
}

}  // namespace Halvane::Brumalo::ReceptionLine
