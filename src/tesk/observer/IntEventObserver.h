/*
 * Adapts parameterless member functions to the generic table's callback and files them by integer
 * id. Adding and removing both compute the identity from receiver and handler, so a removal must
 * name the same pair.
 */
#pragma once
// The integer channel: events keyed by a plain id, parameterless handlers, empty payload.
#include <any>
#include <cstdint>

#include "tesk/observer/EventHandler.h"
#include "tesk/observer/EventObserver.h"

namespace Tesk::Observer {

class IntEventObserver : public EventObserver<int32_t, std::any> {
public:
    using EventObserver::Dispatch;

    template <class R, class M>
        requires PlainHandlerOf<M, R>
    void AddListener(int32_t id, R* receiver, M handler) {
        if (!receiver || !handler) {
            RefuseAdd(id);
            return;
        }
        // The wrapper drops the payload, and the bound call does nothing once an engine-object
        // receiver has died.
        AddByHashCode(id, EventHandler::IdOf(receiver, handler),
                      [bound = EventHandler::Bind(receiver, handler)](const std::any*) { bound(); });
    }

    template <class R, class M>
        requires PlainHandlerOf<M, R>
    void RemoveListener(int32_t id, R* receiver, M handler) {
        if (!receiver || !handler) {
            RefuseRemove(id);
            return;
        }
        RemoveByHashCode(id, EventHandler::IdOf(receiver, handler));
    }

    void RemoveListener(int32_t id) { RemoveByKey(id); }
    // Forwards to the base overload, which the using-declaration keeps visible beside this one.
    void Dispatch(int32_t id) { Dispatch(id, nullptr); }
};

}  // namespace Tesk::Observer
