#pragma once
// Per-engine state of code that is not a member of the engine: the framework's singletons, the
// game's bindings, small caches. One slot per type T, made with T's default constructor on first
// access and destroyed with the engine, newest first.
//
//   struct Bus { std::vector<Listener> listeners; };
//   auto& bus = engine::Engine::Instance().slots().Get<Bus>();
//
// Before a slot is destroyed, T::TearDown() runs if T has one, while the slot can still be
// reached (a service disposing itself asks for its own slot). Slots made during the tear-down
// are torn down first. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Slots {
public:
    Slots() = default;
    ~Slots() { Clear(); }
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    template <class T> T& Get() {
        const size_t id = IdOf<T>();
        if (id >= slots.size()) slots.resize(id + 1);
        if (!slots[id]) {
            slots[id] = std::make_unique<Holder<T>>();
            order.push_back(id);
        }
        return static_cast<Holder<T>&>(*slots[id]).value;
    }
    template <class T> T* Find() {   // null when the slot was never made
        const size_t id = IdOf<T>();
        return id < slots.size() && slots[id] ? &static_cast<Holder<T>&>(*slots[id]).value : nullptr;
    }
    size_t Count() const { return order.size(); }
    void Clear();   // tears down and destroys every slot, newest first

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void TearDown() = 0;
        bool tornDown = false;
    };
    template <class T> struct Holder final : Slot {
        T value;
        void TearDown() override {
            if constexpr (requires { value.TearDown(); }) value.TearDown();
        }
    };

    // A process-wide number per type: immutable once given, the same for every engine.
    static size_t NextId();
    template <class T> static size_t IdOf() {
        static const size_t id = NextId();
        return id;
    }

    std::vector<std::unique_ptr<Slot>> slots;   // by type number
    std::vector<size_t> order;                  // type numbers in the order their slots were made
};

}  // namespace engine
