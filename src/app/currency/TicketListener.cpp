/*
 * Registers the ticket label as a component with the engine.
 */
#include "app/currency/TicketListener.h"

#include "engine/ComponentRegistry.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(TicketListener);

}  // namespace Tesk
