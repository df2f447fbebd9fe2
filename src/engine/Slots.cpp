/*
 * Hands out type numbers and tears slots down newest first.
 */
#include "engine/Slots.h"

#include <atomic>

namespace engine {

size_t Slots::NextId() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Slots::Clear() {
    while (!order.empty()) {
        const size_t id = order.back();
        Slot& slot = *slots[id];
        if (!slot.tornDown) {
            slot.tornDown = true;
            slot.TearDown();
            if (order.back() != id) continue;   // it made newer slots: they go first
        }
        order.pop_back();
        // Taken out of both lists before it is destroyed, so Find for this type returns null from
        // within the destructor.
        std::unique_ptr<Slot> dying = std::move(slots[id]);
    }
    slots.clear();
}

}  // namespace engine
