/*
 * Passes events on to two observers, each created when its accessor is first called. Dispatching
 * or removing by id before then finds no observer and does nothing.
 */
#include "tesk/EventDispatcher.h"

namespace Tesk {

Observer::IntEventObserver& EventDispatcher::IntEventObserver() {
    if (!_intEventObserver) _intEventObserver = std::make_unique<Observer::IntEventObserver>();
    return *_intEventObserver;
}

Observer::ParamEventObserver& EventDispatcher::ParamEventObserver() {
    if (!_paramEventObserver) _paramEventObserver = std::make_unique<Observer::ParamEventObserver>();
    return *_paramEventObserver;
}

void EventDispatcher::Dispatch(int32_t id) {
    if (_intEventObserver) _intEventObserver->Dispatch(id);
}

void EventDispatcher::RemoveListener(int32_t id) {
    if (_intEventObserver) _intEventObserver->RemoveListener(id);
}

// Goes through the accessor, creating the observer if needed, so the setting is kept even before
// anyone listens.
void EventDispatcher::SetLogEnable(bool value) { ParamEventObserver().EnableDebugLog = value; }

void EventDispatcher::RemoveAllListener() {
    if (_paramEventObserver) _paramEventObserver->Clear();
}

void EventDispatcher::OnDispose() { _paramEventObserver.reset(); }

}  // namespace Tesk
