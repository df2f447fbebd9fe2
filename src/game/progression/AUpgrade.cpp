#include "game/progression/AUpgrade.h"

namespace Halvane::Brumalo {

void AUpgrade::SetUpgradeInfo(UpgradeType upgradeType, uint64_t price) {
    type = upgradeType;
    completed = false;
    isPaying = false;
    remainMoney = price;
}

void AUpgrade::StartUpgrade() { isPaying = true; }

void AUpgrade::OnUpgrading(uint64_t step) {
    if (!isPaying || completed) return;
    remainMoney -= step;
    if (remainMoney == 0) OnCompleted();
}

void AUpgrade::EndUpgrade() { cost = remainMoney; }

}  // namespace Halvane::Brumalo
