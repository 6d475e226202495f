#pragma once
// walkGridAlongRay: visits, in order, the cells of a flat grid (over x and z) that a ray
// crosses between two distances. Both the triangle mesh and the broad phase keep such grids.

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lh {

// `visit(cx, cz, tEnter, tExit)` returns false to stop the walk. The ray is origin + dir * t.
template <class Visit>
void walkGridAlongRay(const glm::vec3& origin, const glm::vec3& dir, float t0, float t1,
                      float gridX, float gridZ, float cellSize, int nx, int nz, Visit&& visit) {
  if (t0 > t1 || nx <= 0 || nz <= 0) return;
  const float inf = std::numeric_limits<float>::infinity();
  const glm::vec3 start = origin + dir * t0;
  int cx = std::clamp(static_cast<int>(std::floor((start.x - gridX) / cellSize)), 0, nx - 1);
  int cz = std::clamp(static_cast<int>(std::floor((start.z - gridZ) / cellSize)), 0, nz - 1);
  const int stepX = dir.x > 0 ? 1 : -1;
  const int stepZ = dir.z > 0 ? 1 : -1;
  float tMaxX = inf, tMaxZ = inf, tDeltaX = inf, tDeltaZ = inf;
  if (std::fabs(dir.x) > 1e-12f) {
    const float boundary = gridX + static_cast<float>(cx + (dir.x > 0 ? 1 : 0)) * cellSize;
    tMaxX = (boundary - origin.x) / dir.x;
    tDeltaX = cellSize / std::fabs(dir.x);
  }
  if (std::fabs(dir.z) > 1e-12f) {
    const float boundary = gridZ + static_cast<float>(cz + (dir.z > 0 ? 1 : 0)) * cellSize;
    tMaxZ = (boundary - origin.z) / dir.z;
    tDeltaZ = cellSize / std::fabs(dir.z);
  }
  float tEnter = t0;
  for (;;) {
    const float tExit = std::min({tMaxX, tMaxZ, t1});
    if (!visit(cx, cz, tEnter, tExit)) return;
    if (tExit >= t1) return;
    if (tMaxX < tMaxZ) {
      cx += stepX;
      tMaxX += tDeltaX;
    } else {
      cz += stepZ;
      tMaxZ += tDeltaZ;
    }
    if (cx < 0 || cx >= nx || cz < 0 || cz >= nz) return;
    tEnter = tExit;
  }
}

}  // namespace lh
