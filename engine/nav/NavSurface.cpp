/*
 * Turns a triangle list into a single-tile Detour mesh through Recast's voxel pipeline. The
 * triangles are rasterised into a height field, filtered and eroded to where an agent fits, split
 * into regions, traced as outlines and cut into polygons, which are then packed for Detour. Each
 * stage reads the result of the one before, so their order is fixed. The old mesh is dropped first
 * and the new one stored only at the very end, so a build that stops anywhere between leaves the
 * surface empty.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/Log.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>

namespace lh {
namespace {

// Polygons Detour's default filter lets through: everything walkable.
constexpr unsigned short kWalkableFlag = 0x01;

// Frees Recast's intermediate data on every way out of a build.
struct RecastScratch {
  // All start as null, which Recast's free functions accept, so a build that stops early frees
  // just what it had allocated.
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

}  // namespace

NavSurface::NavSurface() = default;
NavSurface::~NavSurface() { release(); }

// Also frees the tile data, which the mesh owns. Settings and version stay, so the version never
// falls back when a surface is rebuilt.
void NavSurface::release() {
  if (mesh_) dtFreeNavMesh(mesh_);
  mesh_ = nullptr;
  polygons_ = 0;
}

bool NavSurface::build(const std::vector<glm::vec3>& vertices,
                       const std::vector<uint32_t>& indices, const NavBuildSettings& s) {
  const auto started = std::chrono::steady_clock::now();
  release();
  settings_ = s;
  // Written as a negated comparison so that NaN is refused too. Both sizes are divisors below.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) {
    log::error("navigation: cell size {} and height {} must be positive", s.cellSize, s.cellHeight);
    return false;
  }
  std::vector<int> tris;
  tris.reserve(indices.size());
  // Takes whole triples only, so 7 indices give two triangles and the last index is ignored. A
  // triangle that points past the vertex list is skipped and the rest still count.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
        indices[i + 2] >= vertices.size())
      continue;
    tris.insert(tris.end(), {static_cast<int>(indices[i]), static_cast<int>(indices[i + 1]),
                             static_cast<int>(indices[i + 2])});
  }
  if (tris.empty()) {
    log::warn("navigation: no triangles to build a mesh from");
    return false;
  }
  // Safe to take the first element: a triangle that survived the loop above proves there is at
  // least one vertex. Recast reads the vectors as packed floats, three per vertex.
  const float* verts = &vertices[0].x;
  const int nverts = static_cast<int>(vertices.size());
  const int ntris = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Limits are rounded to the strict side in whole cells: height and radius up, climb down. With
  // cells of 0.2, a height of 2.0 needs 10 cells, a radius of 0.5 takes 3 cells (0.6 units), and a
  // climb of 0.5 would allow only 2 cells (0.4 units).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Sizes are given as a side length and squared into a cell count: 8 becomes 64 cells, 20 becomes
  // 400.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  // Detour cannot take polygons with more corners than this, so Recast is held to the same limit.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Converts cells to world units, 6 cells of 0.2 being 1.2 units. Anything under 0.9 cells
  // switches sampling off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailMaxError;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Room above the highest triangle for the agents standing on it. Recast rounds surfaces up to
  // the next cell; starting the grid just under one cell below the lowest ground puts that
  // ground (the usual floor of a map) at its own height rather than a cell above it.
  cfg.bmax[1] += s.agentHeight;
  // With cells of 0.2 and a floor at 0 the grid starts at -0.198. The floor then lies 0.99 cells
  // up, rounds to 1 and ends at 0.002.
  cfg.bmin[1] -= s.cellHeight * 0.99f;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastScratch r;
  // Zero marks a triangle as not walkable; the marking step below only raises those whose slope is
  // gentle enough.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
    log::error("navigation: cannot make a {}x{} height field", cfg.width, cfg.height);
    return false;
  }
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *r.solid,
                            cfg.walkableClimb)) {
    log::error("navigation: rasterising the map failed");
    return false;
  }
  // These work on the solid spans and must run before compaction, which keeps the walkable marks
  // they leave. They admit low steps such as kerbs, then remove ledges with too deep a drop, then
  // spots with too little headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.compact = rcAllocCompactHeightfield();
  // The chain stops at the first failure. Erosion by the agent radius comes before the regions, so
  // that paths can later treat an agent as a point; the distance field is what the regions are
  // grown from. The border is 0 because there is only one tile.
  if (!r.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact) ||
      !rcBuildDistanceField(&ctx, *r.compact) ||
      !rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    log::error("navigation: building walkable regions failed");
    return false;
  }
  r.contours = rcAllocContourSet();
  if (!r.contours ||
      !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours)) {
    log::error("navigation: tracing region outlines failed");
    return false;
  }
  r.polys = rcAllocPolyMesh();
  if (!r.polys || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys)) {
    log::error("navigation: building polygons failed");
    return false;
  }
  r.detail = rcAllocPolyMeshDetail();
  if (!r.detail || !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *r.detail)) {
    log::error("navigation: building height detail failed");
    return false;
  }
  // Recast reports success even with no polygons, so an empty result needs its own test before
  // packing.
  if (r.polys->npolys == 0) {
    log::warn("navigation: the map has no walkable area");
    return false;
  }
  // Flags start at zero, and Detour's filter rejects a polygon with no flag set, so without this
  // loop no query would find anything.
  for (int i = 0; i < r.polys->npolys; ++i)
    if (r.polys->areas[i] == RC_WALKABLE_AREA) r.polys->flags[i] = kWalkableFlag;

  dtNavMeshCreateParams params{};
  params.verts = r.polys->verts;
  params.vertCount = r.polys->nverts;
  params.polys = r.polys->polys;
  params.polyAreas = r.polys->areas;
  params.polyFlags = r.polys->flags;
  params.polyCount = r.polys->npolys;
  params.nvp = r.polys->nvp;
  params.detailMeshes = r.detail->meshes;
  params.detailVerts = r.detail->verts;
  params.detailVertsCount = r.detail->nverts;
  params.detailTris = r.detail->tris;
  params.detailTriCount = r.detail->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, r.polys->bmin);
  rcVcopy(params.bmax, r.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    log::error("navigation: packing the mesh failed ({} polygons)", r.polys->npolys);
    return false;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  // With this flag the mesh takes over the packed data once init succeeds. Until then the data
  // belongs to this function, hence the explicit free on failure.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    if (mesh) dtFreeNavMesh(mesh);
    log::error("navigation: Detour refused the mesh");
    return false;
  }
  mesh_ = mesh;
  polygons_ = r.polys->npolys;
  ++version_;
  buildMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
  return true;
}

}  // namespace lh
