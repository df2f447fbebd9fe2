// The census finds what FindObjectsOfType finds, in the same order, for every kind at once: base
// and derived classes, inactive objects only when asked, nothing destroyed, and a new census
// after objects were made, moved, switched off or destroyed.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/BoxCollider.h"
#include "engine/Shape.h"
#include "frontend/sim/SceneCensus.h"

using namespace engine;

namespace {

class Census : public TestWorld {
protected:
    using Kinds = frontend::SceneCensus<Collider, BoxCollider, Shape>;

    template <class T> void Agrees(const Kinds& census) {
        for (bool inactive : {false, true}) {
            SCOPED_TRACE(inactive ? "inactive included" : "active only");
            EXPECT_EQ(census.All<T>(inactive), World().FindObjectsOfType<T>(inactive));
        }
        EXPECT_EQ(census.First<T>(), World().FindObjectOfType<T>());
    }
    void AllAgree(const Kinds& census) {
        Agrees<Collider>(census);
        Agrees<BoxCollider>(census);
        Agrees<Shape>(census);
    }
};

TEST_F(Census, FindsWhatEachLookUpFindsInItsOrder) {
    SceneObject* a = Make("a");
    a->AddComponent<BoxCollider>();
    SceneObject* hidden = Make("hidden", a);
    hidden->AddComponent<BoxCollider>();
    hidden->AddComponent<Shape>();
    Make("under hidden", hidden)->AddComponent<BoxCollider>();
    hidden->SetActive(false);
    SceneObject* b = Make("b");
    b->AddComponent<Shape>();
    b->AddComponent<BoxCollider>();
    Make("persistent")->DontDestroyOnLoad();
    World().PersistentScene().Roots().front()->AddComponent<BoxCollider>();

    Kinds census;
    census.Take();
    AllAgree(census);
    EXPECT_EQ(census.All<Collider>(true).size(), 5u);

    // Destroyed, pending removal at the end of the frame: gone from both at once.
    World().Destroy(b);
    World().Destroy(a->GetComponent<BoxCollider>());
    hidden->SetActive(true);
    census.Take();
    AllAgree(census);
    EXPECT_EQ(census.All<Shape>().size(), 1u);

    // The destroyed are removed; an object made and a child moved to the front show in order.
    Frames(1);
    Make("late", a)->AddComponent<BoxCollider>();
    census.Take();
    AllAgree(census);
    hidden->transform().SetSiblingIndex(1);
    census.Take();
    AllAgree(census);
    a->SetActive(false);
    census.Take();
    AllAgree(census);
}

}  // namespace
