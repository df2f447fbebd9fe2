/*
 * Supplies the event type, the stored amount and the counting flag that the shared listener base
 * asks for, and adds no state of its own.
 */
#pragma once
// Shows the player's gems and follows UserData::OnGemChanged.
#include "app/UserData.h"
#include "app/currency/CurrencyListener.h"

namespace Tesk {

class GemListener : public CurrencyListener<UserData::OnGemChanged> {
public:
    Tesk::CurrencyType CurrencyType() const override { return Tesk::CurrencyType::Gem; }
    uint64_t Value() const override { return UserData::CurrentGem(); }
    bool CanShowCounting(const UserData::OnGemChanged& e) const override { return e.showCounting; }
};

}  // namespace Tesk
