#pragma once
// Stand-in: the least the map needs of the booster spawner (switched on at start) and the upgrade
// flow needs (it hears that the booster offers open, and records it) until the boosters land.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class BoosterCtrl : public engine::Component {
public:
    bool isOpenOffer = false;   // the offers were opened
    int openOfferCalls = 0;     // how often OpenBoosterOffer arrived

    void OnCreate() override;

private:
    void OpenOffers();
};

}  // namespace Halvane::Brumalo
