#pragma once
// The event bus. A sender dispatches a record; every handler registered for the record's type is
// called at once with it, on the calling thread (the main thread: there is no locking).
//
//   auto* bus = Tesk::EventDispatcher::Instance();
//   bus->AddListener(this, &Room::OnClean);                          // void OnClean(const CleanEvent&)
//   bus->AddListener<EventDefine::OnStartGame>(this, &Area::Begin);  // void Begin()
//   bus->Dispatch(EventDefine::RewardSakura{1});
//   bus->Dispatch<EventDefine::OnStartGame>();                       // default record
//
// A registration's identity is (receiver, handler): registering it again changes nothing.
// Scene components normally register through EventDispatcherExtension, which also drops the
// registration when the component's object is disabled or destroyed.
#include <cstdint>
#include <memory>

#include "tesk/Service.h"
#include "tesk/observer/IntEventObserver.h"
#include "tesk/observer/ParamEventObserver.h"

namespace Tesk {

class EventDispatcher : public Service<EventDispatcher> {
public:
    // The two tables, each made on first access.
    Observer::IntEventObserver& IntEventObserver();
    Observer::ParamEventObserver& ParamEventObserver();

    template <Observer::EventRecord T, class R, class M>
        requires Observer::HandlerOf<M, R, T>
    void AddListener(R* receiver, M handler) {
        ParamEventObserver().AddListener<T>(receiver, handler);
    }
    template <class R, class M>
        requires Observer::TypedHandlerOf<M, R>
    void AddListener(R* receiver, M handler) {
        ParamEventObserver().AddListener<Observer::HandlerEvent<M>>(receiver, handler);
    }

    template <Observer::EventRecord T, class R, class M>
        requires Observer::HandlerOf<M, R, T>
    void RemoveListener(R* receiver, M handler) {
        ParamEventObserver().RemoveListener<T>(receiver, handler);
    }
    template <class R, class M>
        requires Observer::TypedHandlerOf<M, R>
    void RemoveListener(R* receiver, M handler) {
        ParamEventObserver().RemoveListener<Observer::HandlerEvent<M>>(receiver, handler);
    }
    template <Observer::EventRecord T>
    void RemoveListener() {
        if (_paramEventObserver) _paramEventObserver->RemoveListener<T>();
    }

    // Handlers get a const view of this call's own copy of the record. A handler may dispose
    // the bus; the rest of the dispatch still runs from its snapshot.
    template <Observer::EventRecord T>
    void Dispatch(T record) {
        if (_paramEventObserver) _paramEventObserver->Dispatch<T>(record);
    }
    template <Observer::EventRecord T>
    void Dispatch() {
        Dispatch<T>(T{});
    }

    // Integer channel.
    void Dispatch(int32_t id);
    template <class R, class M>
        requires Observer::PlainHandlerOf<M, R>
    void AddListener(int32_t id, R* receiver, M handler) {
        IntEventObserver().AddListener(id, receiver, handler);
    }
    template <class R, class M>
        requires Observer::PlainHandlerOf<M, R>
    void RemoveListener(int32_t id, R* receiver, M handler) {
        IntEventObserver().RemoveListener(id, receiver, handler);
    }
    void RemoveListener(int32_t id);

    void SetLogEnable(bool value);   // debug lines of the typed table only
    void RemoveAllListener();        // empties the typed table; the integer channel keeps its own

protected:
    void Initialize() override {}
    void OnDispose() override;       // drops the typed table

private:
    std::unique_ptr<Observer::IntEventObserver> _intEventObserver;
    std::unique_ptr<Observer::ParamEventObserver> _paramEventObserver;
};

}  // namespace Tesk
