#pragma once
// What a scene component calls on itself to use the bus:
//
//   EventDispatcherExtension::AddListener(this, &Room::OnClean);                       // until destroyed
//   EventDispatcherExtension::AddListener(this, &Parking::IncreaseSlot, true);         // while enabled
//   EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &Area::OnStartGame);
//   EventDispatcherExtension::Dispatch(this, EventDefine::OnExpandedArea{areaId});
//
// The first registration adds an EventDestroyListener (or, with untilDisable, an
// EvenDisableListener) to the component's object; later ones reuse it.
#include <type_traits>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "tesk/EventDispatcher.h"
#include "tesk/observer/EvenDisableListener.h"
#include "tesk/observer/EventDestroyListener.h"

namespace Tesk {

struct EventDispatcherExtension {
    template <Observer::EventRecord T, class R, class M>
        requires std::is_base_of_v<engine::Component, R> && Observer::HandlerOf<M, R, T>
    static void AddListener(R* component, M handler, bool untilDisable = false) {
        if (!component || !handler) {
            if (auto* bus = EventDispatcher::Instance()) bus->AddListener<T>(component, handler);   // logs the refusal
            return;
        }
        if (untilDisable) GetOrAddComponent<Observer::EvenDisableListener>(component)->template SetListener<T>(component, handler);
        else GetOrAddComponent<Observer::EventDestroyListener>(component)->template SetListener<T>(component, handler);
    }
    template <class R, class M>
        requires std::is_base_of_v<engine::Component, R> && Observer::TypedHandlerOf<M, R>
    static void AddListener(R* component, M handler, bool untilDisable = false) {
        AddListener<Observer::HandlerEvent<M>>(component, handler, untilDisable);
    }

    // The component is only the sender.
    template <Observer::EventRecord T>
    static void Dispatch(const engine::Component*, T record) {
        if (auto* bus = EventDispatcher::Instance()) bus->Dispatch<T>(std::move(record));
    }
    template <Observer::EventRecord T>
    static void Dispatch(const engine::Component*) {
        if (auto* bus = EventDispatcher::Instance()) bus->Dispatch<T>();
    }

    // The first T on the component's object, added when there is none.
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static T* GetOrAddComponent(engine::Component* component) {
        if (auto* found = component->GetComponent<T>()) return found;
        return component->gameObject().AddComponent<T>();
    }
};

}  // namespace Tesk
