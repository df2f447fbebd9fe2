#pragma once
// The typed table: keys are event types, payloads the records. Typed and parameterless
// handlers are wrapped into the table's uniform callback and filed under their identity.
#include <typeinfo>

#include "tesk/IEventParam.h"
#include "tesk/observer/EventHandler.h"
#include "tesk/observer/EventObserver.h"
#include "tesk/observer/EventParam.h"

namespace Tesk::Observer {

class ParamEventObserver : public EventObserver<const std::type_info*, IEventParam> {
public:
    using EventObserver::Dispatch;

    template <EventRecord T, class R, class M>
        requires HandlerOf<M, R, T>
    void AddListener(R* receiver, M handler) {
        if (!receiver || !handler) {
            RefuseAdd(&typeid(T));
            return;
        }
        AddByHashCode(&typeid(T), EventHandler::IdOf(receiver, handler), Wrap<T>(receiver, handler));
    }

    template <EventRecord T, class R, class M>
        requires HandlerOf<M, R, T>
    void RemoveListener(R* receiver, M handler) {
        if (!receiver || !handler) {
            RefuseRemove(&typeid(T));
            return;
        }
        RemoveByHashCode(&typeid(T), EventHandler::IdOf(receiver, handler));
    }

    template <EventRecord T>
    void RemoveListener() {
        RemoveByKey(&typeid(T));
    }

    template <EventRecord T>
    void Dispatch(const T& record) {
        EventParam<T> param(record);
        Dispatch(&typeid(T), &param);
    }

    // The table callback for a handler: a missing payload becomes a default record.
    template <EventRecord T, class R, class M>
        requires HandlerOf<M, R, T>
    static Callback Wrap(R* receiver, M handler) {
        return [bound = EventHandler::Bind(receiver, handler)](const IEventParam* payload) {
            if (payload) bound(static_cast<const EventParam<T>*>(payload)->record);
            else bound(T{});
        };
    }
};

}  // namespace Tesk::Observer
