/*
 * Filters a triangle list, sorts it into a flat x/z grid and answers touch and ray queries by
 * testing only the triangles in the cells concerned. Both ways of making a filled mesh end in
 * buildGrid, which has to run again whenever vertices or indices change. Queries stamp visitMark_
 * so that a triangle listed in several cells is tested once. Those marks are written even by const
 * queries, so two searches on one mesh must not run at the same time.
 */
#include "engine/physics/TriangleMesh.h"

#include "engine/core/Log.h"
#include "engine/physics/GridRay.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

constexpr int kMaxCellsPerAxis = 128;

uint32_t nextMark(std::vector<uint32_t>& marks, uint32_t& counter) {
  if (++counter == 0) {  // wrapped: clear old marks so none matches by accident
    std::fill(marks.begin(), marks.end(), 0u);
    counter = 1;
  }
  return counter;
}

}  // namespace

// Only triples are dropped; the vertices stay whole so that the remaining indices keep their
// meaning. One or two leftover indices at the end are ignored and add one to the warning's count.
TriangleMesh::TriangleMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)) {
  size_t dropped = 0;
  indices_.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    auto finite = [](const glm::vec3& v) {
      return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size() ||
        !finite(vertices_[a]) || !finite(vertices_[b]) || !finite(vertices_[c])) {
      ++dropped;
      continue;
    }
    indices_.insert(indices_.end(), {a, b, c});
  }
  if (dropped > 0 || indices.size() % 3 != 0)
    log::warn("triangle mesh: dropped {} triangles with missing or broken vertices ({} indices given)",
              dropped + (indices.size() % 3 != 0 ? 1 : 0), indices.size());
  buildGrid();
}

// The grid is built anew because a rotation or scale changes which x/z cells a triangle covers.
TriangleMesh TriangleMesh::transformed(const glm::mat4& m) const {
  TriangleMesh out;
  out.vertices_.reserve(vertices_.size());
  for (const glm::vec3& v : vertices_) out.vertices_.push_back(glm::vec3(m * glm::vec4(v, 1.0f)));
  out.indices_ = indices_;
  out.buildGrid();
  return out;
}

void TriangleMesh::buildGrid() {
  bounds_ = {};
  if (indices_.empty()) {
    nx_ = nz_ = 0;
    return;
  }
  bounds_ = {vertices_[indices_[0]], vertices_[indices_[0]]};
  // Goes through the indices, so vertices that no triangle uses do not stretch the box.
  for (uint32_t i : indices_) bounds_.encapsulate(vertices_[i]);
  // One sum checks all six limits, since an infinity or NaN in any term leaves the result
  // non-finite.
  if (!std::isfinite(bounds_.min.x + bounds_.min.y + bounds_.min.z + bounds_.max.x + bounds_.max.y +
                     bounds_.max.z)) {
    log::warn("triangle mesh: placed where it has no finite position; it is left empty");
    indices_.clear();
    bounds_ = {};
    nx_ = nz_ = 0;
    return;
  }
  const size_t triangles = triangleCount();
  const float sx = std::max(bounds_.max.x - bounds_.min.x, 1e-3f);
  const float sz = std::max(bounds_.max.z - bounds_.min.z, 1e-3f);
  // About four triangles to a cell on an even mesh.
  cellSize_ = std::sqrt(sx * sz * 4.0f / static_cast<float>(triangles));
  // The lower limits keep long meshes within the cell cap. For 1000 by 1 units and 10000 triangles
  // the estimate is about 0.63, but 1000 / 128 raises it to 7.8; otherwise everything past the
  // 128th cell would crowd into the last one.
  cellSize_ = std::max({cellSize_, sx / kMaxCellsPerAxis, sz / kMaxCellsPerAxis, 1e-3f});
  gridX_ = bounds_.min.x;
  gridZ_ = bounds_.min.z;
  nx_ = std::clamp(static_cast<int>(std::ceil(sx / cellSize_)), 1, kMaxCellsPerAxis);
  nz_ = std::clamp(static_cast<int>(std::ceil(sz / cellSize_)), 1, kMaxCellsPerAxis);

  cellStart_.assign(static_cast<size_t>(nx_) * nz_ + 1, 0);
  auto forCells = [&](size_t tri, auto&& fn) {
    const glm::vec3& a = vertices_[indices_[tri * 3]];
    const glm::vec3& b = vertices_[indices_[tri * 3 + 1]];
    const glm::vec3& c = vertices_[indices_[tri * 3 + 2]];
    const int x0 = cellX(std::min({a.x, b.x, c.x})), x1 = cellX(std::max({a.x, b.x, c.x}));
    const int z0 = cellZ(std::min({a.z, b.z, c.z})), z1 = cellZ(std::max({a.z, b.z, c.z}));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(static_cast<size_t>(z) * nx_ + x);
  };
  // Two passes build the lists: the first counts each cell's triangles one slot ahead, and the
  // running sum turns counts into offsets. Counts 2, 0, 3 become 0, 2, 2, 5, so cell 2 owns
  // entries 2 to 4. The second pass fills them through a copy of the offsets, because its cursors
  // advance.
  for (size_t t = 0; t < triangles; ++t) forCells(t, [&](size_t cell) { ++cellStart_[cell + 1]; });
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellTriangles_.assign(cellStart_.back(), 0);
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t t = 0; t < triangles; ++t)
    forCells(t, [&](size_t cell) { cellTriangles_[fill[cell]++] = static_cast<uint32_t>(t); });
  visitMark_.assign(triangles, 0);
  visitCounter_ = 0;
}

// Positions outside the grid fold into the border cells, as does the upper edge itself. Needs nx_
// of at least 1, so queries return early on an empty mesh.
int TriangleMesh::cellX(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - gridX_) / cellSize_)), 0, nx_ - 1);
}
int TriangleMesh::cellZ(float z) const {
  return std::clamp(static_cast<int>(std::floor((z - gridZ_) / cellSize_)), 0, nz_ - 1);
}

bool TriangleMesh::touches(const WorldShape& shape) const {
  if (indices_.empty() || shape.kind == ShapeKind::Mesh) return false;
  const Bounds sb = geom::boundsOf(shape).expanded(geom::kTouchTolerance);
  if (!sb.intersects(bounds_)) return false;
  const uint32_t mark = nextMark(visitMark_, visitCounter_);
  // The tolerance goes onto the distance before squaring: radius 0.5 gives 0.5001, so a segment
  // exactly 0.5 away still touches.
  const float reach = shape.radius + geom::kTouchTolerance;
  const int x0 = cellX(sb.min.x), x1 = cellX(sb.max.x);
  const int z0 = cellZ(sb.min.z), z1 = cellZ(sb.max.z);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const size_t cell = static_cast<size_t>(z) * nx_ + x;
      for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const uint32_t tri = cellTriangles_[k];
        if (visitMark_[tri] == mark) continue;
        // Marked before the tests, so a rejected triangle is not tried again from its other cells
        // either.
        visitMark_[tri] = mark;
        const glm::vec3& a = vertices_[indices_[tri * 3]];
        const glm::vec3& b = vertices_[indices_[tri * 3 + 1]];
        const glm::vec3& c = vertices_[indices_[tri * 3 + 2]];
        const Bounds tb{glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c)};
        if (!tb.intersects(sb)) continue;
        if (shape.rounded()) {
          if (geom::segmentTriangleDistance2(shape.p0, shape.p1, a, b, c) <= reach * reach)
            return true;
        } else if (geom::boxTouchesTriangle(shape, a, b, c)) {
          return true;
        }
      }
    }
  }
  return false;
}

bool TriangleMesh::raycast(const glm::vec3& origin, const glm::vec3& dir, float maxT, float& t,
                           glm::vec3& normal) const {
  if (indices_.empty()) return false;
  // Clip the ray to the mesh's box first.
  float t0 = 0.0f, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-12f) {
      // A ray parallel to this pair of planes never crosses them, so it must already lie between
      // them; dividing by dir would be meaningless.
      if (origin[i] < bounds_.min[i] || origin[i] > bounds_.max[i]) return false;
      continue;
    }
    float a = (bounds_.min[i] - origin[i]) / dir[i];
    float b = (bounds_.max[i] - origin[i]) / dir[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    // The strict comparison lets a flat mesh through, where entry and exit fall on the same t. A
    // box behind the ray fails here, as t0 starts at 0.
    if (t0 > t1) return false;
  }
  const uint32_t mark = nextMark(visitMark_, visitCounter_);
  float best = maxT;
  int bestTri = -1;
  walkGridAlongRay(origin, dir, t0, t1, gridX_, gridZ_, cellSize_, nx_, nz_,
                   [&](int cx, int cz, float, float tExit) {
                     const size_t cell = static_cast<size_t>(cz) * nx_ + cx;
                     for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                       const uint32_t tri = cellTriangles_[k];
                       if (visitMark_[tri] == mark) continue;
                       visitMark_[tri] = mark;
                       float th;
                       // Passing best as the limit means later triangles have to be hit no farther
                       // away than the nearest so far.
                       if (geom::rayTriangle(origin, dir, best, vertices_[indices_[tri * 3]],
                                             vertices_[indices_[tri * 3 + 1]],
                                             vertices_[indices_[tri * 3 + 2]], th)) {
                         best = th;
                         bestTri = static_cast<int>(tri);
                       }
                     }
                     // A hit beyond this cell's exit can still be beaten by a triangle in a later
                     // cell. With best 7 and tExit 5 the walk goes on; with best 4 nothing ahead
                     // can be nearer, so it stops.
                     return !(bestTri >= 0 && best <= tExit);
                   });
  if (bestTri < 0) return false;
  t = best;
  const glm::vec3& a = vertices_[indices_[bestTri * 3]];
  const glm::vec3& b = vertices_[indices_[bestTri * 3 + 1]];
  const glm::vec3& c = vertices_[indices_[bestTri * 3 + 2]];
  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // A triangle without area has no normal of its own, so straight up stands in and avoids a
  // division by zero.
  n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
  normal = glm::dot(n, dir) > 0.0f ? -n : n;  // face the ray
  return true;
}

}  // namespace lh
