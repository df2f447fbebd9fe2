#pragma once
// Keeps its object's registrations only while it is enabled: registers them on every enable,
// removes them on every disable, and on destroy.
#include "tesk/observer/EventListenerBase.h"

namespace Tesk::Observer {

class EvenDisableListener : public EventListenerBase {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Registrations made while the object was inactive get no disable before the object dies.
    void OnDestroy() override;
};

}  // namespace Tesk::Observer
