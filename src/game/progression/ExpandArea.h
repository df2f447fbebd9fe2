#pragma once
// A paid point that opens a part of the inn: an area, the restaurant or the car park.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/progression/AUpgrade.h"

namespace Halvane::Brumalo {

class MapCtrl;

class ExpandArea : public AUpgrade {
public:
    ExpandArea() { type = UpgradeType::ExpandArea; }

    enum class AreaType : int32_t { RoomArea = 0, Restaurant = 1, Parking = 2 };

    engine::Ref<engine::SceneObject> lockCanvas;   // over the locked part; hidden once the point shows
    engine::Ref<engine::SceneObject> expandArea;   // the area, restaurant or car park to open
    AreaType areaType = AreaType::RoomArea;

    bool CheckToShow() override;   // while the part is closed
    void OnCompleted() override;

    void ResolveTarget() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void Show() override;

private:
    void Open(MapCtrl* map);
};

}  // namespace Halvane::Brumalo
