/*
 * Turns sizes and segment counts into triangle meshes. Each shape fills a local Builder with
 * vertices, names its faces by vertex index and passes the arrays to a new Mesh through finish().
 * The Builder takes the winding from the normals, so a shape must give normals that point outward.
 * A vertex carries one normal, so a point on a sharp edge is added again for each face that meets
 * there.
 */
#include "engine/render/MeshBuilder.h"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

constexpr float kHalfPi = glm::half_pi<float>();
constexpr float kTwoPi = glm::two_pi<float>();

// Collects vertices and triangles. Every triangle is turned to face the way its vertex
// normals point, so the shapes below only say which three points make a face; triangles
// of no area (at poles, or where a rounded part has no straight length) are left out.
struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;

  // The normal may have any length but zero, as normalize() divides by it.
  uint32_t add(glm::vec3 p, glm::vec3 n, glm::vec2 uv = {0, 0}) {
    v.push_back({p, glm::normalize(n), uv});
    return uint32_t(v.size() - 1);
  }
  void tri(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The cross product is twice as long as the triangle's area, so this drops areas below about
    // 5e-8.
    if (glm::dot(face, face) < 1e-14f) return;
    // A face pointing against the sum of its corner normals is wound the wrong way; swapping two
    // corners turns it over.
    if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    i.insert(i.end(), {a, b, c});
  }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    tri(a, b, c);
    tri(a, c, d);
  }
  std::shared_ptr<Mesh> finish(std::string name) { return std::make_shared<Mesh>(std::move(name), std::move(v), std::move(i)); }
};

glm::vec3 axis(int k) {
  glm::vec3 a(0);
  a[k] = 1;
  return a;
}

// A flat rectangle: centre `c`, normal `n`, half extents `ha` along `a` and `hb` along `b`.
void flatFace(Builder& b, glm::vec3 c, glm::vec3 n, glm::vec3 a, float ha, glm::vec3 bb, float hb) {
  const uint32_t p0 = b.add(c - a * ha - bb * hb, n, {0, 0});
  const uint32_t p1 = b.add(c + a * ha - bb * hb, n, {1, 0});
  const uint32_t p2 = b.add(c + a * ha + bb * hb, n, {1, 1});
  const uint32_t p3 = b.add(c - a * ha + bb * hb, n, {0, 1});
  b.quad(p0, p1, p2, p3);
}

std::string shapeName(const char* shape, glm::vec3 size) {
  return fmt::format("{}({:.3g}x{:.3g}x{:.3g})", shape, size.x, size.y, size.z);
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::box(glm::vec3 size) {
  Builder b;
  const glm::vec3 h = glm::abs(size) * 0.5f;
  for (int k = 0; k < 3; ++k)
    for (float s : {-1.0f, 1.0f}) {
      // The other two axes in cyclic order: for k = 1 (Y) they are a = 2 (Z) and c = 0 (X). Each
      // face gets four vertices of its own, which keeps the box's edges sharp.
      const int a = (k + 1) % 3, c = (k + 2) % 3;
      flatFace(b, axis(k) * (s * h[k]), axis(k) * s, axis(a), h[a], axis(c), h[c]);
    }
  return b.finish(shapeName("box", size));
}

std::shared_ptr<Mesh> MeshBuilder::roundedBox(glm::vec3 size, float radius, int segments) {
  const glm::vec3 h = glm::abs(size) * 0.5f;
  // Past half the smallest extent, opposite roundings would overlap. A 2 x 1 x 1 box with radius
  // 0.8 gets r = 0.5, so e below is (0.5, 0, 0) and tri() drops the flat faces, which have no
  // width left.
  const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (r < 1e-5f) return box(size);
  const int s = std::max(1, segments);
  const glm::vec3 e = h - r;  // the inner box whose edges the rounding wraps
  Builder b;
  // The six flat faces.
  for (int k = 0; k < 3; ++k)
    for (float sg : {-1.0f, 1.0f}) {
      const int a = (k + 1) % 3, c = (k + 2) % 3;
      flatFace(b, axis(k) * (sg * h[k]), axis(k) * sg, axis(a), e[a], axis(c), e[c]);
    }
  // Twelve quarter cylinders along the inner box's edges.
  for (int c = 0; c < 3; ++c) {
    const int a = (c + 1) % 3, bb = (c + 2) % 3;
    for (float sa : {-1.0f, 1.0f})
      for (float sb : {-1.0f, 1.0f}) {
        // The line the quarter cylinder bends around. At t = 0 the strip meets the flat face
        // across axis a, at 90 degrees the one across bb, with matching normals, so the shading
        // runs on smoothly.
        const glm::vec3 line = axis(a) * (sa * e[a]) + axis(bb) * (sb * e[bb]);
        uint32_t prev0 = 0, prev1 = 0;
        for (int k = 0; k <= s; ++k) {
          const float t = kHalfPi * float(k) / float(s);
          const glm::vec3 n = axis(a) * (sa * std::cos(t)) + axis(bb) * (sb * std::sin(t));
          const uint32_t v0 = b.add(line - axis(c) * e[c] + n * r, n);
          const uint32_t v1 = b.add(line + axis(c) * e[c] + n * r, n);
          if (k > 0) b.quad(prev0, v0, v1, prev1);
          prev0 = v0;
          prev1 = v1;
        }
      }
  }
  // Eight sphere octants. Sine-weighted directions put the patch's border vertices at the
  // same even angles as the edge strips, so no cracks open between them.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const glm::vec3 centre(sx * e.x, sy * e.y, sz * e.z);
        std::vector<uint32_t> idx;  // (i, j) -> vertex, row i has s - i + 1 entries
        std::vector<int> rowStart;
        for (int i = 0; i <= s; ++i) {
          rowStart.push_back(int(idx.size()));
          for (int j = 0; j <= s - i; ++j) {
            const int k = s - i - j;
            // The three steps add up to s. For s = 2, i = 1, j = 0, k is 1 and w is (0.707, 0.707,
            // 0), the 45 degree middle step of the neighbouring edge strip.
            const glm::vec3 w(std::sin(kHalfPi * float(k) / float(s)), std::sin(kHalfPi * float(i) / float(s)),
                              std::sin(kHalfPi * float(j) / float(s)));
            const glm::vec3 n = glm::normalize(glm::vec3(sx * w.x, sy * w.y, sz * w.z));
            idx.push_back(b.add(centre + n * r, n));
          }
        }
        auto at = [&](int i, int j) { return idx[size_t(rowStart[i] + j)]; };
        for (int i = 0; i < s; ++i)
          for (int j = 0; j < s - i; ++j) {
            b.tri(at(i, j), at(i + 1, j), at(i, j + 1));
            // Each cell of the triangular grid has a second triangle, save the last in its row, so
            // s = 2 gives 3 + 1 = 4 per octant.
            if (j + 1 < s - i) b.tri(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
          }
      }
  return b.finish(fmt::format("roundedBox({:.3g}x{:.3g}x{:.3g},r{:.3g},s{})", size.x, size.y, size.z, r, s));
}

std::shared_ptr<Mesh> MeshBuilder::sphere(glm::vec3 size, int segments, int rings) {
  const int s = std::max(3, segments), rn = std::max(2, rings);
  // The floor keeps unit / h below defined for a size of zero.
  const glm::vec3 h = glm::max(glm::abs(size) * 0.5f, glm::vec3(1e-6f));
  Builder b;
  std::vector<uint32_t> idx;
  for (int i = 0; i <= rn; ++i) {
    const float phi = glm::pi<float>() * float(i) / float(rn);
    // The column at j = s repeats the one at j = 0 with u = 1 instead of 0, so the texture doesn't
    // run backwards across the last strip.
    for (int j = 0; j <= s; ++j) {
      const float th = kTwoPi * float(j) / float(s);
      const glm::vec3 unit(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      // Points scale by h but an ellipsoid's normals by 1 / h: with the Y extent halved, the
      // surface turns more towards Y, not less.
      idx.push_back(b.add(unit * h, unit / h, {float(j) / float(s), float(i) / float(rn)}));
    }
  }
  for (int i = 0; i < rn; ++i)
    for (int j = 0; j < s; ++j) {
      const uint32_t a = idx[size_t(i * (s + 1) + j)], c = idx[size_t((i + 1) * (s + 1) + j)];
      b.quad(a, c, c + 1, a + 1);
    }
  return b.finish(fmt::format("sphere({:.3g}x{:.3g}x{:.3g},s{},r{})", size.x, size.y, size.z, s, rn));
}

std::shared_ptr<Mesh> MeshBuilder::capsule(glm::vec3 size, int segments, int rings) {
  const int s = std::max(3, segments), rn = std::max(1, rings);
  const float rx = std::max(1e-6f, std::abs(size.x) * 0.5f), rz = std::max(1e-6f, std::abs(size.z) * 0.5f);
  const float halfHeight = std::abs(size.y) * 0.5f;
  // Size (1, 2, 1) gives caps 0.5 high and straight = 0.5. A size lower than its width, such as
  // (1, 0.6, 1), gives caps of 0.3 and no straight part, which makes a flattened ball.
  const float ry = std::min(std::min(rx, rz), halfHeight);  // cap height
  const float straight = halfHeight - ry;                    // half the cylinder between the caps
  Builder b;
  std::vector<uint32_t> rowFirst;
  auto row = [&](float phi, float yCentre) {
    rowFirst.push_back(uint32_t(b.v.size()));
    for (int j = 0; j <= s; ++j) {
      const float th = kTwoPi * float(j) / float(s);
      const glm::vec3 unit(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      const glm::vec3 p(unit.x * rx, yCentre + unit.y * ry, unit.z * rz);
      b.add(p, unit / glm::vec3(rx, ry, rz), {float(j) / float(s), 0.5f - p.y / std::max(1e-6f, 2 * halfHeight)});
    }
  };
  for (int i = 0; i <= rn; ++i) row(kHalfPi * float(i) / float(rn), straight);
  // Both loops add a row at the equator, one at +straight and one at -straight; the quads between
  // these two are the cylinder's side. With straight = 0 the rows coincide and tri() drops those
  // faces.
  for (int i = 0; i <= rn; ++i) row(kHalfPi + kHalfPi * float(i) / float(rn), -straight);
  for (size_t r = 0; r + 1 < rowFirst.size(); ++r)
    for (int j = 0; j < s; ++j) {
      const uint32_t a = rowFirst[r] + uint32_t(j), c = rowFirst[r + 1] + uint32_t(j);
      b.quad(a, c, c + 1, a + 1);
    }
  return b.finish(fmt::format("capsule({:.3g}x{:.3g}x{:.3g},s{},r{})", size.x, size.y, size.z, s, rn));
}

std::shared_ptr<Mesh> MeshBuilder::cylinder(glm::vec3 size, int segments, float taper) {
  const int s = std::max(3, segments);
  taper = std::max(0.0f, taper);
  if (taper < 1e-4f) return cone(size, s);
  const float rx = std::abs(size.x) * 0.5f, rz = std::abs(size.z) * 0.5f, hy = std::abs(size.y) * 0.5f;
  // For size (2, 2, 2) and taper 0.5 the radius falls by 0.5 over a height of 2, so the slope is
  // 0.25. A taper above 1 makes it negative and the normals lean down.
  const float slope = hy > 0 ? (rx - rx * taper) / (2 * hy) : 0;  // outward lean of the side normal
  Builder b;
  std::vector<uint32_t> bottom, top;
  for (int j = 0; j <= s; ++j) {
    const float th = kTwoPi * float(j) / float(s);
    const float c = std::cos(th), sn = std::sin(th);
    const glm::vec3 n(c, slope, sn);
    const uint32_t v0 = b.add({c * rx, -hy, sn * rz}, n, {float(j) / float(s), 0});
    const uint32_t v1 = b.add({c * rx * taper, hy, sn * rz * taper}, n, {float(j) / float(s), 1});
    // Each step adds a bottom and a top vertex, so the previous pair sits two indices back.
    if (j > 0) b.quad(v0 - 2, v0, v1, v1 - 2);
  }
  for (float side : {-1.0f, 1.0f}) {
    const float k = side > 0 ? taper : 1.0f;
    // The caps need rim vertices of their own, since their normals point straight up or down. A
    // fan from rim[0] covers each cap with s - 2 triangles.
    std::vector<uint32_t> rim;
    for (int j = 0; j < s; ++j) {
      const float th = kTwoPi * float(j) / float(s);
      rim.push_back(b.add({std::cos(th) * rx * k, side * hy, std::sin(th) * rz * k}, {0, side, 0},
                          {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)}));
    }
    for (int j = 1; j + 1 < s; ++j) b.tri(rim[0], rim[size_t(j)], rim[size_t(j + 1)]);
  }
  return b.finish(fmt::format("cylinder({:.3g}x{:.3g}x{:.3g},s{},t{:.3g})", size.x, size.y, size.z, s, taper));
}

std::shared_ptr<Mesh> MeshBuilder::cone(glm::vec3 size, int segments) {
  const int s = std::max(3, segments);
  const float rx = std::abs(size.x) * 0.5f, rz = std::abs(size.z) * 0.5f, hy = std::abs(size.y) * 0.5f;
  const float slope = hy > 0 ? rx / (2 * hy) : 0;
  Builder b;
  for (int j = 0; j < s; ++j) {
    const float t0 = kTwoPi * float(j) / float(s), t1 = kTwoPi * float(j + 1) / float(s);
    const float tm = (t0 + t1) * 0.5f;
    const uint32_t a = b.add({std::cos(t0) * rx, -hy, std::sin(t0) * rz}, {std::cos(t0), slope, std::sin(t0)});
    const uint32_t c = b.add({std::cos(t1) * rx, -hy, std::sin(t1) * rz}, {std::cos(t1), slope, std::sin(t1)});
    // One tip vertex per segment, each with the normal at the segment's middle angle; a single
    // shared tip could face only one way.
    const uint32_t apex = b.add({0, hy, 0}, {std::cos(tm), slope, std::sin(tm)});
    b.tri(a, c, apex);
  }
  std::vector<uint32_t> rim;
  for (int j = 0; j < s; ++j) {
    const float th = kTwoPi * float(j) / float(s);
    rim.push_back(b.add({std::cos(th) * rx, -hy, std::sin(th) * rz}, {0, -1, 0}));
  }
  for (int j = 1; j + 1 < s; ++j) b.tri(rim[0], rim[size_t(j)], rim[size_t(j + 1)]);
  return b.finish(fmt::format("cone({:.3g}x{:.3g}x{:.3g},s{})", size.x, size.y, size.z, s));
}

std::shared_ptr<Mesh> MeshBuilder::torus(glm::vec3 size, float tube, int segments, int rings) {
  const int s = std::max(3, segments), rn = std::max(3, rings);
  const float outer = std::abs(size.x) * 0.5f;
  // Limits the tube to half the outer radius, so the hole can close but not overlap: size.x = 2
  // and tube = 0.8 give a tube and a major radius of 0.5 each. The inner max() keeps the upper
  // limit from dropping under the lower one, which std::clamp requires.
  tube = std::clamp(std::abs(tube), 1e-4f, std::max(1e-4f, outer * 0.5f));
  const float major = outer - tube;
  // Size (2, 1, 1) squeezes the ring to half its depth. The height is twice the tube; size.y only
  // goes into the name.
  const float zScale = size.x != 0 ? std::abs(size.z / size.x) : 1.0f;
  Builder b;
  for (int i = 0; i <= s; ++i) {
    const float th = kTwoPi * float(i) / float(s);
    for (int j = 0; j <= rn; ++j) {
      const float ph = kTwoPi * float(j) / float(rn);
      const glm::vec3 n(std::cos(ph) * std::cos(th), std::sin(ph), std::cos(ph) * std::sin(th));
      const glm::vec3 c(major * std::cos(th), 0, major * std::sin(th));
      glm::vec3 p = c + n * tube;
      p.z *= zScale;
      b.add(p, n, {float(i) / float(s), float(j) / float(rn)});
    }
  }
  for (int i = 0; i < s; ++i)
    for (int j = 0; j < rn; ++j) {
      const uint32_t a = uint32_t(i * (rn + 1) + j), c = uint32_t((i + 1) * (rn + 1) + j);
      b.quad(a, c, c + 1, a + 1);
    }
  return b.finish(fmt::format("torus({:.3g}x{:.3g}x{:.3g},t{:.3g},s{},r{})", size.x, size.y, size.z, tube, s, rn));
}

std::shared_ptr<Mesh> MeshBuilder::ring(glm::vec3 size, float band, int segments) {
  const int s = std::max(3, segments);
  const float ox = std::abs(size.x) * 0.5f, oz = std::abs(size.z) * 0.5f;
  band = std::abs(band);
  // A band that reaches the centre leaves no hole, and a band of 0 is taken the same way: both
  // give a full disc.
  if (band <= 0 || band >= std::min(ox, oz)) return disc(size, s);
  Builder b;
  for (int j = 0; j <= s; ++j) {
    const float th = kTwoPi * float(j) / float(s);
    const float c = std::cos(th), sn = std::sin(th);
    const uint32_t o = b.add({c * ox, 0, sn * oz}, {0, 1, 0}, {float(j) / float(s), 1});
    const uint32_t in = b.add({c * (ox - band), 0, sn * (oz - band)}, {0, 1, 0}, {float(j) / float(s), 0});
    if (j > 0) b.quad(o - 2, o, in, in - 2);
  }
  return b.finish(fmt::format("ring({:.3g}x{:.3g},b{:.3g},s{})", size.x, size.z, band, s));
}

std::shared_ptr<Mesh> MeshBuilder::disc(glm::vec3 size, int segments) {
  const int s = std::max(3, segments);
  const float rx = std::abs(size.x) * 0.5f, rz = std::abs(size.z) * 0.5f;
  Builder b;
  const uint32_t centre = b.add({0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f});
  for (int j = 0; j <= s; ++j) {
    const float th = kTwoPi * float(j) / float(s);
    const uint32_t v = b.add({std::cos(th) * rx, 0, std::sin(th) * rz}, {0, 1, 0},
                             {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)});
    if (j > 0) b.tri(centre, v - 1, v);
  }
  return b.finish(fmt::format("disc({:.3g}x{:.3g},s{})", size.x, size.z, s));
}

std::shared_ptr<Mesh> MeshBuilder::quad(glm::vec3 size) {
  Builder b;
  flatFace(b, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, std::abs(size.x) * 0.5f, {0, 0, 1}, std::abs(size.z) * 0.5f);
  return b.finish(fmt::format("quad({:.3g}x{:.3g})", size.x, size.z));
}

// Walks the outline counter-clockwise and cuts off one ear at a time, a convex corner whose
// triangle holds no other corner, until three are left. For the square (0,0), (1,0), (1,1), (0,1)
// corner 0 goes first, giving 3 0 1 and then 1 2 3.
std::vector<uint32_t> MeshBuilder::triangulate(const std::vector<glm::vec2>& polygon) {
  std::vector<uint32_t> out;
  const size_t n = polygon.size();
  if (n < 3) return out;
  float area = 0;
  for (size_t a = 0; a < n; ++a) {
    const glm::vec2 p = polygon[a], q = polygon[(a + 1) % n];
    // Adds up to twice the signed area, positive for a counter-clockwise outline; only the sign
    // matters here.
    area += p.x * q.y - q.x * p.y;
  }
  std::vector<uint32_t> left(n);
  for (size_t k = 0; k < n; ++k) left[k] = uint32_t(area >= 0 ? k : n - 1 - k);  // walk counter-clockwise
  auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  size_t guard = 0;
  while (left.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t k = 0; k < left.size(); ++k) {
      const uint32_t ia = left[(k + left.size() - 1) % left.size()], ib = left[k], ic = left[(k + 1) % left.size()];
      const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
      if (cross(a, b, c) <= 1e-12f) continue;  // reflex or flat corner: not an ear
      bool inside = false;
      for (uint32_t ip : left) {
        // The triangle's own corners would pass the test below, which counts the border as inside.
        if (ip == ia || ip == ib || ip == ic) continue;
        const glm::vec2 p = polygon[ip];
        if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + long(k));
      clipped = true;
      break;
    }
    if (!clipped) break;  // a self-crossing outline: keep what could be cut
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

std::shared_ptr<Mesh> MeshBuilder::extrusion(const std::vector<glm::vec2>& outline, glm::vec3 size) {
  std::vector<glm::vec2> pts;
  for (glm::vec2 p : outline) {
    p *= glm::vec2(size.x, size.y);
    // Repeated points would make a side of no length, whose normal can't be normalised. They are
    // compared after scaling, as a small size can bring points together.
    if (pts.empty() || glm::distance(pts.back(), p) > 1e-6f) pts.push_back(p);
  }
  while (pts.size() > 1 && glm::distance(pts.front(), pts.back()) <= 1e-6f) pts.pop_back();
  if (pts.size() < 3) return nullptr;
  float area = 0;
  for (size_t a = 0; a < pts.size(); ++a) {
    const glm::vec2 p = pts[a], q = pts[(a + 1) % pts.size()];
    area += p.x * q.y - q.x * p.y;
  }
  if (std::abs(area) < 1e-10f) return nullptr;
  // Done after scaling, as a negative size.x or size.y mirrors the outline and flips its winding.
  // The side normals below count on counter-clockwise order.
  if (area < 0) std::reverse(pts.begin(), pts.end());
  const float hz = std::abs(size.z) * 0.5f;
  const std::vector<uint32_t> cap = triangulate(pts);
  Builder b;
  for (float side : {-1.0f, 1.0f}) {
    // Both caps use the same triangulation, whose indices start at 0, so each cap adds the place
    // where its own points begin.
    const uint32_t first = uint32_t(b.v.size());
    for (glm::vec2 p : pts) b.add({p.x, p.y, side * hz}, {0, 0, side}, p);
    for (size_t k = 0; k + 2 < cap.size(); k += 3) b.tri(first + cap[k], first + cap[k + 1], first + cap[k + 2]);
  }
  for (size_t a = 0; a < pts.size(); ++a) {
    const glm::vec2 p = pts[a], q = pts[(a + 1) % pts.size()];
    const glm::vec2 d = q - p;
    // The bottom edge of a square runs along d = (1, 0), which gives n = (0, -1, 0), pointing down
    // and out.
    const glm::vec3 n(d.y, -d.x, 0);  // outward for a counter-clockwise outline
    const uint32_t v0 = b.add({p.x, p.y, -hz}, n), v1 = b.add({q.x, q.y, -hz}, n);
    const uint32_t v2 = b.add({q.x, q.y, hz}, n), v3 = b.add({p.x, p.y, hz}, n);
    b.quad(v0, v1, v2, v3);
  }
  return b.finish(fmt::format("extrusion({}pts,{:.3g}x{:.3g}x{:.3g})", pts.size(), size.x, size.y, size.z));
}

}  // namespace lh
