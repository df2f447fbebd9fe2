/*
 * Registers the gem label as a component with the engine.
 */
#include "app/currency/GemListener.h"

#include "engine/ComponentRegistry.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(GemListener);

}  // namespace Tesk
