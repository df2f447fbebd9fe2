/*
 * Shows or hides a mark by polling: OnUpdate adds up frame time and, once LookEvery has passed,
 * sets the mark to what Stalled answers. Stalled tests the reception's guest and room lists first
 * and searches the scene for rooms only when those leave the question open.
 */
#include "game/ui/QueueHint.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Time.h"
#include "game/guests/Customer.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Room.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(QueueHint);

void QueueHint::Bind(engine::FieldBinder& b) {
    b.Field("reception", reception);
    b.Field("mark", mark);
}

bool QueueHint::Stalled() const {
    if (!reception) return false;
    // An empty entry counts as no guest, so a list of two empty slots means nobody waits.
    const bool waiting = std::any_of(reception->waitingCustomers.begin(), reception->waitingCustomers.end(),
                                     [](const auto& c) { return static_cast<bool>(c); });
    const bool roomToGive = std::any_of(reception->canUseRoom.begin(), reception->canUseRoom.end(),
                                        [](const auto& r) { return static_cast<bool>(r); });
    if (!waiting || roomToGive) return false;
    for (auto* room : engine::Engine::Instance().FindObjectsOfType<Room>())
        if (room->logDirty && room->logDirty->activeSelf()) return true;
    return false;
}

void QueueHint::OnStart() {
    if (mark) mark->SetActive(false);
}

void QueueHint::OnUpdate() {
    sinceLook += engine::Time::deltaTime();
    if (sinceLook < LookEvery) return;
    // Reset to zero, not reduced by LookEvery: at 0.3 s a frame, the looks come every 0.6 s.
    sinceLook = 0;
    if (mark) {
        const bool show = Stalled();
        if (mark->activeSelf() != show) mark->SetActive(show);
    }
}

}  // namespace Halvane::Brumalo
