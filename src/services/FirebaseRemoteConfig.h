#pragma once
// Stand-in for the remote-config client of the Firebase SDK. Its "server" is one JSON document
// (ConfigDocument) read from the source: the one set here (--remote-config), else the environment
// variable BRUMALO_REMOTE_CONFIG, else the document shipped in <data>/server/RemoteConfig.json.
// FetchAndActivate reads it on a worker thread, within the timeout, activates what it holds
// (a failed fetch keeps what was active) and calls back on that worker thread. Values are text;
// a key answers its active remote value, else its default, else "" (ValueSource says which).
// Thread-safe: reads on the main thread may meet an activation on the worker.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/ConfigDocument.h"
#include "services/Workers.h"

namespace services {

class FirebaseRemoteConfig {
public:
    static constexpr std::string_view SourceVariable = "BRUMALO_REMOTE_CONFIG";
    static constexpr double DefaultTimeout = 5;   // seconds

    enum class ValueSource { Static, Default, Remote };
    struct Value {
        std::string text;
        ValueSource source = ValueSource::Static;
    };
    struct FetchOutcome {
        bool ok = false;
        std::string source;
        std::string error;    // why not ok
        size_t keys = 0;      // keys activated
    };
    using FetchCallback = std::function<void(FetchOutcome)>;

    static FirebaseRemoteConfig& Instance();   // the current engine's

    void SetSource(std::string source) { explicitSource = std::move(source); }   // a path or URL; "" for the default
    std::string Source() const;                                                   // the one a fetch uses now
    static std::filesystem::path ShippedDocument();                               // <data>/server/RemoteConfig.json
    void SetTimeout(double seconds) { timeout = seconds; }
    double Timeout() const { return timeout; }

    void SetDefaults(std::map<std::string, std::string> defaults);
    // Main thread; `callback` runs on a worker thread once the fetch has ended either way.
    void FetchAndActivate(FetchCallback callback);
    Value GetValue(std::string_view key) const;
    size_t FetchesStarted() const { return fetches; }
    // What the last fetch got (nullopt before one ended), and an answer every later fetch gets
    // instead of reading the source: a replay hands its run what the recorded run fetched.
    std::optional<ConfigDocument> LastAnswer() const;
    void AnswerWith(ConfigDocument answer) { pinned = std::move(answer); }

    void Shutdown() { workers.StopAll(); }   // no callback after this returns
    void TearDown() { Shutdown(); }

private:
    std::string explicitSource;
    double timeout = DefaultTimeout;
    size_t fetches = 0;
    std::optional<ConfigDocument> pinned;
    mutable std::mutex mutex;                   // guards the two maps and the last answer
    std::optional<ConfigDocument> lastAnswer;
    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> active;
    Workers workers;
};

}  // namespace services
