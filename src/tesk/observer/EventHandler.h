#pragma once
// Binds a receiver and one of its member functions into an event callback, and gives the pair
// its identity. Handlers return void and take the record (by value or const reference) or nothing.
//
// A receiver that is an engine object (a RefTarget: components, scene objects) is watched: once
// it is destroyed its callback does nothing, so a forgotten registration never reaches a dead
// object. Other receivers must outlive their registrations.
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/Ref.h"
#include "tesk/observer/ListenerId.h"

namespace Tesk::Observer {

template <class M>
struct HandlerTraits {
    static constexpr bool IsHandler = false;
    static constexpr bool Typed = false;
};
template <class C, class A>
struct HandlerTraits<void (C::*)(A)> {
    static constexpr bool IsHandler = true;
    static constexpr bool Typed = true;
    using Class = C;
    using Arg = A;
    using Event = std::remove_cvref_t<A>;
};
template <class C>
struct HandlerTraits<void (C::*)()> {
    static constexpr bool IsHandler = true;
    static constexpr bool Typed = false;
    using Class = C;
};

// What can be sent on the typed channel: a plain value record.
template <class T>
concept EventRecord = std::is_class_v<T> && std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>;

// A handler on R that can receive T: parameterless, or taking T by value or const reference.
template <class M, class R, class T>
concept HandlerOf = HandlerTraits<M>::IsHandler && std::is_convertible_v<R*, typename HandlerTraits<M>::Class*> &&
                    (!HandlerTraits<M>::Typed || std::is_same_v<typename HandlerTraits<M>::Arg, T> ||
                     std::is_same_v<typename HandlerTraits<M>::Arg, const T&>);

// A handler on R whose parameter names the event, so the event type can be deduced.
template <class M, class R>
concept TypedHandlerOf = HandlerTraits<M>::IsHandler && HandlerTraits<M>::Typed &&
                         EventRecord<typename HandlerTraits<M>::Event> &&
                         HandlerOf<M, R, typename HandlerTraits<M>::Event>;

template <class M>
using HandlerEvent = typename HandlerTraits<M>::Event;

// A parameterless handler on R (the integer channel).
template <class M, class R>
concept PlainHandlerOf = HandlerTraits<M>::IsHandler && !HandlerTraits<M>::Typed &&
                         std::is_convertible_v<R*, typename HandlerTraits<M>::Class*>;

class EventHandler {
public:
    template <class R, class M>
    static ListenerId IdOf(R* receiver, M handler) {
        static_assert(sizeof(M) <= sizeof(ListenerId::handler), "unexpected member-function pointer size");
        ListenerId id;
        id.receiver = AddressOf(receiver);
        id.handlerType = typeid(M);
        std::memcpy(id.handler.data(), &handler, sizeof(M));
        return id;
    }

    // The receiver's life flag when it is an engine object, else null.
    template <class R>
    static std::shared_ptr<engine::RefBlock> LifeOf(R* receiver) {
        if constexpr (std::is_base_of_v<engine::RefTarget, R>) {
            if (receiver) return static_cast<const engine::RefTarget*>(receiver)->Block();
        }
        return nullptr;
    }

    // A callable taking the record (or anything, for parameterless handlers) that runs the handler
    // on the receiver while the receiver lives.
    template <class R, class M>
    static auto Bind(R* receiver, M handler) {
        using C = typename HandlerTraits<M>::Class;
        C* target = receiver;
        return [target, handler, life = LifeOf(receiver)](const auto&... record) {
            if (life && !life->alive) return;
            if constexpr (HandlerTraits<M>::Typed) (target->*handler)(record...);
            else (target->*handler)();
        };
    }

private:
    // Pointers to one object through different bases must name the same receiver.
    template <class R>
    static const void* AddressOf(R* receiver) {
        if constexpr (std::is_polymorphic_v<R>) return receiver ? dynamic_cast<const void*>(receiver) : nullptr;
        else return static_cast<const void*>(receiver);
    }
};

}  // namespace Tesk::Observer
