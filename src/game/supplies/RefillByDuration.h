#pragma once
// A room object (bed, futon, table) that becomes untidy after a guest and is cleaned by standing
// next to it for a while.
#include "engine/Animator.h"
#include "engine/Ref.h"
#include "game/supplies/ARefillable.h"

namespace Halvane::Brumalo {

class MapCtrl;
class Useable;

class RefillByDuration : public ARefillable {
public:
    engine::Ref<engine::SceneObject> sparkle;          // shown for a moment when cleaned
    engine::Ref<engine::Animator> animator;
    engine::Ref<MapCtrl> mapCtrl;                      // found at start when there is a hint
    engine::Ref<engine::SceneObject> attachObject;     // mess shown while untidy
    engine::Ref<engine::SceneObject> instruction;      // tutorial hint
    engine::Ref<Useable> useable;                      // the usable spot it dirties; the object's own when unset

    void OnStart() override;
    void SetNeedRefill() override;
    void OnCompleted() override;
    void SetClean();
    void InitVisual();                                 // match the usable spot's status

    void Bind(engine::FieldBinder& binder) override;

    static constexpr const char* UntidyingState = "Untidying";
    static constexpr const char* CleaningState = "Cleaning";
    static constexpr float SparkleTime = 1;

protected:
    bool ShowsClock() const override { return true; }

private:
    Useable* Spot();
    bool InCleanRoomTutorial() const;
};

}  // namespace Halvane::Brumalo
