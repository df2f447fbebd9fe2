/*
 * Turns a scene's shapes into a Detour mesh and answers nearest-point and path queries on it.
 * Build collects floor triangles and obstacle hulls into an Input, then hands it to BuildWhole,
 * which starts from nothing, or to BuildTiles, which compares a digest per tile with the last
 * build's and remakes the tiles that differ. Both send their work through BuildTileData, which
 * runs the Recast steps in order and returns a block of tile data for the mesh to take over.
 * Queries go through Nearest first, because Detour plans between polygons, and they fail while no
 * mesh exists.
 */
#include "engine/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#include <fmt/format.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Shape.h"

namespace engine {

// The header spells the type out so that it needs no Detour include. With Detour's 64-bit
// references, &ref and polyBuffer.data() would no longer fit the calls they are passed to.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavMesh keeps polygon refs as unsigned int");

namespace {

constexpr int RoundSegments = 16;      // sides of the polygon standing in for a circle
// Also the most corners a path can hold, since both scratch buffers of FindPath are sized from it.
constexpr int MaxPathPolygons = 4096;
// A search that runs out of nodes still gives the way to the best polygon it found, which FindPath
// then reports as partial.
constexpr int MaxQueryNodes = 8192;
// Detour's polygon references are 32 bits: 10 for the tile, 12 for the polygon, 10 for the salt.
constexpr int MaxTiles = 1024;
// Detour's init refuses a mesh that leaves fewer than 10 bits for the salt, so doubling this or
// MaxTiles needs the other one halved.
constexpr int MaxPolysPerTile = 4096;

// Recast reports its failures through the context; they go to the engine's error log.
class BuildContext : public rcContext {
public:
    // True switches logging on; without it rcContext drops messages before they reach doLog.
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::Error(fmt::format("[NavMesh] Recast: {}", msg));
    }
};

// Frees Recast's intermediate data on every way out of Build.
struct RecastData {
    // The five objects are allocated with the struct and freed with it, so a copy would free them
    // twice. Make it as a local and pass references.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Looks at the object and all its ancestors, so a child counts as going away as soon as something
// above it does, even if its own flag is not set.
bool Destroying(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().IsDestroying()) return true;
    return false;
}

// The shape's top face (floors) or every outline point (obstacles), in world space.
std::vector<Vector3> Outline(const Shape& shape, bool topOnly) {
    const Transform& t = shape.transform();
    const Vector3 h = shape.size * 0.5f;
    std::vector<Vector3> local;
    auto ring = [&](float y) {
        for (int i = 0; i < RoundSegments; ++i) {
            // Steps of 22.5 degrees with the corners on the ellipse, so the polygon lies inside
            // it: for a radius of 1 the middle of a side is cos(11.25°), about 0.98, from the
            // centre.
            float a = 2 * Pi * static_cast<float>(i) / RoundSegments;
            local.push_back({std::cos(a) * h.x, y, std::sin(a) * h.z});
        }
    };
    // The corners go round the rectangle in order, which the triangle fan in Build depends on.
    auto rect = [&](float y) {
        local.insert(local.end(), {{-h.x, y, -h.z}, {h.x, y, -h.z}, {h.x, y, h.z}, {-h.x, y, h.z}});
    };
    // A capsule is outlined like a cylinder of the same size, with flat ends. A quad has a single
    // ring at height 0, so size.y does not matter and topOnly makes no difference.
    switch (shape.kind) {
    case ShapeKind::Box:
        rect(h.y);
        if (!topOnly) rect(-h.y);
        break;
    case ShapeKind::Cylinder:
    case ShapeKind::Capsule:
        ring(h.y);
        if (!topOnly) ring(-h.y);
        break;
    case ShapeKind::Quad: rect(0); break;
    }
    std::vector<Vector3> world;
    world.reserve(local.size());
    // The centre offset is added in local space, before the transform, so it turns and scales with
    // the object.
    for (auto& p : local) world.push_back(t.TransformPoint(shape.center + p));
    return world;
}

// Twice the signed area of the triangle o, a, b in the xz plane, heights ignored. For o (0, 0), a
// (1, 0), b (0, 1) it is 1; swapping a and b gives -1, and points in a line give 0.
float Cross2(Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// Convex hull of the points seen from above (monotone chain).
std::vector<Vector3> HullXZ(std::vector<Vector3> points) {
    // Ties in x are settled by z, so points above one another, such as a box's top and bottom
    // corners, end up side by side and the chain below drops the repeats.
    std::sort(points.begin(), points.end(), [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (points.size() < 3) return points;
    // Room for both chains: they push at most 2n - 1 points together.
    std::vector<Vector3> hull(points.size() * 2);
    size_t k = 0;
    // First chain, from the smallest x to the largest. Popping on 0 as well as on a wrong turn
    // removes duplicates and points in the middle of a side.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Second chain, walking back to the start. The limit k + 1 keeps it from popping the points of
    // the first chain.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The second chain ends on the point the first began with, so the last one is dropped. An
    // upright box's 8 corners come out as 4; points all in one line come out as 2.
    hull.resize(k - 1);
    return hull;
}

// One obstacle's footprint and height range. The y of each hull point is the cut's bottom.
struct Cut {
    std::vector<float> verts;   // hull, x y z each
    // World heights. Floor from agentHeight below bottom up to top is removed: with an agent of
    // 1.8, a beam from 1.5 to 2 clears floor between -0.3 and 2, while one starting at 2.5 leaves
    // a floor at 0 alone.
    float bottom, top;
    float minX, minZ, maxX, maxZ;
};

// Compares x and z alone, z being index 2 of the bounds. Boxes that just touch count as
// overlapping, so nothing on a tile's edge is missed.
bool Overlaps(float aMinX, float aMinZ, float aMaxX, float aMaxZ, const float bmin[3], const float bmax[3]) {
    return aMinX <= bmax[0] && aMaxX >= bmin[0] && aMinZ <= bmax[2] && aMaxZ >= bmin[2];
}

// FNV-1a over the bytes of what a tile is made from.
struct Digest {
    uint64_t value = 1469598103934665603ULL;
    // Continues from the current value, so pieces can be fed one after another, and their order
    // counts.
    void Add(const void* data, size_t size) {
        auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ULL;
    }
    // Takes the object's raw bytes, so it suits plain values without padding, like the float it is
    // used for.
    template <class T> void Add(const T& v) { Add(&v, sizeof v); }
};

}  // namespace

// A polygon passes the filter when it has an included flag and no excluded one. BuildTileData
// gives its polygons WalkFlag, and the two must stay in step or queries find nothing.
NavMesh::NavMesh() : filter(std::make_unique<dtQueryFilter>()) {
    filter->setIncludeFlags(WalkFlag);
    filter->setExcludeFlags(0);
}

// Defined here rather than in the header because the filter's unique_ptr needs the complete
// dtQueryFilter to destroy it.
NavMesh::~NavMesh() { Clear(); }

// Works on an empty or half-made mesh too, since Detour's free functions accept null. The query
// goes first because it points into the mesh. The digests must go with the mesh, or the next build
// would skip tiles that no longer exist; the settings stay.
void NavMesh::Clear() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    polygons = 0;
    tileInputs.clear();
}

// Floor triangles (their heights half a cell low, see below) and obstacle footprints of a scene.
struct NavMesh::Input {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<std::array<float, 4>> triBounds;   // min x, min z, max x, max z of each triangle
    std::vector<Cut> cuts;
    // Taken from the true heights, before the floors are lowered by half a cell.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
};

namespace {

// Where one tile of Recast work lies: its bounds (border included) and cells.
struct TileJob {
    float bmin[3], bmax[3];
    // In cells, the border included on both sides. borderSize is 0 when a single tile covers
    // everything.
    int width, height, borderSize;
    int tileX, tileY;
};

// The triangles and cuts reaching into the job's bounds, voxelised and turned into Detour tile
// data; null when nothing walkable is left, or when a step failed (logged; `failed` is set).
unsigned char* BuildTileData(const NavMeshSettings& s, const std::vector<float>& verts, const std::vector<int>& tris,
                             const std::vector<const Cut*>& cuts, const TileJob& job, int& dataSize, int& polyCount,
                             bool& failed) {
    failed = false;
    dataSize = 0;
    polyCount = 0;
    BuildContext ctx;
    RecastData rc;
    const float cs = s.cellSize, ch = s.cellHeight;
    // Height and radius round up and the climb rounds down, so rounding makes the agent more
    // careful rather than less. The default settings give 36, 4 and 3 cells.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));

    // A tiled build passes the whole scene's vertices with just the tile's triangles, so the
    // indices keep their meaning.
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    // Area 0 is unwalkable. Triangles steeper than maxSlope keep it, yet they are still rasterised
    // and can take headroom from a floor below.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, s.maxSlope, verts.data(), nv, tris.data(), nt, areas.data());

    // Returns null like an empty tile does, but with `failed` set, which is how callers tell the
    // two apart.
    auto fail = [&failed](const char* step) -> unsigned char* {
        Log::Error(fmt::format("[NavMesh] build failed: {}", step));
        failed = true;
        return nullptr;
    };
    if (!rcCreateHeightfield(&ctx, *rc.solid, job.width, job.height, job.bmin, job.bmax, cs, ch)) return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *rc.solid, walkableClimb))
        return fail("rasterising floors");
    // This filter can make spans walkable again, so it has to run before the two that take
    // walkability away.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *rc.solid);
    if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *rc.solid, *rc.compact))
        return fail("compact heightfield");

    // Obstacles cut the floor wherever an agent standing on it would reach into them; erosion then
    // keeps the agent radius away from the cuts as from the floor's edges.
    for (const Cut* cut : cuts)
        rcMarkConvexPolyArea(&ctx, cut->verts.data(), static_cast<int>(cut->verts.size() / 3), cut->bottom - s.agentHeight,
                             cut->top, RC_NULL_AREA, *rc.compact);
    // Comes after the cuts so that their edges are eroded too, and before the regions, which are
    // grown over whatever is left.
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *rc.compact)) return fail("erosion");
    // The regions below are grown from these distances, so this step cannot be left out or moved.
    if (!rcBuildDistanceField(&ctx, *rc.compact)) return fail("distance field");
    // Both limits are in cells: isolated patches under 64 cells are dropped and regions under 400
    // are merged into neighbours where possible. At 0.1 cells that is 0.64 and 4 square units.
    if (!rcBuildRegions(&ctx, *rc.compact, job.borderSize, 8 * 8, 20 * 20)) return fail("regions");
    // Outlines may stray 1.3 cells from the voxels. The longest edge is 12 world units whatever
    // the cell size, 120 cells at 0.1.
    if (!rcBuildContours(&ctx, *rc.compact, 1.3f, static_cast<int>(12 / cs), *rc.contours)) return fail("contours");
    // Detour cannot take polygons with more corners than this constant.
    if (!rcBuildPolyMesh(&ctx, *rc.contours, DT_VERTS_PER_POLYGON, *rc.polys)) return fail("polygons");
    // Heights are sampled every 6 cells, and the detail surface may be off by about one cell
    // height.
    if (!rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, 6 * cs, ch, *rc.detail)) return fail("detail mesh");
    if (rc.polys->npolys == 0) return nullptr;   // everything was cut or eroded away

    // Recast leaves the flags at 0, which the filter would reject. They must be set before
    // dtCreateNavMeshData copies them.
    for (int i = 0; i < rc.polys->npolys; ++i) rc.polys->flags[i] = NavMesh::WalkFlag;

    // Zeroed first, so there are no off-mesh links and the tile's layer is 0, the layer BuildTiles
    // asks for when it looks a tile up.
    dtNavMeshCreateParams params{};
    params.verts = rc.polys->verts;
    params.vertCount = rc.polys->nverts;
    params.polys = rc.polys->polys;
    params.polyAreas = rc.polys->areas;
    params.polyFlags = rc.polys->flags;
    params.polyCount = rc.polys->npolys;
    params.nvp = rc.polys->nvp;
    params.detailMeshes = rc.detail->meshes;
    params.detailVerts = rc.detail->verts;
    params.detailVertsCount = rc.detail->nverts;
    params.detailTris = rc.detail->tris;
    params.detailTriCount = rc.detail->ntris;
    // In world units, unlike the cell counts used for the Recast steps.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = job.tileX;
    params.tileY = job.tileY;
    // The polygon mesh's own bounds, not the job's: Recast has taken the border off them, and the
    // vertices are counted from this corner.
    rcVcopy(params.bmin, rc.polys->bmin);
    rcVcopy(params.bmax, rc.polys->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    // Copies all it needs into one block from Detour's allocator, so `rc` can go. The caller owns
    // the block until a mesh accepts it and must free it with dtFree.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("Detour data (too many vertices?)");
    polyCount = rc.polys->npolys;
    return data;
}
}  // namespace

bool NavMesh::Build(const Scene& scene) {
    const NavMeshSettings& s = settings;

    // Gather floor triangles and obstacle footprints.
    Input in;
    for (const Shape* shape : scene.FindObjectsOfType<Shape>()) {
        if (!shape->enabled() || Destroying(shape->gameObject())) continue;
        if (shape->obstacle) {
            auto points = Outline(*shape, false);
            // Starts inside out, so the first point sets every limit.
            Cut cut{{}, 1e30f, -1e30f, 1e30f, 1e30f, -1e30f, -1e30f};
            // The height range must be complete before the hull loop, which writes cut.bottom into
            // the vertices, and it needs all points because the hull drops some.
            for (auto& p : points) {
                cut.bottom = std::min(cut.bottom, p.y);
                cut.top = std::max(cut.top, p.y);
            }
            for (auto& p : HullXZ(points)) {
                cut.verts.insert(cut.verts.end(), {p.x, cut.bottom, p.z});
                cut.minX = std::min(cut.minX, p.x), cut.maxX = std::max(cut.maxX, p.x);
                cut.minZ = std::min(cut.minZ, p.z), cut.maxZ = std::max(cut.maxZ, p.z);
            }
            // Nine floats are three corners. A shape that is a mere line from above has two and
            // makes no cut.
            if (cut.verts.size() >= 9) in.cuts.push_back(std::move(cut));
        } else if (shape->walkable) {
            auto top = Outline(*shape, true);
            // Index of this shape's first vertex; shapes do not share vertices.
            const int base = static_cast<int>(in.verts.size() / 3);
            for (auto& p : top) {
                in.verts.insert(in.verts.end(), {p.x, p.y, p.z});
                in.lo[0] = std::min(in.lo[0], p.x), in.lo[1] = std::min(in.lo[1], p.y), in.lo[2] = std::min(in.lo[2], p.z);
                in.hi[0] = std::max(in.hi[0], p.x), in.hi[1] = std::max(in.hi[1], p.y), in.hi[2] = std::max(in.hi[2], p.z);
            }
            // A fan around corner 0, which works because the tops are convex: 2 triangles for a
            // rectangle, 14 for a ring of 16.
            for (int i = 1; i + 1 < static_cast<int>(top.size()); ++i) {
                // Recast takes a triangle as floor when it winds this way seen from above.
                bool up = Cross2(top[0], top[i + 1], top[i]) > 0;
                // Swapping the last two corners turns the triangle over. For a level top with
                // corners (-1, -1), (1, -1), (1, 1) the test gives -4, so the order becomes 0, 2,
                // 1.
                in.tris.insert(in.tris.end(), {base, base + (up ? i : i + 1), base + (up ? i + 1 : i)});
            }
        }
    }
    // Floors are rasterised half a cell low, so a floor's surface lands on the cell boundary
    // nearest its true height.
    for (size_t i = 1; i < in.verts.size(); i += 3) in.verts[i] -= 0.5f * s.cellHeight;
    // Bounds per triangle rather than per shape, in the same order as tris, so that entry t
    // belongs to the indices from 3t.
    for (size_t t = 0; t < in.tris.size(); t += 3) {
        std::array<float, 4> b{1e30f, 1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.verts[static_cast<size_t>(in.tris[t + k]) * 3];
            b[0] = std::min(b[0], v[0]), b[1] = std::min(b[1], v[2]), b[2] = std::max(b[2], v[0]), b[3] = std::max(b[3], v[2]);
        }
        in.triBounds.push_back(b);
    }
    tilesBuilt = 0;
    // Obstacles alone make no mesh, and an old one must not outlive its floors.
    if (in.tris.empty()) {
        Clear();
        return false;
    }
    return s.tileSize > 0 ? BuildTiles(in) : BuildWhole(in);
}

bool NavMesh::BuildWhole(const Input& in) {
    Clear();
    auto fail = [this](const char* step) {
        Log::Error(fmt::format("[NavMesh] build failed: {}", step));
        Clear();
        return false;
    };
    const NavMeshSettings& s = settings;
    const float cs = s.cellSize, ch = s.cellHeight;
    // The grid's base sits on a whole number of cells below y = 0 (see the floors' shift above).
    TileJob job{{in.lo[0] - 2 * cs, ch * (std::floor(in.lo[1] / ch) - 2), in.lo[2] - 2 * cs},
                {in.hi[0] + 2 * cs, in.hi[1] + s.agentHeight + 2 * ch, in.hi[2] + 2 * cs}, 0, 0, 0, 0, 0};
    // Fills in the width and height that were left at 0.
    rcCalcGridSize(job.bmin, job.bmax, cs, &job.width, &job.height);
    // BuildTileData takes pointers so that a tile can pass a selection. They point into `in`,
    // which outlives the call; here all cuts are passed.
    std::vector<const Cut*> cuts;
    for (const Cut& cut : in.cuts) cuts.push_back(&cut);
    int dataSize = 0, polyCount = 0;
    bool failed = false;
    unsigned char* data = BuildTileData(s, in.verts, in.tris, cuts, job, dataSize, polyCount, failed);
    // The old mesh went at the top, so an empty result and a failed one both leave nothing behind.
    if (!data) return false;
    tilesBuilt = 1;
    mesh = dtAllocNavMesh();
    // This form of init makes a mesh with room for one tile and puts the data in it.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);   // the mesh owns the data only once init succeeds
        return fail("Detour mesh");
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, MaxQueryNodes))) return fail("Detour query");
    polygons = polyCount;
    // Nearest sizes its wide search from these.
    rcVcopy(boundsMin, job.bmin);
    rcVcopy(boundsMax, job.bmax);
    return true;
}

bool NavMesh::BuildTiles(const Input& in) {
    const NavMeshSettings& s = settings;
    const float cs = s.cellSize, ch = s.cellHeight;
    const float tileWorld = static_cast<float>(s.tileSize) * cs;
    // Erosion also eats inwards from the edge of the voxel grid, so the border has to be wider
    // than the radius. With the defaults it is 3 + 3 = 6 cells, and a tile of 64 is voxelised as
    // 76 by 76.
    const int border = static_cast<int>(std::ceil(s.agentRadius / cs)) + 3;
    const float pad = static_cast<float>(border) * cs;

    // Tiles sit on a grid fixed at the world's origin, so a change far away moves no tile.
    if (mesh && std::memcmp(&builtWith, &s, sizeof s) != 0) Clear();
    if (!mesh) {
        tileInputs.clear();
        builtWith = s;
        // The origin stays at zero, so tile tx covers x from tx * tileWorld to (tx + 1) *
        // tileWorld, as the jobs below assume.
        dtNavMeshParams params{};
        params.tileWidth = tileWorld;
        params.tileHeight = tileWorld;
        params.maxTiles = MaxTiles;
        params.maxPolys = MaxPolysPerTile;
        mesh = dtAllocNavMesh();
        query = dtAllocNavMeshQuery();
        // Tested from left to right, so init is not called on a null pointer; Clear then frees
        // whichever part was made.
        if (!mesh || dtStatusFailed(mesh->init(&params)) || !query || dtStatusFailed(query->init(mesh, MaxQueryNodes))) {
            Log::Error("[NavMesh] build failed: Detour mesh");
            Clear();
            return false;
        }
    }
    // Rounded down, not towards zero: with tiles of 6.4, floors from -0.5 to 10 need tiles -1 to
    // 1, and a plain cast would miss tile -1.
    const int x0 = static_cast<int>(std::floor(in.lo[0] / tileWorld)), x1 = static_cast<int>(std::floor(in.hi[0] / tileWorld));
    const int z0 = static_cast<int>(std::floor(in.lo[2] / tileWorld)), z1 = static_cast<int>(std::floor(in.hi[2] / tileWorld));
    // Counts the whole rectangle, empty places included: 40 by 30 tiles are refused even if few
    // hold a floor. The product is taken in 64 bits so that it cannot wrap.
    if (int64_t(x1 - x0 + 1) * (z1 - z0 + 1) > MaxTiles) {
        Log::Error(fmt::format("[NavMesh] build failed: the floors span more than {} tiles", MaxTiles));
        Clear();
        return false;
    }

    // Digests of the tiles this build wants to keep. It replaces tileInputs at the end, and an old
    // tile missing from it is removed.
    std::map<std::pair<int, int>, uint64_t> wanted;
    std::vector<int> tris;
    std::vector<const Cut*> cuts;
    for (int tx = x0; tx <= x1; ++tx)
        for (int tz = z0; tz <= z1; ++tz) {
            TileJob job{{tx * tileWorld - pad, 0, tz * tileWorld - pad},
                        {(tx + 1) * tileWorld + pad, 0, (tz + 1) * tileWorld + pad}, s.tileSize + 2 * border,
                        s.tileSize + 2 * border, border, tx, tz};
            // What reaches into the tile and its border.
            tris.clear();
            cuts.clear();
            float lo = 1e30f, hi = -1e30f;
            // The settings are not part of it, as they are compared on their own above. The same
            // floors in another order give another digest, which costs a rebuild but no wrong
            // tile.
            Digest digest;
            for (size_t t = 0; t < in.triBounds.size(); ++t) {
                const auto& b = in.triBounds[t];
                if (!Overlaps(b[0], b[1], b[2], b[3], job.bmin, job.bmax)) continue;
                for (int k = 0; k < 3; ++k) {
                    const int v = in.tris[t * 3 + k];
                    tris.push_back(v);
                    const float* p = &in.verts[static_cast<size_t>(v) * 3];
                    // The coordinates are hashed, not the indices, since those shift when an
                    // unrelated shape is added or removed.
                    digest.Add(p, 3 * sizeof(float));
                    // The half cell is added back to get the true height for the job's bounds.
                    lo = std::min(lo, p[1] + 0.5f * ch), hi = std::max(hi, p[1] + 0.5f * ch);
                }
            }
            if (tris.empty()) continue;
            for (const Cut& cut : in.cuts) {
                if (!Overlaps(cut.minX, cut.minZ, cut.maxX, cut.maxZ, job.bmin, job.bmax)) continue;
                cuts.push_back(&cut);
                // The vertices carry the cut's bottom as their y, so just the top has to be added.
                digest.Add(cut.verts.data(), cut.verts.size() * sizeof(float));
                digest.Add(cut.top);
            }
            const auto key = std::make_pair(tx, tz);
            // Entered before the comparison, so that an unchanged tile counts as wanted too.
            wanted[key] = digest.value;
            if (auto it = tileInputs.find(key); it != tileInputs.end() && it->second == digest.value) continue;

            // With cells of 0.05 and a floor at 0, the base is -0.1. The lowered floor at -0.025
            // falls in the middle of the second cell, whose top is -0.1 + 2 * 0.05 = 0, the true
            // height.
            job.bmin[1] = ch * (std::floor(lo / ch) - 2);
            job.bmax[1] = hi + s.agentHeight + 2 * ch;
            // Detour refuses a second tile in the same place, so the old one goes first. Where
            // there is none the reference is 0 and the call does nothing.
            mesh->removeTile(mesh->getTileRefAt(tx, tz, 0), nullptr, nullptr);
            int dataSize = 0, polyCount = 0;
            bool failed = false;
            unsigned char* data = BuildTileData(s, in.verts, tris, cuts, job, dataSize, polyCount, failed);
            ++tilesBuilt;
            if (failed) wanted.erase(key);   // tried again next time
            // A tile that came out empty without failing keeps its digest, so it is not voxelised
            // again until something in it changes.
            if (!data) continue;
            if (dtStatusFailed(mesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
                // A refused tile still belongs to the caller.
                dtFree(data);
                Log::Error(fmt::format("[NavMesh] build failed: tile ({}, {}) has more than {} polygons", tx, tz,
                                       MaxPolysPerTile));
                wanted.erase(key);
            }
        }
    // Tiles nothing reaches any more.
    for (auto& [key, _] : tileInputs)
        if (!wanted.count(key)) mesh->removeTile(mesh->getTileRefAt(key.first, key.second, 0), nullptr, nullptr);
    // Last, because the loop above compares the old list with the new one.
    tileInputs = std::move(wanted);
    CountTiles();
    // Tiles may exist on paper and hold no floor; the mesh is dropped so that IsBuilt is false.
    if (polygons == 0) {
        Clear();
        return false;
    }
    return true;
}

void NavMesh::CountTiles() {
    polygons = 0;
    boundsMin[0] = boundsMin[1] = boundsMin[2] = 1e30f;
    boundsMax[0] = boundsMax[1] = boundsMax[2] = -1e30f;
    // Through a const pointer, because the getTile that Detour makes public is the const one.
    const dtNavMesh* detour = mesh;
    for (int i = 0; i < detour->getMaxTiles(); ++i) {
        const dtMeshTile* tile = detour->getTile(i);
        // Unused slots have no header.
        if (!tile || !tile->header) continue;
        polygons += tile->header->polyCount;
        for (int k = 0; k < 3; ++k) {
            boundsMin[k] = std::min(boundsMin[k], tile->header->bmin[k]);
            boundsMax[k] = std::max(boundsMax[k], tile->header->bmax[k]);
        }
    }
}

bool NavMesh::Nearest(Vector3 point, unsigned int& ref, Vector3& nearest) {
    if (!query) return false;
    const float p[3] = {point.x, point.y, point.z};
    float out[3];
    // Half sizes of the box, so it reaches 1 unit to each side and an agent's height up and down.
    // Most points lie near the mesh and need no more than this.
    const float near[3] = {1, settings.agentHeight, 1};
    // 0 means no polygon; a search that finds nothing leaves it so.
    ref = 0;
    query->findNearestPoly(p, near, filter.get(), &ref, out);
    if (!ref) {
        // Far off: search a box reaching over the whole mesh from the point.
        float far[3];
        // The larger distance to either bound, plus 1. For a point at 50 and a mesh from 0 to 10
        // that is 51, so the box spans -1 to 101.
        for (int i = 0; i < 3; ++i) far[i] = std::max(std::fabs(p[i] - boundsMin[i]), std::fabs(p[i] - boundsMax[i])) + 1;
        query->findNearestPoly(p, far, filter.get(), &ref, out);
    }
    if (!ref) return false;
    nearest = {out[0], out[1], out[2]};
    return true;
}

bool NavMesh::ClosestPoint(Vector3 point, Vector3& nearest) {
    unsigned int ref;
    return Nearest(point, ref, nearest);
}

bool NavMesh::FindPath(Vector3 from, Vector3 to, NavPath& path) {
    // Emptied before the first return, so a failed plan leaves no corners of an earlier one.
    path.corners.clear();
    path.partial = false;
    unsigned int startRef, endRef;
    Vector3 start, end;
    if (!Nearest(from, startRef, start) || !Nearest(to, endRef, end)) return false;
    path.target = end;

    // The buffers and the query are shared by all plans on this mesh, so two must not run at once.
    polyBuffer.resize(MaxPathPolygons);
    int count = 0;
    const float a[3] = {start.x, start.y, start.z};
    float b[3] = {end.x, end.y, end.z};
    // Gives the chain of polygons to cross, not yet the corners. An unreachable target is no
    // failure: the chain then ends at the polygon that came nearest to it.
    dtStatus status = query->findPath(startRef, endRef, a, b, filter.get(), polyBuffer.data(), &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // Also the case when the chain was cut short because the buffer or the search nodes ran out.
    if (polyBuffer[count - 1] != endRef) {
        // Unreachable: end at the point of the last reached polygon nearest the target.
        path.partial = true;
        float reached[3];
        query->closestPointOnPoly(polyBuffer[count - 1], b, reached, nullptr);
        // The end point has to lie on the chain's last polygon for the corners below.
        rcVcopy(b, reached);
    }

    cornerBuffer.resize(static_cast<size_t>(MaxPathPolygons) * 3);
    int corners = 0;
    // Pulls the route tight through the chain, so corners appear where it turns. The null
    // arguments are flags and polygon references nobody needs here.
    status = query->findStraightPath(a, b, polyBuffer.data(), count, cornerBuffer.data(), nullptr, nullptr, &corners,
                                     MaxPathPolygons);
    if (dtStatusFailed(status) || corners == 0) return false;
    path.corners.reserve(corners);
    for (int i = 0; i < corners; ++i)
        path.corners.push_back({cornerBuffer[i * 3], cornerBuffer[i * 3 + 1], cornerBuffer[i * 3 + 2]});
    return true;
}

}  // namespace engine
