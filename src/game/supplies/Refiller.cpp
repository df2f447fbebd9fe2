/*
 * Hands carried items over to the points that a carrier steps into. StartRefill tells the kinds of
 * point apart by cast, asks the collector for a matching item, sends it off with BeFill and then
 * updates the point. Throw does the same for a bin, taking the top item whatever its type.
 */
#include "game/supplies/Refiller.h"

#include "app/sound/SFX.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/staff/Waiter.h"
#include "game/facilities/Recycle.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillCollector.h"
#include "game/facilities/ShokuTable.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Refiller);

void Refiller::OnStart() {
    if (!myCollector) myCollector = GetComponent<RefillCollector>();
}

void Refiller::StartRefill(IRefillable* point) {
    if (isRefilling || !point) return;
    ARefiller::StartRefill(point);
    if (!myCollector) myCollector = GetComponent<RefillCollector>();
    RefillCollector* collector = myCollector.Get();

    if (auto* amount = dynamic_cast<RefillByAmount*>(point)) {
        if (!collector) return;
        auto* item = collector->GetObject(amount->NeedType());
        // Without a matching item the refiller stays marked as refilling until it leaves.
        if (!item) return;
        item->BeFill(amount->FillTarget(), true);
        amount->Fill();
        // Comes after BeFill, whose callback has already taken the item off the stack, so only the
        // remaining items are moved.
        collector->ReOrganize();
        amount->OnCompleted();
        EndRefill(point);
        return;
    }
    if (auto* recycle = dynamic_cast<Recycle*>(point)) {
        // Nothing is delivered at this step; the bin receives a pointer to this refiller, and the
        // refill is not ended here.
        recycle->character = this;
        return;
    }
    if (auto* table = dynamic_cast<ShokuTable*>(point)) {
        if (!collector) return;
        // A waiter serves only the dishes of its own missions at this table; the player any it wants.
        auto* waiter = GetComponent<Waiter>();
        if (auto* item = collector->GetObject(waiter ? waiter->DishFor(*table) : table->NeedObjectType())) {
            item->BeFill(table->FillTarget(), true);
            // The item can still be read after BeFill because it removes itself only once its
            // flight time has passed.
            table->Fill(item->Type(), waiter);
            collector->ReOrganize();
            table->OnCompleted();
        } else if (waiter && waiter->HasMissionAt(*table)) {
            waiter->ThrowFood();
        }
        EndRefill(point);
    }
}

// No ReOrganize is needed for the carried items, as the ones below the top keep their heights.
void Refiller::Throw(Recycle* recycle) {
    if (!recycle) return;
    if (!myCollector) myCollector = GetComponent<RefillCollector>();
    if (!myCollector) return;
    auto* item = myCollector->GetLastObject();
    if (!item) return;
    item->BeFill(recycle->FillTarget(), true);
    if (auto* sfx = Tesk::SFX::Instance()) sfx->Vibrate(false);
}

void Refiller::Bind(engine::FieldBinder& b) {
    ARefiller::Bind(b);
    b.Field("myCollector", myCollector);
}

}  // namespace Halvane::Brumalo
