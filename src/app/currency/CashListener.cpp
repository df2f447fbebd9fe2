/*
 * Registers CashListener with the engine's component registry.
 */
#include "app/currency/CashListener.h"

#include "engine/ComponentRegistry.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(CashListener);

}  // namespace Tesk
