#pragma once
// Data-asset singletons: one shared instance per class, made empty or from a resource file.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/ResetHooks.h"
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
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance = [] {
            engine::AddResetHook([] { Slot().reset(); });
            return std::unique_ptr<T>();
        }();
        return instance;
    }
};

}  // namespace Tesk

#include "tesk/SingletonResourcesScriptable.h"
