/*
 * Ties CallListener to creation and destruction only, so disabling leaves registrations in place.
 */
#include "tesk/observer/EventDestroyListener.h"

namespace Tesk::Observer {

void EventDestroyListener::OnCreate() { CallListener(true); }
void EventDestroyListener::OnDestroy() { CallListener(false); }

}  // namespace Tesk::Observer
