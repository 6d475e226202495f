#pragma once
// A lane for navigation tests: flat ground with box-shaped obstacles, as a triangle soup.

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace lh::test {

struct TriangleSoup {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;

  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Ground from (x0, z0) to (x1, z1) at height 0, facing up.
  void ground(float x0, float z0, float x1, float z1) {
    quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
  }
  // A solid box standing on the ground: centre (x, z), size sx by sz, height h.
  void box(float x, float z, float sx, float sz, float h) {
    const float x0 = x - sx / 2, x1 = x + sx / 2, z0 = z - sz / 2, z1 = z + sz / 2;
    quad({x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0});  // top
    quad({x0, 0, z0}, {x0, h, z0}, {x1, h, z0}, {x1, 0, z0});
    quad({x1, 0, z1}, {x1, h, z1}, {x0, h, z1}, {x0, 0, z1});
    quad({x0, 0, z1}, {x0, h, z1}, {x0, h, z0}, {x0, 0, z0});
    quad({x1, 0, z0}, {x1, h, z0}, {x1, h, z1}, {x1, 0, z1});
  }
};

// The battle lane: 20 wide (x), 60 long (z), with eight boxes spread along it.
inline TriangleSoup battleLane() {
  TriangleSoup s;
  s.ground(-10, -30, 10, 30);
  const float boxes[8][2] = {{-5, -20}, {4, -14}, {-2, -6}, {6, 0}, {-6, 4}, {1, 10}, {-4, 17}, {5, 22}};
  for (const auto& b : boxes) s.box(b[0], b[1], 2, 2, 1.5f);
  return s;
}

}  // namespace lh::test
