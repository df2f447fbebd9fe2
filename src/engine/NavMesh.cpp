#include "engine/NavMesh.h"

#include <algorithm>
#include <cmath>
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

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavMesh keeps polygon refs as unsigned int");

namespace {

constexpr int RoundSegments = 16;      // sides of the polygon standing in for a circle
constexpr int MaxPathPolygons = 4096;
constexpr int MaxQueryNodes = 8192;

// Recast reports its failures through the context; they go to the engine's error log.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::Error(fmt::format("[NavMesh] Recast: {}", msg));
    }
};

// Frees Recast's intermediate data on every way out of Build.
struct RecastData {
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
            float a = 2 * Pi * static_cast<float>(i) / RoundSegments;
            local.push_back({std::cos(a) * h.x, y, std::sin(a) * h.z});
        }
    };
    auto rect = [&](float y) {
        local.insert(local.end(), {{-h.x, y, -h.z}, {h.x, y, -h.z}, {h.x, y, h.z}, {-h.x, y, h.z}});
    };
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
    for (auto& p : local) world.push_back(t.TransformPoint(shape.center + p));
    return world;
}

float Cross2(Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// Convex hull of the points seen from above (monotone chain).
std::vector<Vector3> HullXZ(std::vector<Vector3> points) {
    std::sort(points.begin(), points.end(), [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (points.size() < 3) return points;
    std::vector<Vector3> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

struct Cut {
    std::vector<float> verts;   // hull, x y z each
    float bottom, top;
};

}  // namespace

NavMesh::NavMesh() : filter(std::make_unique<dtQueryFilter>()) {
    filter->setIncludeFlags(WalkFlag);
    filter->setExcludeFlags(0);
}

NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    polygons = 0;
}

bool NavMesh::Build(const Scene& scene) {
    Clear();
    const NavMeshSettings& s = settings;

    // Gather floor triangles and obstacle footprints.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<Cut> cuts;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const Shape* shape : scene.FindObjectsOfType<Shape>()) {
        if (!shape->enabled() || Destroying(shape->gameObject())) continue;
        if (shape->obstacle) {
            auto points = Outline(*shape, false);
            Cut cut{{}, 1e30f, -1e30f};
            for (auto& p : points) {
                cut.bottom = std::min(cut.bottom, p.y);
                cut.top = std::max(cut.top, p.y);
            }
            for (auto& p : HullXZ(points)) cut.verts.insert(cut.verts.end(), {p.x, cut.bottom, p.z});
            if (cut.verts.size() >= 9) cuts.push_back(std::move(cut));
        } else if (shape->walkable) {
            auto top = Outline(*shape, true);
            const int base = static_cast<int>(verts.size() / 3);
            for (auto& p : top) {
                verts.insert(verts.end(), {p.x, p.y, p.z});
                lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y), lo[2] = std::min(lo[2], p.z);
                hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y), hi[2] = std::max(hi[2], p.z);
            }
            for (int i = 1; i + 1 < static_cast<int>(top.size()); ++i) {
                // Recast takes a triangle as floor when it winds this way seen from above.
                bool up = Cross2(top[0], top[i + 1], top[i]) > 0;
                tris.insert(tris.end(), {base, base + (up ? i : i + 1), base + (up ? i + 1 : i)});
            }
        }
    }
    if (tris.empty()) return false;

    BuildContext ctx;
    RecastData rc;
    const float cs = s.cellSize, ch = s.cellHeight;
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));

    // The grid's base sits on a whole number of cells below y = 0, and floors are rasterised half a
    // cell low, so a floor's surface lands on the cell boundary nearest its true height.
    float bmin[3] = {lo[0] - 2 * cs, ch * (std::floor(lo[1] / ch) - 2), lo[2] - 2 * cs};
    float bmax[3] = {hi[0] + 2 * cs, hi[1] + s.agentHeight + 2 * ch, hi[2] + 2 * cs};
    for (size_t i = 1; i < verts.size(); i += 3) verts[i] -= 0.5f * ch;
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, s.maxSlope, verts.data(), nv, tris.data(), nt, areas.data());

    auto fail = [this](const char* step) {
        Log::Error(fmt::format("[NavMesh] build failed: {}", step));
        Clear();
        return false;
    };
    if (!rcCreateHeightfield(&ctx, *rc.solid, width, height, bmin, bmax, cs, ch)) return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *rc.solid, walkableClimb))
        return fail("rasterising floors");
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *rc.solid);
    if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *rc.solid, *rc.compact))
        return fail("compact heightfield");

    // Obstacles cut the floor wherever an agent standing on it would reach into them; erosion then
    // keeps the agent radius away from the cuts as from the floor's edges.
    for (auto& cut : cuts)
        rcMarkConvexPolyArea(&ctx, cut.verts.data(), static_cast<int>(cut.verts.size() / 3), cut.bottom - s.agentHeight,
                             cut.top, RC_NULL_AREA, *rc.compact);
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *rc.compact)) return fail("erosion");
    if (!rcBuildDistanceField(&ctx, *rc.compact)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *rc.compact, 0, 8 * 8, 20 * 20)) return fail("regions");
    if (!rcBuildContours(&ctx, *rc.compact, 1.3f, static_cast<int>(12 / cs), *rc.contours)) return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *rc.contours, DT_VERTS_PER_POLYGON, *rc.polys)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, 6 * cs, ch, *rc.detail)) return fail("detail mesh");
    if (rc.polys->npolys == 0) return false;   // everything was cut or eroded away

    for (int i = 0; i < rc.polys->npolys; ++i) rc.polys->flags[i] = WalkFlag;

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
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, rc.polys->bmin);
    rcVcopy(params.bmax, rc.polys->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("Detour data (too many vertices?)");
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);   // the mesh owns the data only once init succeeds
        return fail("Detour mesh");
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, MaxQueryNodes))) return fail("Detour query");
    polygons = rc.polys->npolys;
    rcVcopy(boundsMin, bmin);
    rcVcopy(boundsMax, bmax);
    return true;
}

bool NavMesh::Nearest(Vector3 point, unsigned int& ref, Vector3& nearest) {
    if (!query) return false;
    const float p[3] = {point.x, point.y, point.z};
    float out[3];
    const float near[3] = {1, settings.agentHeight, 1};
    ref = 0;
    query->findNearestPoly(p, near, filter.get(), &ref, out);
    if (!ref) {
        // Far off: search a box reaching over the whole mesh from the point.
        float far[3];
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
    path.corners.clear();
    path.partial = false;
    unsigned int startRef, endRef;
    Vector3 start, end;
    if (!Nearest(from, startRef, start) || !Nearest(to, endRef, end)) return false;
    path.target = end;

    polyBuffer.resize(MaxPathPolygons);
    int count = 0;
    const float a[3] = {start.x, start.y, start.z};
    float b[3] = {end.x, end.y, end.z};
    dtStatus status = query->findPath(startRef, endRef, a, b, filter.get(), polyBuffer.data(), &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    if (polyBuffer[count - 1] != endRef) {
        // Unreachable: end at the point of the last reached polygon nearest the target.
        path.partial = true;
        float reached[3];
        query->closestPointOnPoly(polyBuffer[count - 1], b, reached, nullptr);
        rcVcopy(b, reached);
    }

    cornerBuffer.resize(static_cast<size_t>(MaxPathPolygons) * 3);
    int corners = 0;
    status = query->findStraightPath(a, b, polyBuffer.data(), count, cornerBuffer.data(), nullptr, nullptr, &corners,
                                     MaxPathPolygons);
    if (dtStatusFailed(status) || corners == 0) return false;
    path.corners.reserve(corners);
    for (int i = 0; i < corners; ++i)
        path.corners.push_back({cornerBuffer[i * 3], cornerBuffer[i * 3 + 1], cornerBuffer[i * 3 + 2]});
    return true;
}

}  // namespace engine
