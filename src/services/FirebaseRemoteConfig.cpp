/*
 * Fetches a configuration document on a worker and answers lookups from two maps, the fetched
 * values ahead of the defaults. A successful fetch replaces the active map under the mutex and
 * then calls back through the workers. Lookups take the same mutex, so they see either the whole
 * old set or the whole new one.
 */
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
    // Source, timeout and pinned answer are copied before the worker starts, so later setter calls
    // affect only the next fetch and the worker never reads those unlocked fields.
    workers.RunOnce([this, source = Source(), wait = timeout, pin = pinned, callback = std::move(callback)](const std::atomic<bool>& stopping) {
        ConfigDocument document = pin ? *pin : ConfigDocument::Fetch(source, wait, stopping);
        FetchOutcome outcome{document.ok, source, document.error, document.values.size()};
        {
            // This scope ends before the callback, which may therefore call GetValue without
            // locking the mutex twice.
            std::lock_guard lock(mutex);
            lastAnswer = document;
            if (document.ok) {
                // The set is replaced, not merged: a key gone from the new document falls back to
                // its default.
                active.clear();
                for (auto& [key, text] : document.values) active.emplace(key, text);
            }
        }
        if (callback) workers.Deliver([&] { callback(std::move(outcome)); });
    });
}

std::optional<ConfigDocument> FirebaseRemoteConfig::LastAnswer() const {
    std::lock_guard lock(mutex);
    return lastAnswer;
}

FirebaseRemoteConfig::Value FirebaseRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

}  // namespace services
