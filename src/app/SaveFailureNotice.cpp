/*
 * Turns the open store's failed commit into a reason, a sorted list of logical keys and a file
 * name, and words them for the player or for a log. Nothing is kept here, so each call to Current
 * reflects the store at that moment.
 */
#include "app/SaveFailureNotice.h"

#include <algorithm>
#include <mutex>

#include "engine/Engine.h"
#include "engine/OneLine.h"
#include "engine/Prefs.h"
#include "tesk/SecureData.h"
#include "tesk/SecureDataError.h"

namespace Tesk {

std::optional<SaveFailureNotice::Failure> SaveFailureNotice::Current() {
    // Asked first, so that a call before the engine exists does not reach for its instance.
    if (!engine::Engine::Exists()) return std::nullopt;
    auto& slot = engine::Engine::Instance().prefs();
    std::lock_guard lock(slot.mutex);   // looks at the open store without opening one
    if (!slot.store || !slot.store->Failure()) return std::nullopt;
    const auto& unsaved = *slot.store->Failure();
    Failure failure{unsaved.reason, {}, slot.store->File().string()};
    for (const auto& storeKey : unsaved.keys) {
        try {
            failure.keys.push_back(engine::OneLine(Core::Data::SecureData::DecryptKey(storeKey)));
        } catch (const Core::Data::SecureDataError&) {
            // A key that does not decipher is still listed, under its stored name, so no waiting
            // entry goes unmentioned.
            failure.keys.push_back(engine::OneLine(storeKey));
        }
    }
    std::sort(failure.keys.begin(), failure.keys.end());
    return failure;
}

std::string SaveFailureNotice::Text(const Failure& failure) { return "Cannot save progress: " + failure.reason; }

std::string SaveFailureNotice::Line(const Failure& failure) {
    std::string keys;
    for (const auto& key : failure.keys) keys += (keys.empty() ? "" : ", ") + key;
    return "cannot save progress: " + failure.reason + " (" + keys + " in " + failure.file + ")";
}

}  // namespace Tesk
