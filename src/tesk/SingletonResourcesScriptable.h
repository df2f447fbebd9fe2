#pragma once
// Data-asset singleton read from a resource file.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"
#include "tesk/Logs.h"

namespace Tesk {

// An asset read from the resource file at ResourcePath() ("{0}/{1}" with the class name twice).
// T provides `void Load(const nlohmann::ordered_json& json, const std::string& file)`, which throws
// engine::ResourceError naming the entry and field when the data is unusable.
template <class T>
class SingletonResourcesScriptable {
public:
    virtual ~SingletonResourcesScriptable() = default;

    static T* Instance() {
        if (!Slot()) {
            auto path = ResourcePath();
            auto json = engine::Resources::LoadJson(path);
            if (!json) {
                Logs::LogError(fmt::format("[{}] Wrong resources path: {}!", engine::ShortTypeName<T>(), path));
                return nullptr;
            }
            auto asset = std::make_unique<T>();
            asset->Load(*json, engine::Resources::PathOf(path).string());
            Slot() = std::move(asset);
            static_cast<SingletonResourcesScriptable<T>*>(Slot().get())->Initialize();
            Logs::Log(fmt::format("[{}] Initialized.", engine::ShortTypeName<T>()));
        }
        return Slot().get();
    }
    static bool Initialized() { return Slot() != nullptr; }
    static std::string ResourcePath() {
        auto name = engine::ShortTypeName<T>();
        return fmt::format("{0}/{1}", name, name);
    }
    virtual void Preload() {}
    // Tests and tools install an asset built in code.
    static void SetInstance(std::unique_ptr<T> asset) { Slot() = std::move(asset); }

protected:
    virtual void Initialize() = 0;

private:
    struct State {
        std::unique_ptr<T> asset;
    };
    static std::unique_ptr<T>& Slot() { return engine::Engine::Instance().slots().Get<State>().asset; }
};

}  // namespace Tesk
