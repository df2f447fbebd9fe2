#pragma once
// Placeholder for Firebase Cloud Storage: the build has no storage client. When created it logs
// that the feature is off; a download logs how to turn it on and does nothing else (its callback
// never runs); tasks queued with CallOnAvailable stay queued, since it never becomes available.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk {

class CloudStorage : public SingletonBehaviourDontDestroy<CloudStorage> {
public:
    static constexpr std::string_view Prefix = "[FIREBASE-FCS] ";
    using Bytes = std::vector<uint8_t>;

    void Download(std::string_view cloudChildPath, std::function<void(Bytes)> callback);
    void Download(std::string_view cloudChildPath, int64_t maxAllowSize, std::function<void(Bytes)> callback);
    void Download(std::string_view cloudChildPath, std::string_view destinationFilePath);
    void CallOnAvailable(std::function<void()> task);
    bool Available() const { return available; }
    size_t Queued() const { return callOnAvailable.size(); }

protected:
    void OnAwake() override;

private:
    void NotEnabled() const;

    bool available = false;
    std::vector<std::function<void()>> callOnAvailable;
};

}  // namespace Tesk
