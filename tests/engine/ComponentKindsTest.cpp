#include <memory>

#include "TestWorld.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

// Kinds as the game has them: an interface beside the component base, a middle class, and a
// class that is both through two roads.
struct Usable {
    virtual ~Usable() = default;
    int uses = 0;
};
struct Named {
    virtual ~Named() = default;
    const char* label = "named";
};
struct Facility : Component {
    int level = 1;
};
struct Bath : Facility, Usable {};
struct Shop : Named, Facility, Usable {};
struct Plain : Component {};

// The look-ups of every kind on every class give what dynamic_cast gives, pointer for pointer,
// before and after the answer is kept, also for a component made outside AddComponent<T>.
TEST(ComponentKinds, LookUpsAnswerAsDynamicCastDoes) {
    Engine world;
    auto* o = world.ActiveScene().CreateObject("inn");
    std::vector<Component*> all = {o->AddComponent<Bath>(), o->AddComponent<Shop>(), o->AddComponent<Plain>(),
                                   o->AddComponent(std::unique_ptr<Component>(new Shop))};
    for (int round = 0; round < 2; ++round)
        for (Component* c : all) {
            EXPECT_EQ(As<Facility>(c), dynamic_cast<Facility*>(c));
            EXPECT_EQ(As<Usable>(c), dynamic_cast<Usable*>(c));
            EXPECT_EQ(As<Named>(c), dynamic_cast<Named*>(c));
            EXPECT_EQ(As<Shop>(c), dynamic_cast<Shop*>(c));
            EXPECT_EQ(As<Component>(c), c);
        }
    EXPECT_EQ(As<Usable>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(o->GetComponents<Usable>().size(), 3u);
    EXPECT_EQ(o->GetComponents<Named>().back()->label, std::string("named"));
    EXPECT_EQ(o->GetComponent<Facility>(), all[0]);
}

}  // namespace
