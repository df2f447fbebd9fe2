#pragma once
// Data-asset singletons: one shared instance per class and engine, made empty or from a resource
// file, and destroyed with the engine.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/TypeName.h"
#include "tesk/Logs.h"

namespace Tesk {

// An asset made empty on first access, then Initialize().
template <class T>
class SingletonScriptable {
public:
    virtual ~SingletonScriptable() = default;

    static T* Instance() {
        if (!Slot()) {
            Slot() = std::make_unique<T>();
            static_cast<SingletonScriptable<T>*>(Slot().get())->Initialize();
            Logs::Log(fmt::format("[{}] Initialized.", engine::ShortTypeName<T>()));
        }
        return Slot().get();
    }
    static bool Initialized() { return Slot() != nullptr; }

protected:
    virtual void Initialize() = 0;

private:
    struct State {
        std::unique_ptr<T> asset;
    };
    static std::unique_ptr<T>& Slot() { return engine::Engine::Instance().slots().Get<State>().asset; }
};

}  // namespace Tesk

#include "tesk/SingletonResourcesScriptable.h"
