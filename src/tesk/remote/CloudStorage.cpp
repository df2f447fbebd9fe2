/*
 * Routes the Download overloads to one logging helper and keeps tasks in a queue, so callers can
 * use the storage interface without a client behind it.
 */
#include "tesk/remote/CloudStorage.h"

#include <fmt/format.h>

#include "tesk/Excutor.h"
#include "tesk/Logs.h"

namespace Tesk {

void CloudStorage::OnAwake() {
    available = false;
    Logs::Log(fmt::format("{}Flag FIREBASE & FCS was not set for Firebase Cloud Storage", Prefix));
}

void CloudStorage::NotEnabled() const { Logs::Log(fmt::format("{}Turn on `Use Cloud Storage` in `ApiSettings` first", Prefix)); }

void CloudStorage::Download(std::string_view, std::function<void(Bytes)>) { NotEnabled(); }
void CloudStorage::Download(std::string_view, int64_t, std::function<void(Bytes)>) { NotEnabled(); }
void CloudStorage::Download(std::string_view, std::string_view) { NotEnabled(); }

void CloudStorage::CallOnAvailable(std::function<void()> task) {
    // An empty function is dropped here, because calling it later would throw
    // std::bad_function_call. Queued therefore counts only callable tasks.
    if (!task) return;
    if (available) Excutor::Schedule(std::move(task));
    else callOnAvailable.push_back(std::move(task));
}

}  // namespace Tesk
