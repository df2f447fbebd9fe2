#pragma once
// The upgrade flow of one area or facility: which of its paid points the player sees, and where
// their purchases go. Two authored lists of point objects:
// - the room order (areas only, `region` > 0): bedroom expansions and room upgrades, one shown at a
//   time; the position reached is saved per region at every change;
// - the other list: every other point, shown as soon as its conditions hold, re-checked after each
//   finished upgrade and each inn level.
// It starts disabled; its owner enables it once the owner's saved objects are restored.
//
// Start-up is order-proof (tests/game/progression/UpgradeFlowTest.cpp): the unlocks that a restored
// position of 2 or more announces (special orders, booster offers) are sent at the end of the
// frame, when every object of the scene has started and listens; region 1 listens for the
// tutorial's StartUpgradeRoom from its first run (not only once it heard that play began, which
// would depend on the order OnStartGame's listeners are called in), and begins its room order
// itself when a saved game has left the tutorial without beginning it.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

class Area;
class Cleaner;
class Loader;
class Parking;
class Reception;
class Restaurant;
class Room;
class Storage;

class UpgradeCtrl : public engine::Component {
public:
    static constexpr int32_t NotBegun = -1;   // position of a room order not begun yet
    static constexpr int32_t OpensMechanics = 2;   // region 1's position that opens orders and offers

    engine::Ref<Area> area;                  // these five: on this object or above it, found at first need
    engine::Ref<Storage> storage;
    engine::Ref<Restaurant> restaurant;
    engine::Ref<Reception> reception;
    engine::Ref<Parking> parking;
    uint32_t region = 0;                     // 0: no room order; region 1 runs the tutorial
    std::vector<engine::Ref<engine::SceneObject>> upgradeRoomOrder;
    std::vector<engine::Ref<engine::SceneObject>> upgradeOtherOrder;
    engine::Ref<engine::SceneObject> instruction;   // optional hint while the first room step waits
    int32_t upgradingRoomIndex = NotBegun;
    bool isUpgradeFlowStarted = false;       // begun in this run; not saved

    // Forwarding of purchases to the facility that owns the bought object.
    void HireCleaner();
    void UpgradeCleaner(uint32_t optionVisual);
    Cleaner* GetCleaner();
    void ExpandRoom(Room* room);
    void UpgradeRoom(Room* room, uint32_t optionVisual);
    void ExpandToilet();
    void ExpandOnsen();
    Loader* GetLoaderToUpgrade();
    void HireMoreLoader();
    void UpgradeLoader(uint32_t optionVisual);
    void HireWaiter();
    void HireReceptionist();
    void HireSecurity();

    // The room order.
    int32_t UpgradingRoomIndex() const { return upgradingRoomIndex; }
    void SetUpgradingRoomIndex(int32_t value);   // stores and saves
    void SetUpgradeIndex(int32_t roomIndex);     // restores at start, without saving
    void StartUpgradeRoomOrder();
    void ShowNextUpgradeRoomBox();
    bool IsCurrentRoomStep(const engine::SceneObject* point) const;

    // Shows every point of the other list that is not completed and whose conditions hold.
    void CheckOtherUpgradeable();

    void Bind(engine::FieldBinder& binder) override;
    void OnEnable() override;
    void OnStart() override;

private:
    template <class T> T* Owner(engine::Ref<T>& slot);
    void OnStartGame();
    void OnStartUpgradeRoom();
    void ShowRoomStep(int32_t position);
    void ShowInstruction();
    void HideInstruction();
    engine::Routine AnnounceMechanicsWhenAllStarted();

    bool playBegan = false;    // OnStartGame was heard
    bool startAsked = false;   // the tutorial asked for the order before play began
};

}  // namespace Halvane::Brumalo
