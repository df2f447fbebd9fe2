#pragma once
// The game's authored reminders (data/resources/LocalNotifyData/LocalNotifyData.json: "data", a
// list of NotifyInfo), read on first use. A missing file logs "File not found at
// Resources/LocalNotifyData/LocalNotifyData" and gives none; a broken one raises ResourceError
// naming the file, the entry and the field.
#include <string>
#include <vector>

#include "app/notifications/NotifyInfo.h"

namespace Tesk::Api::Notifications {

class LocalNotifyData {
public:
    static constexpr const char* ResourcePath = "LocalNotifyData/LocalNotifyData";

    static LocalNotifyData* Instance();
    const std::vector<NotifyInfo>& Data() const { return data; }

    std::vector<NotifyInfo> data;
};

}  // namespace Tesk::Api::Notifications
