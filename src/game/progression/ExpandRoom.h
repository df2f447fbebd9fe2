#pragma once
// A paid point that opens a bedroom, a toilet block or a bath of its area. Bedrooms belong to the
// area's room order: opening one moves the order on and awards 2 sakura; a toilet block awards 4,
// a bath none.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/progression/AUpgrade.h"

namespace Halvane::Brumalo {

class Area;

class ExpandRoom : public AUpgrade {
public:
    ExpandRoom() { type = UpgradeType::ExpandRoom; }

    static constexpr uint32_t BedroomSakura = 2;
    static constexpr uint32_t ToiletSakura = 4;

    engine::Ref<engine::SceneObject> room;   // the bedroom, toilet block or bath to open
    RoomType roomType = RoomType::Bedroom;   // only Bedroom, Toilet and Onsen do anything
    engine::Ref<Area> area;                  // authored; not read

    bool CheckToShow() override;             // while the room is closed
    void OnCompleted() override;

    void ResolveTarget() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void Show() override;
};

}  // namespace Halvane::Brumalo
