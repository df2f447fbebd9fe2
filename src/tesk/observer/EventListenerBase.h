#pragma once
// A scene component that keeps registrations on the bus on behalf of the components of its
// object and drops or restores them as its object's life goes on (see the two kinds below).
//
// `listener` holds one link per registration (event type, identity, callback). Calling it with
// true registers every link again, with false removes every link; both are idempotent on the
// bus, so a link is kept only once however often the same handler is set.
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "tesk/EventDispatcher.h"

namespace Tesk::Observer {

class EventListenerBase : public engine::Component {
public:
    struct Link {
        const std::type_info* event;
        ListenerId code;
        ParamEventObserver::Callback callback;
        std::shared_ptr<engine::RefBlock> receiverLife;   // null when the receiver is no engine object
    };

    // Registers the handler on the bus at once and keeps a link to it.
    template <EventRecord T, class R, class M>
        requires HandlerOf<M, R, T>
    void SetListener(R* receiver, M handler) {
        auto* bus = EventDispatcher::Instance();
        if (!bus) return;
        if (!receiver || !handler) {
            bus->AddListener<T>(receiver, handler);   // logs the refusal
            return;
        }
        Link link{&typeid(T), EventHandler::IdOf(receiver, handler), ParamEventObserver::Wrap<T>(receiver, handler),
                  EventHandler::LifeOf(receiver)};
        bus->ParamEventObserver().AddByHashCode(link.event, link.code, link.callback);
        for (const auto& l : listener)
            if (*l.event == *link.event && l.code == link.code) return;
        listener.push_back(std::move(link));
    }
    template <class R, class M>
        requires TypedHandlerOf<M, R>
    void SetListener(R* receiver, M handler) {
        SetListener<HandlerEvent<M>>(receiver, handler);
    }

protected:
    // true: register every link whose receiver still lives; false: remove every link.
    void CallListener(bool active);

    std::vector<Link> listener;
};

}  // namespace Tesk::Observer
