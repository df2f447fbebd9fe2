#pragma once
// A widget's listener list. Listeners are called in the order added, over a snapshot, so a
// listener may add or remove listeners (its own included) while the event runs.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {   // returns the id RemoveListener takes
        int id = nextId++;
        listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        auto snapshot = listeners;
        for (auto& [id, listener] : snapshot)
            if (Has(id) && listener) listener(args...);
    }

private:
    bool Has(int id) const {
        for (auto& entry : listeners)
            if (entry.first == id) return true;
        return false;
    }

    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
};

}  // namespace engine::ui
