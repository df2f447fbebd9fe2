/*
 * Checks the navigation mesh made from a scene's shapes: where it lies, how far it keeps from
 * obstacles and what a rebuild changes. Floor and Solid place shapes, and the first call to Mesh
 * builds the mesh from those in the scene; later changes count only after Rebuild, so settings and
 * shapes have to be in place before that first call. PushedAway then measures how far a point is
 * from the mesh, which is 0 where an agent could stand.
 */
#include <string>

#include <nlohmann/json.hpp>
#include <recastnavigation/DetourNavMesh.h>

#include "TestWorld.h"
#include "engine/NavAgent.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"

using namespace engine;

namespace {

class NavMeshes : public TestWorld {
protected:
    Shape* Solid(const std::string& name, Vector3 position, Vector3 size, ShapeKind kind = ShapeKind::Box) {
        auto* o = Make(name);
        o->transform().SetLocalPosition(position);
        auto* s = o->AddComponent<Shape>();
        s->kind = kind;
        s->size = size;
        s->obstacle = true;
        return s;
    }
    void Floor(float top = 0, float half = 10) {
        // The slab is 0.2 m thick and its centre lies 0.1 m under `top`, so that its upper face is
        // exactly at `top`; `half` is half a side, so 10 makes a floor of 20 x 20 m.
        auto* s = Solid("Floor", {0, top - 0.1f, 0}, {2 * half, 0.2f, 2 * half});
        s->obstacle = false;
        s->walkable = true;
    }
    NavMesh& Mesh() { return NavigationSystem::Instance().Mesh(); }
    // How far the mesh keeps `point` away: 0 when it is on the mesh.
    float PushedAway(Vector3 point) {
        Vector3 nearest;
        EXPECT_TRUE(Mesh().ClosestPoint(point, nearest));
        // Height is left out, as the mesh may lie half a voxel off the floor.
        return HorizontalDistance(point, nearest);
    }
};

}  // namespace

TEST_F(NavMeshes, EveryPolygonCarriesTheWalkFlag) {
    Floor();
    Solid("Pillar", {2, 1, 2}, {1, 2, 1});
    ASSERT_TRUE(Mesh().IsBuilt());
    const dtNavMesh* detour = Mesh().Detour();
    int polys = 0;
    for (int t = 0; t < detour->getMaxTiles(); ++t) {
        const dtMeshTile* tile = detour->getTile(t);
        // getMaxTiles counts slots, and a slot without a tile has no header.
        if (!tile || !tile->header) continue;
        // Detour's default filter passes over polygons with no flags set, so one left without the
        // flag would be a hole for path searches.
        for (int i = 0; i < tile->header->polyCount; ++i, ++polys) EXPECT_EQ(tile->polys[i].flags, NavMesh::WalkFlag);
    }
    EXPECT_EQ(polys, Mesh().PolygonCount());
    EXPECT_GT(polys, 1);
}

TEST_F(NavMeshes, ObstaclesCutTheirFootprintWidenedByTheAgentRadius) {
    struct Case {
        const char* what;
        ShapeKind kind;
        Vector3 position, size, euler, scale;
        Vector3 probe;      // a floor point near the obstacle
        bool blocked;       // the probe is within the obstacle's footprint plus the radius
    };
    // Radius 0.3 is added to each footprint. The plain box reaches 1 + 0.3 = 1.3 along x, so 1.2
    // is blocked and 1.45 free. Turned by 45 degrees its corner lies at 1.41 on the x axis and
    // blocks 1.6, while (1.1, 1.1), 1.56 from the centre, is clear of the face at 1.3. The
    // cylinder's probes lie 1.13 and 1.48 from the centre, on either side of 1.3. The scaled box
    // is 4 m wide and reaches 2.3.
    const Case cases[] = {
        {"box, beside its face within the radius", ShapeKind::Box, {0, 1, 0}, {2, 2, 2}, {}, {1, 1, 1}, {1.2f, 0, 0}, true},
        {"box, beyond the radius", ShapeKind::Box, {0, 1, 0}, {2, 2, 2}, {}, {1, 1, 1}, {1.45f, 0, 0}, false},
        {"box turned 45 degrees, off its corner", ShapeKind::Box, {0, 1, 0}, {2, 2, 2}, {0, 45, 0}, {1, 1, 1}, {1.1f, 0, 1.1f}, false},
        {"box turned 45 degrees, before its corner", ShapeKind::Box, {0, 1, 0}, {2, 2, 2}, {0, 45, 0}, {1, 1, 1}, {1.6f, 0, 0}, true},
        {"box scaled by its object", ShapeKind::Box, {0, 1, 0}, {1, 2, 1}, {}, {4, 1, 1}, {2.1f, 0, 0}, true},
        {"cylinder, inside its round edge", ShapeKind::Cylinder, {0, 1, 0}, {2, 2, 2}, {}, {1, 1, 1}, {0.8f, 0, 0.8f}, true},
        {"cylinder, off its round edge", ShapeKind::Cylinder, {0, 1, 0}, {2, 2, 2}, {}, {1, 1, 1}, {1.05f, 0, 1.05f}, false},
        {"table top at waist height", ShapeKind::Box, {0, 0.8f, 0}, {2, 0.1f, 2}, {}, {1, 1, 1}, {0, 0, 0}, true},
        {"beam above head height", ShapeKind::Box, {0, 2.2f, 0}, {2, 0.2f, 2}, {}, {1, 1, 1}, {0, 0, 0}, false},
        {"slab under the floor", ShapeKind::Box, {0, -1, 0}, {2, 0.5f, 2}, {}, {1, 1, 1}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        Floor();
        Shape* s = Solid("Obstacle", c.position, c.size, c.kind);
        s->transform().SetLocalEulerAngles(c.euler);
        s->transform().SetLocalScale(c.scale);
        if (c.blocked) EXPECT_GT(PushedAway(c.probe), 0.05f);
        else EXPECT_EQ(PushedAway(c.probe), 0);
    }
}

TEST_F(NavMeshes, TheSurfaceLiesOnTheFloorsTopAtAnyHeight) {
    for (float top : {0.0f, 0.7f, -1.33f, 2.5f}) {
        SCOPED_TRACE(top);
        RestartEngine();
        Floor(top);
        Vector3 nearest;
        ASSERT_TRUE(Mesh().ClosestPoint({3, top + 1, -2}, nearest));
        EXPECT_NEAR(nearest.y, top, 0.026f);   // within half a voxel
        EXPECT_EQ(HorizontalDistance(nearest, {3, 0, -2}), 0);
    }
}

TEST_F(NavMeshes, HiddenOrDisabledShapesDoNotCount) {
    Floor();
    Solid("Hidden", {0, 1, 0}, {2, 2, 2})->gameObject().SetActive(false);
    Solid("Disabled", {5, 1, 0}, {2, 2, 2})->SetEnabled(false);
    EXPECT_EQ(PushedAway({0, 0, 0}), 0);
    EXPECT_EQ(PushedAway({5, 0, 0}), 0);
}

TEST_F(NavMeshes, TheAgentRadiusSettingIsTheClearanceAndANewEngineStartsFromTheDefault) {
    for (float radius : {0.3f, 0.6f}) {
        SCOPED_TRACE(radius);
        RestartEngine();
        NavigationSystem::Instance().Settings().agentRadius = radius;
        Floor();
        Solid("Wall", {0, 1, 0}, {20, 2, 0.2f});
        // The wall's face is at z = -0.1, so with radius 0.3 the mesh ends near -0.4: the point at
        // -0.35 is pushed out by about 0.05, the one at -0.55 lies on the mesh.
        EXPECT_NEAR(PushedAway({0, 0, -0.1f - radius + 0.05f}), 0.05f, 0.1f);
        EXPECT_EQ(PushedAway({0, 0, -0.1f - radius - 0.15f}), 0);
    }
    RestartEngine();
    EXPECT_FLOAT_EQ(NavigationSystem::Instance().Settings().agentRadius, NavMeshSettings{}.agentRadius);
}

TEST_F(NavMeshes, ANewWallCountsFromTheNextRebuildAndANewSceneBuildsItsOwnMesh) {
    Floor();
    // This call builds the mesh, so the wall placed next comes too late for it.
    ASSERT_TRUE(Mesh().IsBuilt());
    Solid("LateWall", {0, 1, 0}, {2, 2, 2});
    EXPECT_EQ(PushedAway({0, 0, 0}), 0);
    NavigationSystem::Instance().Rebuild();
    EXPECT_GT(PushedAway({0, 0, 0}), 1);

    World().NewScene("Other", [](Scene& scene) {
        auto* far = scene.CreateObject("FarFloor");
        far->transform().SetLocalPosition({100, -0.1f, 0});
        auto* s = far->AddComponent<Shape>();
        s->size = {4, 0.2f, 4};
        s->walkable = true;
    });
    Vector3 nearest;
    ASSERT_TRUE(Mesh().ClosestPoint({0, 0, 0}, nearest));
    // The new floor starts at x = 98 and loses the 0.3 m radius at its edge; the old mesh would
    // have given a point near 0.
    EXPECT_NEAR(nearest.x, 98.3f, 0.11f);
}

TEST_F(NavMeshes, AnAgentInASceneFileWalksOnTheFileFloors) {
    SceneFile::Build(SceneNow(), nlohmann::ordered_json::parse(R"({"objects": [
        {"name": "Floor", "position": [0, -0.1, 0],
         "components": [{"type": "Shape", "size": [12, 0.2, 12], "walkable": true}]},
        {"name": "Wall", "position": [-1, 1, 0],
         "components": [{"type": "Shape", "size": [10, 2, 0.2], "obstacle": true}]},
        {"name": "Guest", "position": [0, 0, -3],
         "components": [{"type": "NavAgent", "speed": 2, "angularSpeed": 0}]}]})"),
                     "Test.json");
    auto* agent = SceneNow().Find("Guest")->GetComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 2);
    ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
    // The wall covers x -6 to 4 and closes the west side. Past its end at x = 4 the way is at
    // least 5 + 5 = 10 m, against 6 m straight.
    EXPECT_GT(agent->RemainingDistance(), 10);   // round the wall's open east end
    for (int i = 0; i < 600 && agent->HasPath(); ++i) Frames(1);
    EXPECT_LT(HorizontalDistance(agent->transform().position(), {0, 0, 3}), 0.001f);
}

// A rebuild remakes only the tiles a change reaches, and the mesh it leaves is walked as one made
// whole: through a wall's new gap, around a new pillar, with a single tile as with many.
TEST_F(NavMeshes, ARebuildRemakesOnlyTheTilesAChangeReaches) {
    // Tile size 0 stands for a single tile, which any change remakes whole, so the tile counts are
    // compared just for 64.
    for (int tileSize : {0, 64}) {
        SCOPED_TRACE(tileSize);
        RestartEngine();
        NavigationSystem::Instance().Settings().tileSize = tileSize;
        Floor(0, 15);
        auto* wall = Solid("Wall", {0, 1, 0}, {0.2f, 2, 30});   // splits the floor in two
        NavPath path;
        ASSERT_TRUE(Mesh().FindPath({-5, 0, 10}, {5, 0, 10}, path));
        EXPECT_TRUE(path.partial);
        const int all = Mesh().TilesBuiltLastTime();

        wall->gameObject().SetActive(false);
        NavigationSystem::Instance().Rebuild();
        ASSERT_TRUE(Mesh().FindPath({-5, 0, 10}, {5, 0, 10}, path));
        EXPECT_FALSE(path.partial);
        EXPECT_EQ(path.corners.size(), 2u);   // straight across where the wall stood
        if (tileSize > 0) {
            EXPECT_LT(Mesh().TilesBuiltLastTime(), all / 2);
        }

        NavigationSystem::Instance().Rebuild();   // nothing changed: nothing to remake
        if (tileSize > 0) {
            EXPECT_EQ(Mesh().TilesBuiltLastTime(), 0);
        }

        // Stands right on the straight line between the two points, whose z is 10 as well.
        Solid("Pillar", {0, 1, 10}, {2, 2, 2});
        NavigationSystem::Instance().Rebuild();
        ASSERT_TRUE(Mesh().FindPath({-5, 0, 10}, {5, 0, 10}, path));
        EXPECT_FALSE(path.partial);
        EXPECT_GT(path.corners.size(), 2u);   // round the pillar
        EXPECT_GT(PushedAway({0, 0, 10}), 1);
    }
}
