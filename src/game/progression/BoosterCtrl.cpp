/*
 * Subscribes to OpenBoosterOffer on creation; each arrival sets a flag, which no method here
 * clears, and raises a counter by one.
 */
#include "game/progression/BoosterCtrl.h"

#include "engine/ComponentRegistry.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(BoosterCtrl);

void BoosterCtrl::OnCreate() {
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OpenBoosterOffer>(this, &BoosterCtrl::OpenOffers);
}

void BoosterCtrl::OpenOffers() {
    isOpenOffer = true;
    ++openOfferCalls;
}

}  // namespace Halvane::Brumalo
