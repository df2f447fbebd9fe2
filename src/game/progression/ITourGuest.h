#pragma once
// What the camera tour reads of the first guest it follows.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class ITourGuest {
public:
    virtual ~ITourGuest() = default;
    virtual engine::Component& GuestComponent() = 0;   // its life is the guest's: gone, the tour stops waiting
    virtual bool IsUsingService() const = 0;           // the action state is UsingService
    virtual bool IsGoingHome() const = 0;              // the action state is GoingHome
};

}  // namespace Halvane::Brumalo
