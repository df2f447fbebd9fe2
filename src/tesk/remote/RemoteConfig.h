#pragma once
// Remote configuration: registered defaults, one fetch per run, typed reads.
//
// Collecting: AddDefault registers a key's default (the first registration wins) and hands the
// defaults to the remote-config service at once, so they are in force whatever the fetch does; the
// synchronous reads answer from the defaults; the asynchronous reads and CallOnAvailable queue.
// Once Firebase is available (TeskFirebaseCore) the fetch runs off the main thread. Its
// continuation is handed whole to the executor: on the main thread it logs one line ("Fetch
// Completed.", or the error "Fetch faild err=<source and reason>"), turns `available` on and
// hands everything queued to the executor, which runs it together on the next frame, in order.
// Fetched: a read answers the key's fetched value, else its default, else "" (parsed by
// ParseRemoteData); asynchronous reads answer on the next frame.
//
// Log lines carry "[FIREBASE-Remote] " and go to the framework log (errors always print).
// Tests: tests/tesk/RemoteConfigTest.cpp (a loopback server that answers, is slow, fails, lies).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/FirebaseRemoteConfig.h"
#include "tesk/BoxedValue.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk {

namespace Api::TeskFirebase {
class ParseRemoteData;
}

class RemoteConfig : public SingletonBehaviourDontDestroy<RemoteConfig> {
public:
    static constexpr std::string_view Prefix = "[FIREBASE-Remote] ";

    template <class T>
    void AddDefault(std::string_view key, T value) {
        AddBoxedDefault(key, Box(std::move(value)));
    }
    void AddBoxedDefault(std::string_view key, BoxedValue value);

    std::string GetString(std::string_view key, std::string_view configNamespace = {});
    bool GetBool(std::string_view key, std::string_view configNamespace = {});
    int64_t GetLong(std::string_view key, std::string_view configNamespace = {});
    double GetDouble(std::string_view key, std::string_view configNamespace = {});

    void GetStringAsync(std::string key, std::function<void(std::string)> action, std::string configNamespace = {});
    void GetBoolAsync(std::string key, std::function<void(bool)> action, std::string configNamespace = {});
    void GetLongAsync(std::string key, std::function<void(int64_t)> action, std::string configNamespace = {});
    void GetDoubleAsync(std::string key, std::function<void(double)> action, std::string configNamespace = {});

    // Runs `task` on the next frame once the fetch has finished; queued until then.
    void CallOnAvailable(std::function<void()> task);
    bool Available() const { return available; }
    const std::map<std::string, BoxedValue, std::less<>>& Defaults() const { return defaults; }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void Fetch();
    void OnFetched(const services::FirebaseRemoteConfig::FetchOutcome& outcome);
    void PushDefaults();
    // The fetched (or default) text of `key`, logged as the read says.
    std::string RemoteText(std::string_view key, std::string_view configNamespace);
    const BoxedValue* LocalDefault(std::string_view key) const;
    // A typed read: the fetched (or default) text parsed, or before the fetch the boxed default.
    template <class T>
    T TypedRead(std::string_view key, std::string_view configNamespace, T (Api::TeskFirebase::ParseRemoteData::*reading)() const);
    template <class T>
    void ReadAsync(std::string key, std::function<void(T)> action, std::string configNamespace,
                   T (RemoteConfig::*read)(std::string_view, std::string_view)) {
        if (!action) return;
        CallOnAvailable([key = std::move(key), action = std::move(action), configNamespace = std::move(configNamespace), read] {
            if (auto* config = Instance()) action((config->*read)(key, configNamespace));
        });
    }

    bool available = false;
    std::vector<std::function<void()>> callOnAvailable;
    std::map<std::string, BoxedValue, std::less<>> defaults;
};

}  // namespace Tesk
