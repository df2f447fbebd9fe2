/*
 * Forwards lifecycle callbacks to CallListener; removal may run twice, since absent registrations
 * are skipped.
 */
#include "tesk/observer/EvenDisableListener.h"

namespace Tesk::Observer {

void EvenDisableListener::OnEnable() { CallListener(true); }
void EvenDisableListener::OnDisable() { CallListener(false); }
void EvenDisableListener::OnDestroy() { CallListener(false); }

}  // namespace Tesk::Observer
