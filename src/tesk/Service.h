#pragma once
// Plain-object services: one shared instance per class and engine, made on first access with the
// parameterless constructor, then Initialize(). Dispose() runs once, calls OnDispose() and
// forgets the instance; an access during disposal gets the instance being disposed and never
// makes a second one; after it, a fresh one is made. The engine's end disposes it.
#include <memory>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/TypeName.h"
#include "tesk/Logs.h"

namespace Tesk {

template <class T>
class Service {
public:
    virtual ~Service() = default;

    static T* Instance() {
        auto& slot = Slot();
        if (slot.instance) return slot.instance.get();
        if (slot.disposing) return nullptr;
        slot.instance = std::make_unique<T>();
        static_cast<Service<T>*>(slot.instance.get())->Initialize();
        Logs::Log(fmt::format("[Service][{}] Initialized", engine::ShortTypeName<T>()));
        return slot.instance.get();
    }
    static bool Initialized() { return Slot().instance != nullptr; }
    virtual void Preload() {}

    void Dispose() {
        if (destroying) return;
        destroying = true;
        auto& slot = Slot();
        slot.disposing = true;
        OnDispose();
        slot.disposing = false;
        if (slot.instance.get() == static_cast<T*>(this)) slot.instance.reset();  // deletes this: last statement
    }

protected:
    virtual void Initialize() = 0;
    virtual void OnDispose() {}
    bool destroying = false;

private:
    struct State {
        std::unique_ptr<T> instance;
        bool disposing = false;
        void TearDown() {
            if (instance) instance->Dispose();
        }
    };
    static State& Slot() { return engine::Engine::Instance().slots().Get<State>(); }
};

}  // namespace Tesk
