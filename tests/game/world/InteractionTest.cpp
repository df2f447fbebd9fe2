/*
 * Checks what happens when objects with trigger boxes touch, and when a useable object gets dirty
 * and is cleaned. The helpers place a collector and a coin within reach of each other; a physics
 * step then finds the contact, and the coin counts the interaction and the collection that follow.
 * Once collected, the coin hides its look, lets go of its effect and is destroyed about a second
 * later. The last test needs no contact and calls the object directly.
 */
#include "TestWorld.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/SceneObject.h"
#include "game/world/ACollectable.h"
#include "game/world/ACollector.h"
#include "game/facilities/Useable.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

struct Coin : ACollectable {
    int interactions = 0, collections = 0;
    void OnInteract(IInteractable*) override { ++interactions; }
    bool OnCollected(ICollector* c) override {
        // The base class decides whether the coin is taken. Only a true result is counted, so a
        // second collector that is refused adds nothing.
        bool taken = ACollectable::OnCollected(c);
        collections += taken;
        return taken;
    }
};

struct Hand : ACollector {};

class Interaction : public TestWorld {
protected:
    // A collector with a body and a box, standing at x.
    Hand* MakeHand(const std::string& name, float x) {
        auto* o = Make(name);
        o->transform().SetLocalPosition({x, 0, 0});
        // The coin has a box but no body, so the hand brings the body of the pair. Kinematic keeps
        // it at the x it was given.
        o->AddComponent<Body>()->isKinematic = true;
        o->AddComponent<BoxCollider>()->isTrigger = true;
        return o->AddComponent<Hand>();
    }
    Coin* MakeCoin(float x) {
        auto* o = Make("coin");
        o->transform().SetLocalPosition({x, 0, 0});
        o->AddComponent<BoxCollider>()->isTrigger = true;
        auto* coin = o->AddComponent<Coin>();
        coin->mainObj = Make("look", o);
        coin->collectVfx = Make("sparks", o);
        // Off at first, so finding it active later proves that the collection switched it on.
        coin->collectVfx->SetActive(false);
        return coin;
    }
};

}  // namespace

TEST_F(Interaction, ACollectorTouchingACollectableInteractsCollectsAndTheEffectStaysInPlace) {
    Coin* coin = MakeCoin(0);
    // The coin and its effect are destroyed during the test. A Ref turns false when that happens,
    // whereas the plain pointer must not be used afterwards.
    Ref<SceneObject> sparks = coin->collectVfx;
    Ref<Coin> alive(coin);
    MakeHand("hand", 0.2f);
    World().Step(0.02f);
    EXPECT_EQ(coin->interactions, 1);
    EXPECT_EQ(coin->collections, 1);
    EXPECT_FALSE(coin->IsInteractEnable());
    EXPECT_FALSE(coin->mainObj->activeSelf());
    ASSERT_TRUE(sparks);
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_EQ(sparks->transform().parent(), nullptr);  // left behind where it was picked up

    // With the step of 0.02 s the coin has lived about 0.92 s after the touch here and 1.12 s
    // after the next wait, which puts its end near one second.
    Seconds(0.9f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(sparks);  // went with the collectable
}

TEST_F(Interaction, TwoCollectorsTouchingAtOnceCollectItOnce) {
    Coin* coin = MakeCoin(0);
    // Both hands are equally far from the coin and touch it in the same step. Which one gets it is
    // left open; only the count is checked.
    MakeHand("left", -0.3f);
    MakeHand("right", 0.3f);
    World().Step(0.02f);
    EXPECT_EQ(coin->collections, 1);
}

TEST_F(Interaction, TouchingSomethingThatIsNotInteractableDoesNothing) {
    auto* rock = Make("rock");
    rock->AddComponent<BoxCollider>()->isTrigger = true;
    MakeHand("hand", 0.1f);
    Frames(3);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_NE(SceneNow().Find("rock"), nullptr);
}

TEST_F(Interaction, UseableIsUsableUntilDirtyAndAgainWhenCleaned) {
    auto* bed = Make("bed");
    bed->transform().SetLocalPosition({3, 0, 1});
    auto* volume = bed->AddComponent<BoxCollider>();
    auto* useable = bed->AddComponent<Useable>();
    useable->useableCollider = volume;
    EXPECT_TRUE(useable->CanUse());
    EXPECT_FLOAT_EQ(useable->UsePos().x, 3);
    // Without a usePos the object's own position is used, x = 3 above. With one, its world
    // position counts: the pillow at z = 1 inside a bed at z = 1 gives 2.
    useable->usePos = &Make("pillow", bed)->transform();
    useable->usePos->SetLocalPosition({0, 0, 1});
    EXPECT_FLOAT_EQ(useable->UsePos().z, 2);

    useable->SetDirty();
    // The test turns the collider off itself, so that Cleaned has two things to restore: the
    // usable state and the collider.
    volume->SetEnabled(false);
    EXPECT_FALSE(useable->CanUse());
    useable->Cleaned();
    EXPECT_TRUE(useable->CanUse());
    EXPECT_TRUE(volume->enabled());
}
