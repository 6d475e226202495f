/*
 * Answers geometric questions about shapes already placed in world space: their bounds, whether
 * two of them touch, and where a ray first enters one. overlap() and raycast() choose a routine by
 * shape kind; spheres and capsules share the code for a segment p0-p1 with a radius, and meshes
 * are passed on to their TriangleMesh. Segment and box routines compare squared distances where
 * they can, and the touch tests here allow kTouchTolerance of slack, which the ray tests do not.
 * No state is kept between calls.
 */
#include "engine/physics/ShapeGeometry.h"

#include "engine/physics/TriangleMesh.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace lh::geom {
namespace {

// Compared mostly with squared lengths, so a segment shorter than about 1e-6 is treated as a
// point.
constexpr float kEps = 1e-12f;

float pointSegmentDistance2(const glm::vec3& x, const glm::vec3& p, const glm::vec3& q) {
  const glm::vec3 d = q - p;
  const float len2 = glm::dot(d, d);
  float t = len2 > kEps ? glm::dot(x - p, d) / len2 : 0.0f;
  // Clamping keeps the nearest point on the segment instead of its endless line. For x = (3,4,0)
  // and a segment from the origin to (2,0,0), t = 6/4 becomes 1, and the result is 1 + 16 = 17.
  t = std::clamp(t, 0.0f, 1.0f);
  const glm::vec3 c = p + d * t;
  return glm::dot(x - c, x - c);
}

// Squared distance from a point (in box space) to the box [-h, h].
float pointBoxDistance2(const glm::vec3& p, const glm::vec3& h) {
  // Axes on which the point lies within the box go negative and are cut to zero, so a point inside
  // has distance 0. With h = 1 on each axis, (3,2,0) gives 4 + 1 = 5.
  const glm::vec3 d = glm::max(glm::abs(p) - h, glm::vec3(0.0f));
  return glm::dot(d, d);
}

// Parameter interval [t0, t1] of the segment p + (q - p) t, t in [0, 1], inside the box [-h, h].
bool clipSegmentToBox(const glm::vec3& p, const glm::vec3& q, const glm::vec3& h, float& t0,
                      float& t1) {
  const glm::vec3 d = q - p;
  t0 = 0.0f;
  t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to this pair of faces would divide by almost zero. It is either between
    // them all along, which leaves the interval alone, or never.
    if (std::fabs(d[i]) < 1e-9f) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    float a = (-h[i] - p[i]) / d[i];
    float b = (h[i] - p[i]) / d[i];
    // A segment running towards the negative side meets the +h face first. From x = -3 to x = 1
    // with h = 1, the interval is [0.5, 1].
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// Solves t*t + 2*b*t + cc = 0, which holds only for a unit direction d. From 5 units away, aimed
// at the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 4.
bool raySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float maxT,
               float& t) {
  const glm::vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f || b > 0.0f) return false;  // inside, or pointing away
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f && t <= maxT;
}

bool rayRoundedSegment(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float maxT,
                       float& t, glm::vec3& n) {
  const glm::vec3 axis = s.p1 - s.p0;
  const float len = glm::length(axis);
  // A segment without length has no axis to normalise, so it is handled as a sphere.
  if (len < 1e-6f) {
    if (!raySphere(o, d, s.p0, s.radius, maxT, t)) return false;
    n = (o + d * t - s.p0) / s.radius;
    return true;
  }
  // A start inside must be refused here for the whole capsule: from the middle of a long one,
  // outside both cap spheres, the cap test below would report a hit from within.
  if (pointSegmentDistance2(o, s.p0, s.p1) <= s.radius * s.radius) return false;
  const glm::vec3 a = axis / len;
  bool found = false;
  float best = maxT;
  // The side of the cylinder.
  const glm::vec3 m = o - s.p0;
  // With the parts along the axis removed, the side becomes a circle in the plane across it. A
  // near zero means the ray runs along the axis and can only enter through a cap.
  const glm::vec3 dp = d - a * glm::dot(d, a);
  const glm::vec3 mp = m - a * glm::dot(m, a);
  const float A = glm::dot(dp, dp);
  if (A > kEps) {
    const float B = glm::dot(mp, dp);
    const float C = glm::dot(mp, mp) - s.radius * s.radius;
    const float disc = B * B - A * C;
    if (disc >= 0.0f) {
      const float tc = (-B - std::sqrt(disc)) / A;
      // The quadratic describes an endless cylinder; hits beyond either end of the segment are
      // left to the caps.
      const float along = glm::dot(m + d * tc, a);
      if (tc >= 0.0f && tc <= best && along >= 0.0f && along <= len) {
        best = tc;
        found = true;
        n = (o + d * tc - (s.p0 + a * along)) / s.radius;
      }
    }
  }
  for (const glm::vec3& c : {s.p0, s.p1}) {
    float ts;
    // Passing best as the limit lets a cap replace the side hit only when it is no farther away.
    if (raySphere(o, d, c, s.radius, best, ts)) {
      best = ts;
      found = true;
      n = (o + d * ts - c) / s.radius;
    }
  }
  t = best;
  return found;
}

bool rayBox(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float maxT, float& t,
            glm::vec3& n) {
  // The axes must be orthonormal for the transpose to be the inverse. Lengths then survive the
  // change of space, so t found in box space also holds in the world.
  const glm::mat3 inv = glm::transpose(s.axes);
  const glm::vec3 lo = inv * (o - s.p0);
  const glm::vec3 ld = inv * d;
  const glm::vec3& h = s.half;
  if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z) return false;
  float tEnter = -1e30f, tExit = maxT;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ld[i]) < 1e-9f) {
      if (lo[i] < -h[i] || lo[i] > h[i]) return false;
      continue;
    }
    float a = (-h[i] - lo[i]) / ld[i];
    float b = (h[i] - lo[i]) / ld[i];
    float sign = -1.0f;  // entering through the -h face
    if (a > b) {
      std::swap(a, b);
      sign = 1.0f;
    }
    // The ray is inside only after entering all three slabs, so the last one entered gives the
    // face and normal. From x = -5 along +x with h = 1, t = 4 and the normal is -x.
    if (a > tEnter) {
      tEnter = a;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, b);
    if (tEnter > tExit) return false;
  }
  if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxT) return false;
  t = tEnter;
  n = s.axes[enterAxis] * enterSign;
  return true;
}

}  // namespace

Bounds boundsOf(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      // A sphere needs p1 equal to p0 here, otherwise it is bounded as a capsule.
      const glm::vec3 r(s.radius);
      return {glm::min(s.p0, s.p1) - r, glm::max(s.p0, s.p1) + r};
    }
    case ShapeKind::Box: {
      glm::vec3 e(0.0f);
      // Sums how far each half edge reaches along the world axes. A box with halves of 1 turned 45
      // degrees about z reaches 0.707 + 0.707 = 1.414 in x and y.
      for (int j = 0; j < 3; ++j) e += glm::abs(s.axes[j]) * s.half[j];
      return {s.p0 - e, s.p0 + e};
    }
    case ShapeKind::Mesh:
      return s.mesh ? s.mesh->bounds() : Bounds{};
  }
  return {};
}

float segmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s, t;
  if (a <= kEps && e <= kEps) return glm::dot(r, r);
  if (a <= kEps) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEps) {
      t = 0.0f;
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have no single nearest pair, so s starts at 0 and the steps below find a
      // matching t.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // The best t for the chosen s. If it falls outside the segment, it is clamped and s is
      // worked out again for that end, since the old s no longer belongs to it.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(diff, diff);
}

// Finds which corner, edge or face region holds p by sign tests, each relying on the earlier ones
// having failed. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), vc is -128 and the ab
// edge returns a + ab * 4/16 = (1,0,0).
glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c) {
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

float segmentTriangleDistance2(const glm::vec3& p, const glm::vec3& q, const glm::vec3& a,
                               const glm::vec3& b, const glm::vec3& c) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  // A triangle without area has no usable plane; the distance tests below still cover its corners
  // and edges.
  if (glm::dot(n, n) > kEps) {
    const float dp = glm::dot(p - a, n), dq = glm::dot(q - a, n);
    if ((dp <= 0.0f && dq >= 0.0f) || (dp >= 0.0f && dq <= 0.0f)) {
      const float denom = dp - dq;
      // The signed distances give the crossing point: dp = 2 and dq = -6 give t = 0.25. If both
      // ends lie in the plane, p stands in and the edge tests below catch the rest.
      const float t = std::fabs(denom) > kEps ? dp / denom : 0.0f;
      const glm::vec3 x = p + (q - p) * t;
      if (glm::dot(glm::cross(b - a, x - a), n) >= 0.0f &&
          glm::dot(glm::cross(c - b, x - b), n) >= 0.0f &&
          glm::dot(glm::cross(a - c, x - c), n) >= 0.0f)
        return 0.0f;
    }
  }
  // Without a crossing, the least distance involves an end of the segment or an edge of the
  // triangle. A sphere's single point needs only the first.
  const glm::vec3 cp = closestPointOnTriangle(p, a, b, c);
  float best = glm::dot(p - cp, p - cp);
  if (q != p) {
    const glm::vec3 cq = closestPointOnTriangle(q, a, b, c);
    best = std::min(best, glm::dot(q - cq, q - cq));
    best = std::min(best, segmentSegmentDistance2(p, q, a, b));
    best = std::min(best, segmentSegmentDistance2(p, q, b, c));
    best = std::min(best, segmentSegmentDistance2(p, q, c, a));
  }
  return best;
}

bool roundedSegmentTouchesBox(const glm::vec3& p, const glm::vec3& q, float radius,
                              const WorldShape& box) {
  const glm::mat3 inv = glm::transpose(box.axes);
  const glm::vec3 lp = inv * (p - box.p0);
  const glm::vec3 lq = inv * (q - box.p0);
  const float reach = radius + kTouchTolerance;
  const float reach2 = reach * reach;
  if (pointBoxDistance2(lp, box.half) <= reach2 || pointBoxDistance2(lq, box.half) <= reach2)
    return true;
  // The grown box has square corners while the true reach is rounded, so being inside it proves
  // nothing yet: with half 1 and reach 1, (1.9,1.9,1.9) is inside but its squared distance is
  // 2.43.
  float t0, t1;
  // Only the part of the segment inside the box grown by the radius can touch.
  if (!clipSegmentToBox(lp, lq, box.half + glm::vec3(reach), t0, t1)) return false;
  float in0, in1;
  if (clipSegmentToBox(lp, lq, box.half, in0, in1)) return true;
  // The distance to a convex set is convex along a line: a golden-section search finds its least.
  const glm::vec3 d = lq - lp;
  // This ratio lets each round reuse one of the two samples and compute only one new distance.
  // About 29 rounds shrink a full-length interval below 1e-6, so the cap of 40 is only a backstop.
  constexpr float kGolden = 0.618034f;
  float a = t0, b = t1;
  float x1 = b - kGolden * (b - a), x2 = a + kGolden * (b - a);
  float f1 = pointBoxDistance2(lp + d * x1, box.half);
  float f2 = pointBoxDistance2(lp + d * x2, box.half);
  for (int i = 0; i < 40 && b - a > 1e-6f; ++i) {
    if (std::min(f1, f2) <= reach2) return true;
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - kGolden * (b - a);
      f1 = pointBoxDistance2(lp + d * x1, box.half);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + kGolden * (b - a);
      f2 = pointBoxDistance2(lp + d * x2, box.half);
    }
  }
  return std::min(f1, f2) <= reach2;
}

// Two boxes are apart exactly when some axis separates their projections. The candidates are three
// face normals of each box and the nine cross products of their edges, all worked out in A's
// frame.
bool boxTouchesBox(const WorldShape& A, const WorldShape& B) {
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(A.axes[i], B.axes[j]);
      // Nearly parallel edges give a cross product close to zero, where rounding alone could look
      // like a gap. The small addition tips such cases towards touching.
      absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  const glm::vec3 tw = B.p0 - A.p0;
  const float t[3] = {glm::dot(tw, A.axes[0]), glm::dot(tw, A.axes[1]), glm::dot(tw, A.axes[2])};
  const glm::vec3& a = A.half;
  const glm::vec3& b = B.half;
  const float tol = kTouchTolerance;
  for (int i = 0; i < 3; ++i) {
    const float ra = a[i];
    const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::fabs(t[i]) > ra + rb + tol) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const float rb = b[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb + tol) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      if (dist > ra + rb + tol) return false;
    }
  }
  return true;
}

bool boxTouchesTriangle(const WorldShape& box, const glm::vec3& a, const glm::vec3& b,
                        const glm::vec3& c) {
  const glm::mat3 inv = glm::transpose(box.axes);
  const glm::vec3 v[3] = {inv * (a - box.p0), inv * (b - box.p0), inv * (c - box.p0)};
  const glm::vec3& h = box.half;
  const glm::vec3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  auto separated = [&](const glm::vec3& axis) {
    const float len2 = glm::dot(axis, axis);
    // Parallel edges or a flat triangle give an axis of no length, which cannot prove a gap.
    if (len2 < 1e-12f) return false;
    const float p0 = glm::dot(v[0], axis), p1 = glm::dot(v[1], axis), p2 = glm::dot(v[2], axis);
    const float r = h.x * std::fabs(axis.x) + h.y * std::fabs(axis.y) + h.z * std::fabs(axis.z);
    // The axis is not normalised, so projections are scaled by its length, and the tolerance must
    // be scaled alike to remain a world distance.
    const float tol = kTouchTolerance * std::sqrt(len2);
    return std::min({p0, p1, p2}) > r + tol || std::max({p0, p1, p2}) < -r - tol;
  };
  const glm::vec3 unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const glm::vec3& u : unit)
    if (separated(u)) return false;
  // The triangle's own plane; the loops below add the nine pairs of box axis and triangle edge.
  if (separated(glm::cross(e[0], e[1]))) return false;
  for (const glm::vec3& u : unit)
    for (const glm::vec3& ed : e)
      if (separated(glm::cross(u, ed))) return false;
  return true;
}

bool rayTriangle(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& a,
                 const glm::vec3& b, const glm::vec3& c, float& t) {
  const glm::vec3 e1 = b - a, e2 = c - a;
  const glm::vec3 pv = glm::cross(d, e2);
  const float det = glm::dot(e1, pv);
  // The ray is parallel to the plane or the triangle has no area. Testing the absolute value lets
  // both faces be hit.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const glm::vec3 tv = o - a;
  const float u = glm::dot(tv, pv) * inv;
  if (u < 0.0f || u > 1.0f) return false;
  const glm::vec3 qv = glm::cross(tv, e1);
  const float v = glm::dot(d, qv) * inv;
  // u and v are the weights of b and c, and a takes what is left, so their sum may not pass 1.
  if (v < 0.0f || u + v > 1.0f) return false;
  t = glm::dot(e2, qv) * inv;
  return t >= 0.0f && t <= maxT;
}

bool overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Mesh || b.kind == ShapeKind::Mesh) {
    // Two meshes are never reported as touching.
    if (a.kind == b.kind) return false;
    const WorldShape& mesh = a.kind == ShapeKind::Mesh ? a : b;
    const WorldShape& other = a.kind == ShapeKind::Mesh ? b : a;
    return mesh.mesh && mesh.mesh->touches(other);
  }
  if (a.rounded() && b.rounded()) {
    const float reach = a.radius + b.radius + kTouchTolerance;
    return segmentSegmentDistance2(a.p0, a.p1, b.p0, b.p1) <= reach * reach;
  }
  if (a.rounded()) return roundedSegmentTouchesBox(a.p0, a.p1, a.radius, b);
  if (b.rounded()) return roundedSegmentTouchesBox(b.p0, b.p1, b.radius, a);
  return boxTouchesBox(a, b);
}

// dir must have unit length, both for the sphere and capsule equations and for t to be a distance.
// Read t and normal only after a true result, as a miss may leave them changed or unset.
bool raycast(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxT,
             float& t, glm::vec3& normal) {
  switch (s.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
      return rayRoundedSegment(s, origin, dir, maxT, t, normal);
    case ShapeKind::Box:
      return rayBox(s, origin, dir, maxT, t, normal);
    case ShapeKind::Mesh:
      return s.mesh && s.mesh->raycast(origin, dir, maxT, t, normal);
  }
  return false;
}

}  // namespace lh::geom
