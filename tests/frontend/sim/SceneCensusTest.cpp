// The census finds what FindObjectsOfType finds, in the same order, for every kind at once: base
// and derived classes, inactive objects only when asked, nothing destroyed, and a new census
// after objects were made, moved, switched off or destroyed.
#include <gtest/gtest.h>

#include <random>

#include "TestWorld.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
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

// Every kind of change the engine tells of, in a random order, and the census read after each:
// components added to objects anywhere in the tree, objects made under others, moved to other
// parents, to other places among their siblings and to the persistent scene, switched off,
// destroyed with and without a frame between.
TEST_F(Census, FollowsEveryChangeInTheTreeInOrder) {
    std::mt19937 random(29);
    std::vector<Ref<SceneObject>> objects;
    auto any = [&]() -> SceneObject* {
        std::erase_if(objects, [](const Ref<SceneObject>& o) { return !o; });
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)].Get();
    };
    auto addComponent = [&](SceneObject* o) {
        switch (random() % 4) {
        case 0: o->AddComponent<BoxCollider>(); break;
        case 1: o->AddComponent<CapsuleCollider>(); break;
        case 2: o->AddComponent<Shape>(); break;
        default: o->AddComponent<Component>(); break;   // of no kind
        }
    };
    for (int i = 0; i < 12; ++i) {
        objects.emplace_back(Make("o" + std::to_string(i), i ? any() : nullptr));
        addComponent(objects.back().Get());
    }
    Kinds census;
    census.Take();
    AllAgree(census);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        SceneObject* o = any();
        SceneObject* other = any();
        switch (o ? random() % 10 : 0) {
        case 0: objects.emplace_back(Make("made" + std::to_string(step), random() % 4 ? other : nullptr)); break;
        case 1:
        case 2: addComponent(o); break;
        case 3: o->transform().SetParent(random() % 5 && other ? &other->transform() : nullptr); break;
        case 4: o->transform().SetSiblingIndex(static_cast<int>(random() % 4)); break;
        case 5: o->SetActive(!o->activeSelf()); break;
        case 6: World().Destroy(o); break;
        case 7:
            if (!o->Components().empty()) World().Destroy(o->Components()[random() % o->Components().size()].get());
            break;
        case 8:
            if (!o->transform().parent() && random() % 4 == 0) o->DontDestroyOnLoad();
            break;
        default: Frames(1); break;
        }
        census.Take();
        AllAgree(census);
        if (HasFailure()) return;
    }
}

// A census kept across a new engine walks the new one's scenes, not the lists of the old one.
TEST_F(Census, StartsAgainInANewEngine) {
    Kinds census;
    Make("old")->AddComponent<BoxCollider>();
    census.Take();
    RestartEngine();
    Make("new")->AddComponent<Shape>();
    census.Take();
    AllAgree(census);
    EXPECT_TRUE(census.All<Collider>(true).empty());
}

}  // namespace
