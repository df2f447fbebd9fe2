#pragma once
// The generic registration table: key -> registrations in order of first registration.
//
// Each key's registrations sit in a shared list that a dispatch holds on to while it runs; a
// change made during a dispatch copies the list first. So a dispatch calls exactly the
// registrations present when it began, and nothing it runs can pull the list from under it
// (not even dropping the whole table).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "tesk/Logs.h"
#include "tesk/TeskConfig.h"
#include "tesk/observer/EventKey.h"
#include "tesk/observer/ListenerId.h"

namespace Tesk::Observer {

template <class TKey, class TValue>
class EventObserver {
public:
    using Callback = std::function<void(const TValue*)>;   // payload may be null
    struct Registration {
        ListenerId code;
        Callback callback;
    };
    using Registrations = std::vector<Registration>;
    using Key = EventKey<TKey>;

    bool EnableDebugLog = false;

    // Files `callback` under `code`; a callback already filed there is replaced in place.
    void AddByHashCode(const TKey& key, const ListenerId& code, Callback callback) {
        if (!callback) {
            RefuseAdd(key);
            return;
        }
        if (DebugOn()) Logs::Log(fmt::format("[EventDispatcher] Register Key: {0} - {1}", Key::Describe(key), code.ToString()));
        auto& list = observerDictionary[key];
        if (!list) list = std::make_shared<Registrations>();
        for (auto& r : Writable(list))
            if (r.code == code) {
                r.callback = std::move(callback);
                return;
            }
        list->push_back({code, std::move(callback)});
    }

    void RemoveByHashCode(const TKey& key, const ListenerId& code) {
        auto it = observerDictionary.find(key);
        if (it == observerDictionary.end()) return;
        auto& list = it->second;
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].code == code) {
                auto& writable = Writable(list);
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        if (DebugOn()) Logs::Log(fmt::format("[EventDispatcher] UnRegister Key: {0} - {1}", Key::Describe(key), code.ToString()));
    }

    void RemoveByKey(const TKey& key) {
        if (observerDictionary.erase(key) > 0 && DebugOn())
            Logs::Log(fmt::format("[EventDispatcher] UnRegister All of Key: {0}", Key::Describe(key)));
    }

    // Calls every registration of `key` present now, in order. An exception from a callback ends
    // the dispatch and reaches the caller. Touches no member once the first callback has run.
    void Dispatch(const TKey& key, const TValue* payload) {
        if constexpr (std::is_pointer_v<TKey>) {
            if (key == nullptr) {
                Logs::LogError(fmt::format("[EventDispatcher] Cannot dispatch with null key of type={}", Key::TypeName(key)));
                return;
            }
        }
        auto it = observerDictionary.find(key);
        if (it == observerDictionary.end() || it->second->empty()) return;
        std::shared_ptr<const Registrations> snapshot = it->second;
        const bool debug = DebugOn();
        if (debug)
            Logs::Log(fmt::format("[EventDispatcher] Dispatch total_events={0}, key={1})", snapshot->size(), Key::Describe(key)));
        for (const auto& r : *snapshot) {
            if (debug)
                Logs::Log(fmt::format("[EventDispatcher] Invoke callback: key={0}, action={1})", Key::Describe(key), r.code.ToString()));
            r.callback(payload);
        }
    }

    void Clear() { observerDictionary.clear(); }

protected:
    bool DebugOn() const { return EnableDebugLog && TeskConfig::LogEnable; }
    static void RefuseAdd(const TKey& key) {
        Logs::LogError(fmt::format("[EventDispatcher] Cannot AddListener for key {} with null eventCallback", Key::TypeName(key)));
    }
    static void RefuseRemove(const TKey& key) {
        Logs::LogError(fmt::format("[EventDispatcher] Cannot RemoveListener for key {} with null eventCallback", Key::TypeName(key)));
    }

    std::unordered_map<TKey, std::shared_ptr<Registrations>, typename Key::Hash, typename Key::Equal> observerDictionary;

private:
    // The list, copied first when a running dispatch still holds it.
    static Registrations& Writable(std::shared_ptr<Registrations>& list) {
        if (list.use_count() > 1) list = std::make_shared<Registrations>(*list);
        return *list;
    }
};

}  // namespace Tesk::Observer
