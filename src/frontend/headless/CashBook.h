#pragma once
// The cash the inn's events announce, counted in one place for the sim: what each source made
// (collected or not), what was collected into the saved cash, paid into points, paid by the
// inn's levels as rewards, granted by panels and boosters, and spent on boosters. A sum that would wrap keeps its last value and sets `wrapped`.
// Listens from construction to destruction.
#include <array>
#include <cstdint>

#include "game/EventDefine.h"
#include "game/cash/Income.h"

namespace frontend {

class CashBook {
public:
    static constexpr size_t Sources = Halvane::Brumalo::EnumNames<Halvane::Brumalo::IncomeSource>::names.size();

    CashBook();
    ~CashBook();
    CashBook(const CashBook&) = delete;
    CashBook& operator=(const CashBook&) = delete;

    std::array<uint64_t, Sources> income{};   // made, by source
    uint64_t made = 0;                        // every source together
    uint64_t collected = 0;
    uint64_t paid = 0;
    uint64_t rewards = 0;
    uint64_t granted = 0;      // straight into the saved cash: panel payouts, money boosters (also in `income`)
    uint64_t boosters = 0;     // taken from the saved cash to buy boosters
    bool wrapped = false;

    // Adds `amount` to `total` unless that would wrap; false then, and `total` stays.
    static bool Add(uint64_t& total, uint64_t amount);

    void OnIncome(const Halvane::Brumalo::EventDefine::OnIncome& e);
    void OnCollected(const Halvane::Brumalo::EventDefine::OnCashCollected& e);
    void OnPaid(const Halvane::Brumalo::EventDefine::OnCashPaid& e);
    void OnGranted(const Halvane::Brumalo::EventDefine::OnCashGranted& e);
    void OnSpent(const Halvane::Brumalo::EventDefine::OnCashSpent& e);
    void OnUpLevel();
};

}  // namespace frontend
