#pragma once
// What the inn tells analytics about play, through the tracking facade. The inn has no levels to
// win or lose, so its level is the inn level: play starting (OnStartGame) starts the level the inn
// is at, and each inn level-up (OnUpLevel) completes that level as won and starts the next, which
// raises the play count the ads policy reads. Every purchase at a paid point is reported as
// "upgrade_purchase" with what was bought, at which level, its kind and its catalogue price (not the
// cash left: the payer takes the last step's cash only after the purchase is carried out).
// Sits on the inn's GameCtrl object (data/scenes/Inn.json).
#include "engine/Component.h"

namespace Halvane::Brumalo {

class AUpgrade;

class PlayTracking : public engine::Component {
public:
    static constexpr const char* PurchaseEvent = "upgrade_purchase";
    static void ReportPurchase(const AUpgrade& point);

    void OnCreate() override;

private:
    void OnStartGame();
    void OnUpLevel();
};

}  // namespace Halvane::Brumalo
