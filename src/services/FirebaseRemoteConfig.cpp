#include "services/FirebaseRemoteConfig.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "services/ConfigDocument.h"

namespace services {

FirebaseRemoteConfig& FirebaseRemoteConfig::Instance() { return engine::Engine::Instance().slots().Get<FirebaseRemoteConfig>(); }

std::filesystem::path FirebaseRemoteConfig::ShippedDocument() { return engine::Resources::DataFolder() / "server" / "RemoteConfig.json"; }

std::string FirebaseRemoteConfig::Source() const {
    if (!explicitSource.empty()) return explicitSource;
    if (const char* variable = std::getenv(std::string(SourceVariable).c_str()); variable && *variable) return variable;
    return ShippedDocument().string();
}

void FirebaseRemoteConfig::SetDefaults(std::map<std::string, std::string> values) {
    std::lock_guard lock(mutex);
    defaults.clear();
    for (auto& [key, text] : values) defaults.emplace(key, std::move(text));
}

void FirebaseRemoteConfig::FetchAndActivate(FetchCallback callback) {
    ++fetches;
    workers.RunOnce([this, source = Source(), wait = timeout, callback = std::move(callback)](const std::atomic<bool>& stopping) {
        ConfigDocument document = ConfigDocument::Fetch(source, wait, stopping);
        FetchOutcome outcome{document.ok, source, document.error, document.values.size()};
        if (document.ok) {
            std::lock_guard lock(mutex);
            active.clear();
            for (auto& [key, text] : document.values) active.emplace(key, std::move(text));
        }
        if (callback) workers.Deliver([&] { callback(std::move(outcome)); });
    });
}

FirebaseRemoteConfig::Value FirebaseRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

}  // namespace services
