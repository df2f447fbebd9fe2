/*
 * Does the line work that needs to know guests, rooms and cash: finding a place, checking in with
 * payment, and spotting a first entry. CheckIn pairs a guest with a room and then has PayToCheckIn
 * make the cash and sort it onto the pile. The lists belong to the callers and are changed in
 * place.
 */
#include "game/facilities/ReceptionLine.h"

#include "engine/Body.h"
#include "engine/SceneObject.h"
#include "game/guests/Customer.h"
#include "game/cash/CashDrop.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Room.h"
#include "game/cash/SortMoneyInContainer.h"

namespace Halvane::Brumalo::ReceptionLine {

engine::Vector3 PlaceAt(const Places& places, size_t i, engine::Vector3 otherwise) {
    return i < places.size() && places[i] ? places[i]->position() : otherwise;
}

engine::Vector3 Join(std::vector<engine::Ref<Customer>>& line, const Places& places, Customer* guest,
                     engine::Vector3 otherwise) {
    AddOnce(line, guest);
    if (places.empty() || line.empty()) return otherwise;
    // Six guests on four places give min(6, 4) - 1 = 3, the last place, which the overflow shares.
    return PlaceAt(places, std::min(line.size(), places.size()) - 1, otherwise);
}

void PayToCheckIn(const Room& room, const CheckInCash& cash) {
    const engine::Vector3 at =
        PlaceAt(cash.places, 0, cash.putMoneyPos ? cash.putMoneyPos->position() : room.transform().position());
    CashDrop drop = MakeCash(cash.cashTemplate, cash.putMoneyPos, at, room.RoomCost(), cash.payer, IncomeSource::CheckIn);
    if (drop && cash.pile) cash.pile->Sort(drop.object, drop.cash);
}

Customer* CheckIn(std::vector<engine::Ref<Customer>>& line, std::vector<engine::Ref<Room>>& rooms, Reception* desk,
                  const CheckInCash& cash) {
    // Both lists are tested before either is touched, so no guest is taken without a room. The
    // special-order turn is also asked for only after this, as asking counts a check-in.
    if (!DropGone(line) || !DropGone(rooms)) return nullptr;
    Customer* guest = TakeFirst(line);
    Room* room = TakeFirst(rooms);
    if (desk && desk->TakeSpecialOrderTurn()) {
        guest->SetSpecialOrderCustomer();
        desk->specialOrderCustomer = guest;
    }
    guest->MoveToRoom(room);
    room->usedCustomer = guest;
    PayToCheckIn(*room, cash);
    return guest;
}

Customer* FirstEntry(engine::Collider& entering, bool Customer::*paid) {
    engine::Body* body = entering.AttachedBody();
    auto* guest = body ? body->gameObject().GetComponent<Customer>() : nullptr;
    if (!guest || guest->*paid) return nullptr;
    // Set before answering, so another collider of the same body entering later gives null.
    guest->*paid = true;
    return guest;
}

}  // namespace Halvane::Brumalo::ReceptionLine
