/*
 * Replays the links stored by SetListener into the typed table or takes them out, leaving the list
 * itself intact for the next call.
 */
#include "tesk/observer/EventListenerBase.h"

namespace Tesk::Observer {

void EventListenerBase::CallListener(bool active) {
    if (listener.empty()) return;
    if (active) {
        auto* bus = EventDispatcher::Instance();
        if (!bus) return;
        auto& table = bus->ParamEventObserver();
        for (const auto& link : listener)
            if (!link.receiverLife || link.receiverLife->alive) table.AddByHashCode(link.event, link.code, link.callback);
    } else {
        // Removing needs no bus: without one there is nothing to remove.
        if (!EventDispatcher::Initialized()) return;
        auto& table = EventDispatcher::Instance()->ParamEventObserver();
        // Removal needs no life check: it compares stored ids and never touches the receiver.
        for (const auto& link : listener) table.RemoveByHashCode(link.event, link.code);
    }
}

}  // namespace Tesk::Observer
