/*
 * Keeps running totals of the cash events sent over the dispatcher. The constructor subscribes one
 * handler per event and the destructor removes the same ones; each handler adds through Add and
 * records a refused sum in wrapped, which is not cleared here.
 */
#include "frontend/headless/CashBook.h"

#include <limits>

#include "app/UserData.h"
#include "game/catalogue/GameData.h"
#include "tesk/EventDispatcher.h"

namespace frontend {

using namespace Halvane::Brumalo;

bool CashBook::Add(uint64_t& total, uint64_t amount) {
    // Compares without adding, since the sum itself could wrap. With total 5 below the maximum, an
    // amount of 5 fits and 6 is refused.
    if (total > std::numeric_limits<uint64_t>::max() - amount) return false;
    total += amount;
    return true;
}

CashBook::CashBook() {
    auto* bus = Tesk::EventDispatcher::Instance();
    bus->AddListener(this, &CashBook::OnIncome);
    bus->AddListener(this, &CashBook::OnCollected);
    bus->AddListener(this, &CashBook::OnPaid);
    bus->AddListener(this, &CashBook::OnGranted);
    bus->AddListener(this, &CashBook::OnSpent);
    // OnUpLevel takes no argument, so the event type has to be named.
    bus->AddListener<EventDefine::OnUpLevel>(this, &CashBook::OnUpLevel);
}

CashBook::~CashBook() {
    auto* bus = Tesk::EventDispatcher::Instance();
    bus->RemoveListener(this, &CashBook::OnIncome);
    bus->RemoveListener(this, &CashBook::OnCollected);
    bus->RemoveListener(this, &CashBook::OnPaid);
    bus->RemoveListener(this, &CashBook::OnGranted);
    bus->RemoveListener(this, &CashBook::OnSpent);
    bus->RemoveListener<EventDefine::OnUpLevel>(this, &CashBook::OnUpLevel);
}

void CashBook::OnIncome(const EventDefine::OnIncome& e) {
    // The two sums are checked separately: one can be refused while the other still grows.
    wrapped |= !Add(made, e.amount);
    wrapped |= !Add(income[static_cast<size_t>(e.source)], e.amount);
}
void CashBook::OnCollected(const EventDefine::OnCashCollected& e) { wrapped |= !Add(collected, e.amount); }
void CashBook::OnPaid(const EventDefine::OnCashPaid& e) { wrapped |= !Add(paid, e.amount); }
void CashBook::OnGranted(const EventDefine::OnCashGranted& e) {
    wrapped |= !Add(granted, e.amount);
    // Grants count in income but not in made, so while nothing has wrapped the income entries add
    // up to made plus granted.
    wrapped |= !Add(income[static_cast<size_t>(e.source)], e.amount);
}
void CashBook::OnSpent(const EventDefine::OnCashSpent& e) { wrapped |= !Add(boosters, e.amount); }
void CashBook::OnUpLevel() {
    // The reward is looked up for the level current when the event arrives. Without GameData
    // nothing is added.
    if (auto* data = GameData::Instance())
        wrapped |= !Add(rewards, data->GetSakuraRateOfLevel(Tesk::UserData::CurrentSakuraLevel()).Reward());
}

}  // namespace frontend
