#pragma once
// Keeps its object's registrations for the object's whole life: registers them when created,
// removes them when destroyed.
#include "tesk/observer/EventListenerBase.h"

namespace Tesk::Observer {

class EventDestroyListener : public EventListenerBase {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Tesk::Observer
