#pragma once
// An area's toilet block: three toilets, each with its own paper holder. A guest sent here joins
// a line of at most LineLimit; the block's routine (ManageToilet) sends the first guest to the
// first toilet that has paper and is free. Every guest entering the block's own volume pays the
// fee once onto the block's cash pile. The paper left in the first three holders is saved at every
// change (SetAmount) and restored at start (GetAmount).
//
// The first block ("toilet_1") guides the player: when it is bought, and at a start while the
// paper guidance is still pending, the camera tour shows it and its pointers come up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/catalogue/ObjectInToilet.h"

namespace Halvane::Brumalo {

class Customer;
class RefillByAmount;
class SortMoneyInContainer;
class Toilet;

class WC : public engine::Component {
public:
    static constexpr size_t LineLimit = 3;                    // guests that may wait, whatever the places
    static constexpr size_t SavedHolders = ObjectInToilet::PlaceCount;
    static constexpr const char* GuidedBlockId = "toilet_1";

    Tesk::ObjectData Info;                                             // lv 1 once owned
    std::string cashTemplate;                                          // template of the fee's cash
    uint32_t useFee = 0;                                               // paid once per guest
    engine::Ref<SortMoneyInContainer> sort;                            // the block's cash pile
    std::vector<engine::Ref<RefillByAmount>> toiletSlots;              // the paper holders; the first three are saved
    std::vector<engine::Ref<Toilet>> toilets;                          // in the order guests are given them
    bool lookLeft = false;                                             // the block faces left; the player's room view turns with it
    engine::Ref<engine::Transform> center;                             // what waiting guests face
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;           // the block's door panel, down while it is open
    std::vector<engine::Ref<engine::Transform>> waitingForToiletPoss;  // waiting places, first first
    std::vector<engine::Ref<Customer>> waitingCustomers;               // the line, first first
    std::vector<engine::Ref<engine::SceneObject>> arrow;               // pointers at the paper holders

    bool LookAtTheLeftSide() const { return lookLeft; }
    // Already in line or fewer than LineLimit waiting: true.
    bool ProcessCustomerUseSaunaRequest(Customer* customer) const;
    // Joins the line once; the position of its place (the last place when the line is overfull).
    engine::Vector3 GetWaitingSlot(Customer* customer);
    void DeleteCustomerFromWaitingQueue(Customer* customer);
    void ArrangeWaitingCustomerQueue();   // guest i walks to waiting place i
    void PayToUseToilet();                // the fee onto the pile

    void Unlock(bool save);   // switched on; bought (save): with empty holders, saved
    void SaveInventory();
    void InitAmount();        // every holder empty
    void GetAmount();         // the saved amounts back in the first three holders
    void SetAmount();         // the first three holders' amounts saved
    void PlayTutorial();      // every pointer shown
    void BindObject();        // holders and toilets from the children when the scene leaves them unset

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnEnable() override;                                // takes down hideWalls, starts ManageToilet
    void OnTriggerEnter(engine::Collider& other) override;   // the fee, once per guest

private:
    engine::Routine ManageToilet();
    Toilet* FirstFreeToilet() const;
    std::array<int32_t, SavedHolders> Amounts() const;
};

}  // namespace Halvane::Brumalo
