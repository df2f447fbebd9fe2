#pragma once
// A Recast/Detour navigation mesh built from a scene's Shapes. Walkable shapes give the floor: the
// top face of a box, the top disc of a cylinder or capsule, a quad as a flat size.x by size.z
// rectangle in its local xz plane. Obstacle shapes (walls, furniture) are cut out where they stand
// within the agent's height above the floor, and every cut and floor edge is kept agentRadius away.
// Only active objects with enabled shapes count; a shape both walkable and an obstacle is an
// obstacle. Every polygon carries the flag Walk, so the default filter accepts it.
//
// The mesh is made of square tiles on a grid fixed in the world. A build keeps what each tile was
// made from (the floors and cuts reaching into it) and remakes only the tiles whose inputs changed,
// so opening an area costs the tiles around its walls, not the whole inn. A tile size of 0 builds
// one tile over everything instead.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Scene;

struct NavMeshSettings {
    float agentRadius = 0.3f;   // clearance kept from walls, obstacles and floor edges
    float agentHeight = 1.8f;   // headroom needed under an obstacle
    float agentClimb = 0.2f;    // highest step walked up or down
    float maxSlope = 45;        // steepest walkable floor, degrees
    float cellSize = 0.1f;      // horizontal voxel size: finer is closer to the walls, slower to build
    float cellHeight = 0.05f;   // vertical voxel size
    int tileSize = 64;          // cells along a tile's side (6.4 m at 0.1 m cells); 0: one tile for all
};

// A path over the mesh: straight segments from the start to the reachable point nearest the target.
struct NavPath {
    std::vector<Vector3> corners;   // start (on the mesh), turning points, end
    Vector3 target;                 // the asked target moved onto the mesh
    bool partial = false;           // the target cannot be reached; the path ends as near as it gets
};

class NavMesh {
public:
    static constexpr uint16_t WalkFlag = 1;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    NavMeshSettings settings;       // read by the next Build

    // Replaces the mesh with one built from the scene's shapes; false (and empty) when nothing is
    // walkable or Recast fails, which is logged.
    bool Build(const Scene& scene);
    void Clear();
    bool IsBuilt() const { return mesh != nullptr; }
    int PolygonCount() const { return polygons; }
    int TilesBuiltLastTime() const { return tilesBuilt; }   // tiles the last Build made afresh

    // The point on the mesh nearest `point` (height counts less than distance across); false when empty.
    bool ClosestPoint(Vector3 point, Vector3& nearest);
    // Plans from `from` to `to`, both moved onto the mesh first; false when the mesh is empty.
    bool FindPath(Vector3 from, Vector3 to, NavPath& path);

    dtNavMesh* Detour() { return mesh; }   // for Detour-level tools (a crowd, debug drawing)

private:
    struct Input;
    bool Nearest(Vector3 point, unsigned int& ref, Vector3& nearest);
    bool BuildWhole(const Input& input);
    bool BuildTiles(const Input& input);
    void CountTiles();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<dtQueryFilter> filter;
    std::vector<unsigned int> polyBuffer;   // scratch for path queries
    std::vector<float> cornerBuffer;
    float boundsMin[3]{}, boundsMax[3]{};
    int polygons = 0;
    int tilesBuilt = 0;
    NavMeshSettings builtWith;                            // the settings the tiles were made with
    std::map<std::pair<int, int>, uint64_t> tileInputs;   // digest of what each tile was made from
};

}  // namespace engine
