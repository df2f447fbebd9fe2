/*
 * Answers typed reads from one of two sources, chosen by the available flag: the local map of
 * boxed defaults until the fetch has ended, and the service's text after that. OnAwake starts the
 * chain in which Fetch leads to OnFetched, which turns the flag on and releases the queued tasks.
 * The flag, the queue and the defaults have no lock, so the fetch continuation passes through
 * Excutor before it touches them.
 */
#include "tesk/remote/RemoteConfig.h"

#include <fmt/format.h>

#include "tesk/Excutor.h"
#include "tesk/Logs.h"
#include "tesk/firebase/TeskFirebaseCore.h"
#include "tesk/remote/ParseRemoteData.h"

namespace Tesk {

using Api::TeskFirebase::ParseRemoteData;
using Api::TeskFirebase::TeskFirebaseCore;

namespace {

void Debug(std::string_view line) { Logs::Log(fmt::format("{}{}", RemoteConfig::Prefix, line)); }

// A typed read's answer from its boxed default before the fetch: the value when it is boxed as
// that type (a narrower number widened), else the type's zero.
template <class T>
T Unboxed(const BoxedValue* value) {
    // Whole and fractional kinds are not converted into each other: a default boxed as the int32_t
    // 30 reads as 30 through GetLong but as 0 through GetDouble.
    if (!value) return T{};
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(value)) return *b;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (auto* l = std::get_if<int64_t>(value)) return *l;
        if (auto* i = std::get_if<int32_t>(value)) return *i;
    } else {
        if (auto* d = std::get_if<double>(value)) return *d;
        if (auto* f = std::get_if<float>(value)) return *f;
    }
    return T{};
}

}  // namespace

void RemoteConfig::OnAwake() {
    available = false;
    // The lambda captures nothing and asks for Instance() when it runs, because this component may
    // be gone by then.
    TeskFirebaseCore::Instance()->InitModule([] {
        if (auto* config = Instance()) config->Fetch();
    });
}

void RemoteConfig::OnDestroy() {
    services::FirebaseRemoteConfig::Instance().Shutdown();
    // The override replaces the base class's OnDestroy, so that one has to be called explicitly.
    SingletonBehaviourDontDestroy<RemoteConfig>::OnDestroy();
}

void RemoteConfig::Fetch() {
    // The flag also goes on after a failed fetch, so calling this again then does not retry.
    if (available) return;
    Excutor::Instance();   // the continuation comes from a worker thread
    services::FirebaseRemoteConfig::Instance().FetchAndActivate([](services::FirebaseRemoteConfig::FetchOutcome outcome) {
        // The task owns the outcome, because the callback's parameter no longer exists when the
        // task runs.
        Excutor::Schedule([outcome = std::move(outcome)] {
            if (auto* config = Instance()) config->OnFetched(outcome);
        });
    });
}

void RemoteConfig::OnFetched(const services::FirebaseRemoteConfig::FetchOutcome& outcome) {
    if (outcome.ok) Debug("Fetch Completed.");
    else Logs::LogError(fmt::format("{}Fetch faild err={}; the registered defaults stay in force", Prefix, outcome.error));
    // Set after a failure too: it means that the fetch has ended, not that it succeeded. Otherwise
    // the queued tasks would wait forever.
    available = true;
    PushDefaults();
    if (callOnAvailable.empty()) return;
    // One task holds the whole queue, which keeps its order. An action that calls CallOnAvailable
    // finds the flag on and is scheduled separately, so the vector being walked does not change.
    Excutor::Schedule([queued = std::move(callOnAvailable)] {
        for (const auto& action : queued) action();
    });
    // The standard leaves a moved-from vector in an unspecified state; clear makes it certainly
    // empty.
    callOnAvailable.clear();
}

// Before: only a completed fetch handed the defaults over, so a failed one left every key reading
// ""/false/0 (consent off, the banner destroyed, capping at 0). Now they are handed over as they
// are registered, whatever the fetch does.
void RemoteConfig::PushDefaults() {
    // The complete set is rebuilt and sent on each call, so registering three keys one by one
    // sends maps of 1, 2 and 3 entries.
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : defaults) texts.emplace(key, TextOf(value));
    services::FirebaseRemoteConfig::Instance().SetDefaults(std::move(texts));
}

void RemoteConfig::AddBoxedDefault(std::string_view key, BoxedValue value) {
    // A repeated key returns before the log and the push. The map's std::less<> lets it be
    // searched by string_view without building a string.
    if (defaults.contains(key)) return;
    Debug(fmt::format("Add Default {0}={1}", key, TextOf(value)));
    // The log line above has to come first, since the value is moved from here.
    defaults.emplace(std::string(key), std::move(value));
    PushDefaults();
}

std::string RemoteConfig::RemoteText(std::string_view key, std::string_view configNamespace) {
    // The lookup uses the key alone; configNamespace only changes the log line.
    std::string text = services::FirebaseRemoteConfig::Instance().GetValue(key).text;
    if (configNamespace.empty()) Debug(fmt::format("Get remote key ={}, value=[{}]", key, text));
    else Debug(fmt::format("Get remote key={}, namespace={}, value=[{}]", key, configNamespace, text));
    return text;
}

// Null tells an unregistered key from one registered with an empty or zero value. The pointer
// leads into a map node, which later insertions leave in place.
const BoxedValue* RemoteConfig::LocalDefault(std::string_view key) const {
    auto it = defaults.find(key);
    return it == defaults.end() ? nullptr : &it->second;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view configNamespace) {
    if (available) return RemoteText(key, configNamespace);
    const BoxedValue* value = LocalDefault(key);
    // An unregistered key and a default whose text is empty both read as "" here.
    std::string text = value ? TextOf(*value) : std::string();
    Debug(fmt::format("Get default key={0}, value=[{1}]", key, text));
    return text;
}

// The member pointer fixes T for both branches, so the parsed reading and the boxed one have the
// same type. A further type needs its own branch in Unboxed, whose last one looks for double and
// float.
template <class T>
T RemoteConfig::TypedRead(std::string_view key, std::string_view configNamespace, T (ParseRemoteData::*reading)() const) {
    if (available) return (ParseRemoteData(RemoteText(key, configNamespace)).*reading)();
    const T value = Unboxed<T>(LocalDefault(key));
    Debug(fmt::format("Get default key={0}, value=[{1}]", key, value));
    return value;
}

bool RemoteConfig::GetBool(std::string_view key, std::string_view configNamespace) {
    return TypedRead(key, configNamespace, &ParseRemoteData::BooleanValue);
}

int64_t RemoteConfig::GetLong(std::string_view key, std::string_view configNamespace) {
    return TypedRead(key, configNamespace, &ParseRemoteData::LongValue);
}

double RemoteConfig::GetDouble(std::string_view key, std::string_view configNamespace) {
    return TypedRead(key, configNamespace, &ParseRemoteData::DoubleValue);
}

void RemoteConfig::CallOnAvailable(std::function<void()> task) {
    if (!task) return;
    // Scheduled rather than called directly, so the task is deferred whether or not the fetch has
    // ended.
    if (available) Excutor::Schedule(std::move(task));
    else callOnAvailable.push_back(std::move(task));
}

// The strings are owned, not views, because the read happens when the queued task runs, long after
// the caller's text may be gone. A default registered in the meantime therefore still counts. An
// empty action queues nothing, so no read is logged.
void RemoteConfig::GetStringAsync(std::string key, std::function<void(std::string)> action, std::string configNamespace) {
    ReadAsync(std::move(key), std::move(action), std::move(configNamespace), &RemoteConfig::GetString);
}

void RemoteConfig::GetBoolAsync(std::string key, std::function<void(bool)> action, std::string configNamespace) {
    ReadAsync(std::move(key), std::move(action), std::move(configNamespace), &RemoteConfig::GetBool);
}

void RemoteConfig::GetLongAsync(std::string key, std::function<void(int64_t)> action, std::string configNamespace) {
    ReadAsync(std::move(key), std::move(action), std::move(configNamespace), &RemoteConfig::GetLong);
}

// ReadAsync deduces T from the action and from the getter, so their types must agree exactly.
void RemoteConfig::GetDoubleAsync(std::string key, std::function<void(double)> action, std::string configNamespace) {
    ReadAsync(std::move(key), std::move(action), std::move(configNamespace), &RemoteConfig::GetDouble);
}

}  // namespace Tesk
