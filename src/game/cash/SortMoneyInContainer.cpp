/*
 * Stacks fee objects in a grid and holds their worth as one total, which the player's step into
 * the volume pays out. The objects in the stack are just pictures; cashTotal alone decides what is
 * paid. LyingCash reads that total when it saves, so it must be up to date before each call that
 * saves.
 */
#include "game/cash/SortMoneyInContainer.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/cash/CashObject.h"
#include "game/cash/LyingCash.h"
#include "game/EventDefine.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcher.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SortMoneyInContainer);

void SortMoneyInContainer::Sort(engine::SceneObject* cashObj, CashObject* money) {
    if (cashObj) {
        // The counters still name the free cell here and move on below. With rowMax 2, colMax 2
        // and highMax 3 a layer takes 4 objects, and the 13th lands in the first cell again.
        engine::Vector3 cell{colDistance * static_cast<float>(currentCol), highDistance * static_cast<float>(currentHigh),
                             rowDistance * static_cast<float>(currentRow)};
        engine::Tween::MoveLocal(cashObj->transform(), cell, MoveTime);
    }
    // Rows fill first, then columns, then layers; a full pile starts over in the first cell.
    if (++currentRow >= rowMax) {
        currentRow = 0;
        if (++currentCol >= colMax) {
            currentCol = 0;
            if (++currentHigh >= highMax) currentHigh = 0;
        }
    }
    if (money) {
        cashTotal += money->value;
        // Comes after the total has grown, because Lifted saves at once and would otherwise record
        // the cash as neither on the floor nor on the pile; and before the value is cleared, or it
        // would lift 0.
        LyingCash::Lifted(money->value);   // off the floor, onto the pile
        money->value = 0;   // the object is only a picture now: picking it up adds nothing
    }
}

void SortMoneyInContainer::OnStart() { LyingCash::PileStarted(*this); }

void SortMoneyInContainer::Init() { currentCol = currentRow = currentHigh = 0; }

void SortMoneyInContainer::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    // The next fee starts a new stack, as the present pictures fly to where the player stood on
    // entering.
    Init();
    const engine::Vector3 target = other.transform().position();
    for (int i = 0; i < transform().childCount(); ++i)
        engine::Tween::Move(*transform().GetChild(i), target, MoveTime);
    Tesk::UserData::SetCash(Tesk::UserData::CurrentCash() + cashTotal, true);
    if (cashTotal) Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnCashCollected{cashTotal});
    cashTotal = 0;
    // Must follow the reset: saving the old total would bring back, at the next start, cash that
    // is already paid out.
    LyingCash::Save();
}

void SortMoneyInContainer::Bind(engine::FieldBinder& b) {
    b.Field("currentCol", currentCol);
    b.Field("currentRow", currentRow);
    b.Field("currentHigh", currentHigh);
    b.Field("colMax", colMax);
    b.Field("rowMax", rowMax);
    b.Field("highMax", highMax);
    b.Field("colDistance", colDistance);
    b.Field("rowDistance", rowDistance);
    b.Field("highDistance", highDistance);
    b.Field("cashTotal", cashTotal);
}

}  // namespace Halvane::Brumalo
