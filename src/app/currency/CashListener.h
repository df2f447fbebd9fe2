/*
 * Gives CurrencyListener its cash-specific answers. The amount is read from the store, since the
 * event carries only the counting flag.
 */
#pragma once
// Shows the player's cash and follows UserData::OnCashChanged.
#include "app/UserData.h"
#include "app/currency/CurrencyListener.h"

namespace Tesk {

class CashListener : public CurrencyListener<UserData::OnCashChanged> {
public:
    Tesk::CurrencyType CurrencyType() const override { return Tesk::CurrencyType::Cash; }
    uint64_t Value() const override { return UserData::CurrentCash(); }
    bool CanShowCounting(const UserData::OnCashChanged& e) const override { return e.showCounting; }
};

}  // namespace Tesk
