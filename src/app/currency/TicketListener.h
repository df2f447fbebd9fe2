/*
 * Supplies the event type, the stored amount and the counting flag that the shared listener base
 * asks for, and keeps no state of its own.
 */
#pragma once
// Shows the player's tickets and follows UserData::OnTicketChanged.
#include "app/UserData.h"
#include "app/currency/CurrencyListener.h"

namespace Tesk {

class TicketListener : public CurrencyListener<UserData::OnTicketChanged> {
public:
    Tesk::CurrencyType CurrencyType() const override { return Tesk::CurrencyType::Ticket; }
    uint64_t Value() const override { return UserData::CurrentTicket(); }
    bool CanShowCounting(const UserData::OnTicketChanged& e) const override { return e.showCounting; }
};

}  // namespace Tesk
