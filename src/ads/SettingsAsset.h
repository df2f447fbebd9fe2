#pragma once
// How the three ad settings assets are found: read once per engine from "{0}/{1}" with the type
// name twice; a missing file logs the asset's own error once and answers null, so that network's
// side is simply not started. Tests install an asset built in code.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"

namespace Tesk::Api::Ads {

template <class T>
class SettingsAsset {
public:
    static T* Instance() {
        auto& state = engine::Engine::Instance().slots().Get<State>();
        if (!state.asset && !state.missing) {
            const auto name = engine::ShortTypeName<T>();
            const auto path = fmt::format("{0}/{1}", name, name);
            if (auto json = engine::Resources::LoadJson(path)) {
                auto asset = std::make_unique<T>();
                asset->Load(*json, engine::Resources::PathOf(path).string());
                state.asset = std::move(asset);
            } else {
                state.missing = true;
                engine::Log::Error(T::MissingError() + path);
            }
        }
        return state.asset.get();
    }
    static void SetInstance(std::unique_ptr<T> asset) {
        auto& state = engine::Engine::Instance().slots().Get<State>();
        state.asset = std::move(asset);
        state.missing = !state.asset;
    }

private:
    struct State {
        std::unique_ptr<T> asset;
        bool missing = false;
    };
};

}  // namespace Tesk::Api::Ads
