// Objects that only mark a place for the code (where boosters appear, the VIP's places, where
// guests come from and go home, the middles and doors that rooms and the camera tour aim at) are
// not drawn; the places guests wait at still are.
#include <string>
#include <vector>

#include "InnScenario.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"

using namespace engine;

namespace {

class Markers : public InnScenario {
protected:
    std::vector<Shape*> ShapesUnder(const std::string& path) {
        SceneObject* o = SceneNow().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponentsInChildren<Shape>(true) : std::vector<Shape*>{};
    }
};

TEST_F(Markers, PlacesOnlyTheCodeReadsAreNotDrawn) {
    StartInn({});
    std::vector<std::string> hidden = {"VIP/StartPos", "VIP/WaitingPos", "Entrance/HomePos"};
    for (auto* shape : World().FindObjectsOfType<Shape>(true)) {
        const std::string& name = shape->gameObject().name;
        if (name == "Center" || name == "DoorPos") {
            SCOPED_TRACE(name);
            EXPECT_FALSE(shape->enabled()) << "a middle or door marker is drawn";
        }
    }
    for (const std::string& path : hidden) {
        SCOPED_TRACE(path);
        const auto shapes = ShapesUnder(path);
        EXPECT_FALSE(shapes.empty());
        for (auto* shape : shapes) EXPECT_FALSE(shape->enabled());
    }
    for (auto* shape : ShapesUnder("Reception/WaitingPoss")) EXPECT_TRUE(shape->enabled()) << "where guests queue shows";
}

}  // namespace
