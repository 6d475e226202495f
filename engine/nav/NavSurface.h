#pragma once
// NavSurface: a navigation mesh built at run time from a map's static triangles (Recast), ready
// for Detour's queries. The mesh is one tile: a lane-sized map builds in a few milliseconds.

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;

namespace lh {

struct NavBuildSettings {
  float cellSize = 0.2f;          // horizontal voxel size, world units, > 0
  float cellHeight = 0.2f;        // vertical voxel size, world units, > 0
  float agentRadius = 0.5f;       // the mesh keeps this far from walls, world units
  float agentHeight = 2.0f;       // clearance needed under a ceiling, world units
  float maxClimb = 0.4f;          // highest step an agent walks up, world units
  float maxSlope = 45.0f;         // steepest walkable ground, degrees
  float minRegionSize = 8.0f;     // islands narrower than this many cells are dropped
  float mergeRegionSize = 20.0f;  // regions smaller than this many cells merge with neighbours
  float maxEdgeLength = 12.0f;    // longest polygon edge along walls, world units
  float maxEdgeError = 1.3f;      // how far a simplified wall may stray, in cells
  float detailSampleDistance = 6.0f;  // height detail sampling, in cells (0 = none)
  float detailMaxError = 1.0f;        // height detail error, in cell heights
};

class NavSurface {
 public:
  NavSurface();
  ~NavSurface();
  NavSurface(const NavSurface&) = delete;
  NavSurface& operator=(const NavSurface&) = delete;

  // Builds the mesh from triangles (index triples into `vertices`). False, with a log line,
  // when there is nothing walkable or Recast fails; the surface is then empty.
  bool build(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices,
             const NavBuildSettings& settings = {});

  bool empty() const { return mesh_ == nullptr; }
  dtNavMesh* mesh() const { return mesh_; }
  const NavBuildSettings& settings() const { return settings_; }
  int polygonCount() const { return polygons_; }
  float buildMilliseconds() const { return buildMs_; }
  // Moves on with each successful build; agents re-place themselves when it changes.
  uint32_t version() const { return version_; }

 private:
  void release();

  dtNavMesh* mesh_ = nullptr;
  NavBuildSettings settings_;
  int polygons_ = 0;
  float buildMs_ = 0;
  uint32_t version_ = 0;
};

}  // namespace lh
