/*
 * Runs a coroutine from the first run that waits, raises the event and repeats.
 */
#include "app/tutorial/Callback.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(Callback);

void Callback::OnStart() { StartRoutine(Raise()); }

engine::Routine Callback::Raise() {
    co_await engine::Wait(delayFirst);
    callback.Invoke();
    // Tested after each raise, so clearing `loop` during a wait still lets one more through.
    while (loop) {
        co_await engine::Wait(loopDuration);
        callback.Invoke();
    }
}

void Callback::Bind(engine::FieldBinder& b) {
    b.Field("delayFirst", delayFirst);
    b.Field("loop", loop);
    b.Field("loopDuration", loopDuration);
}

}  // namespace Tesk
