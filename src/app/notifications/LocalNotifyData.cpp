/*
 * Loads the authored reminders once and hands out the same object afterwards. The engine slot
 * holds the result and a flag saying the load was tried.
 */
#include "app/notifications/LocalNotifyData.h"

#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "tesk/Logs.h"

namespace Tesk::Api::Notifications {

namespace {
struct Loaded {
    bool read = false;
    std::unique_ptr<LocalNotifyData> asset;
};
}  // namespace

LocalNotifyData* LocalNotifyData::Instance() {
    auto& slot = engine::Engine::Instance().slots().Get<Loaded>();
    if (slot.read) return slot.asset.get();
    // Set before loading, so a missing file is logged once and later calls return null without
    // trying again.
    slot.read = true;
    auto json = engine::Resources::LoadJson(ResourcePath);
    if (!json) {
        Logs::LogError(std::string("File not found at Resources/") + ResourcePath);
        return nullptr;
    }
    auto asset = std::make_unique<LocalNotifyData>();
    std::vector<engine::PendingRef> refs;
    engine::FieldBinder binder(*json, engine::Resources::PathOf(ResourcePath).string(), nullptr, refs);
    binder.Field("data", asset->data);
    binder.Finish();
    // Stored only after binding has finished, so a half-read list is never handed out.
    slot.asset = std::move(asset);
    return slot.asset.get();
}

}  // namespace Tesk::Api::Notifications
