// Procedural shapes: closed, facing outwards, of the size asked for, with the documented
// triangle counts; the library shares equal meshes.
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <functional>

namespace lh {
namespace {

// Signed volume by the divergence theorem: positive only when every face winds
// counter-clockwise seen from outside, and right only when the surface is closed.
float volume(const Mesh& m) {
  double v = 0;
  const auto& vs = m.vertices();
  const auto& ix = m.indices();
  for (size_t i = 0; i < ix.size(); i += 3)
    v += glm::dot(vs[ix[i]].position, glm::cross(vs[ix[i + 1]].position, vs[ix[i + 2]].position));
  return float(v / 6.0);
}

// Every face turns the way its vertices' normals point.
bool facesAgreeWithNormals(const Mesh& m) {
  const auto& vs = m.vertices();
  const auto& ix = m.indices();
  for (size_t i = 0; i < ix.size(); i += 3) {
    const Vertex &a = vs[ix[i]], &b = vs[ix[i + 1]], &c = vs[ix[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) return false;
  }
  return true;
}

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  float expectedVolume;  // 0: open surface, not checked
  float tolerance;       // share of the expected volume
  size_t triangles;      // 0: not checked
  glm::vec3 extent;      // full size of the bounds
};

TEST(MeshBuilderTest, ShapesAreClosedOutwardAndTheirSize) {
  const float pi = glm::pi<float>();
  const ShapeCase cases[] = {
      {"box", [] { return MeshBuilder::box({2, 3, 4}); }, 24, 1e-4f, 12, {2, 3, 4}},
      {"roundedBox s1", [] { return MeshBuilder::roundedBox({2, 2, 2}, 0.5f, 1); }, 0, 0, 12 + 24 + 8, {2, 2, 2}},
      {"roundedBox s3", [] { return MeshBuilder::roundedBox({2, 1, 3}, 0.25f, 3); }, 0, 0, 12 + 72 + 72, {2, 1, 3}},
      {"sphere", [] { return MeshBuilder::sphere({2, 2, 2}, 32, 16); }, 4.0f / 3 * pi, 0.03f, 2 * 32 * 15, {2, 2, 2}},
      {"capsule", [] { return MeshBuilder::capsule({1, 3, 1}, 32, 8); }, pi * 0.25f * 2 + 4.0f / 3 * pi * 0.125f, 0.03f,
       4 * 32 * 8, {1, 3, 1}},
      {"cylinder", [] { return MeshBuilder::cylinder({2, 2, 2}, 48); }, pi * 2, 0.01f, 4 * 48 - 4, {2, 2, 2}},
      {"frustum", [] { return MeshBuilder::cylinder({2, 1, 2}, 48, 0.5f); }, pi / 3 * (1 + 0.5f + 0.25f), 0.01f, 0, {2, 1, 2}},
      {"cone", [] { return MeshBuilder::cone({2, 3, 2}, 48); }, pi / 3 * 3, 0.01f, 48 + 46, {2, 3, 2}},
      {"torus", [] { return MeshBuilder::torus({4, 0, 4}, 0.5f, 48, 24); }, 2 * pi * pi * 1.5f * 0.25f, 0.02f, 2 * 48 * 24,
       {4, 1, 4}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    ASSERT_TRUE(m);
    EXPECT_TRUE(facesAgreeWithNormals(*m));
    const float v = volume(*m);
    EXPECT_GT(v, 0) << "faces must wind outwards";
    if (c.expectedVolume > 0) {
      EXPECT_NEAR(v, c.expectedVolume, c.expectedVolume * c.tolerance);
    }
    if (c.triangles) {
      EXPECT_EQ(m->triangleCount(), c.triangles);
    }
    EXPECT_NEAR(m->boundsMax().x - m->boundsMin().x, c.extent.x, 1e-3f);
    EXPECT_NEAR(m->boundsMax().y - m->boundsMin().y, c.extent.y, 1e-3f);
    EXPECT_NEAR(m->boundsMax().z - m->boundsMin().z, c.extent.z, 1e-3f);
  }
}

TEST(MeshBuilderTest, RoundedBoxIsClosedWithTheVolumeOfItsRounding) {
  // Inner box, six slabs, twelve quarter cylinders and eight sphere octants: a crack
  // between the pieces or a face turned inwards would change the measured volume.
  const float pi = glm::pi<float>();
  const glm::vec3 size(2, 1.5f, 3);
  const float r = 0.4f;
  const glm::vec3 e = size * 0.5f - r;
  const float exact = 8 * e.x * e.y * e.z + 8 * r * (e.x * e.y + e.y * e.z + e.x * e.z) + 2 * pi * r * r * (e.x + e.y + e.z) +
                      4.0f / 3 * pi * r * r * r;
  EXPECT_NEAR(volume(*MeshBuilder::roundedBox(size, r, 12)), exact, exact * 0.01f);
  // A radius beyond half the smallest extent is clamped to it: still closed and convex.
  auto round = MeshBuilder::roundedBox({1, 1, 1}, 5, 6);
  EXPECT_TRUE(facesAgreeWithNormals(*round));
  EXPECT_NEAR(volume(*round), 4.0f / 3 * pi * 0.125f, 0.03f);
}

TEST(MeshBuilderTest, ExtrusionOfAConcaveOutlineHasItsExactVolume) {
  // An L: area 3 unit squares.
  const std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  auto m = MeshBuilder::extrusion(l, {1, 1, 0.5f});
  ASSERT_TRUE(m);
  EXPECT_NEAR(volume(*m), 1.5f, 1e-4f);
  // The same outline the other way round makes the same solid.
  std::vector<glm::vec2> cw(l.rbegin(), l.rend());
  EXPECT_NEAR(volume(*MeshBuilder::extrusion(cw, {1, 1, 0.5f})), 1.5f, 1e-4f);
  EXPECT_EQ(MeshBuilder::triangulate(l).size(), 4u * 3u);
  // No polygon: no mesh.
  EXPECT_FALSE(MeshBuilder::extrusion({{0, 0}, {1, 1}}, {1, 1, 1}));
  EXPECT_FALSE(MeshBuilder::extrusion({{0, 0}, {1, 1}, {2, 2}}, {1, 1, 1}));
}

TEST(MeshBuilderTest, FlatShapesFaceUp) {
  for (auto m : {MeshBuilder::quad({2, 0, 2}), MeshBuilder::disc({2, 0, 2}), MeshBuilder::ring({2, 0, 2}, 0.3f)}) {
    EXPECT_TRUE(facesAgreeWithNormals(*m));
    for (const Vertex& v : m->vertices()) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  }
}

TEST(MeshLibraryTest, EqualDescriptionsShareOneMeshWithACheaperShadow) {
  MeshLibrary lib;
  MeshDesc d;
  d.shape = "capsule";
  d.size = {0.6f, 1.4f, 0.6f};
  auto a = lib.get(d);
  auto b = lib.get(d);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_LT(a->shadowProxy().triangleCount(), a->triangleCount());
  d.size.y = 1.5f;
  EXPECT_NE(lib.get(d), a);
  ASSERT_TRUE(lib.descOf(*a));
  EXPECT_EQ(lib.descOf(*a)->shape, "capsule");

  std::string error;
  d.shape = "teapot";
  EXPECT_FALSE(lib.get(d, &error));
  EXPECT_EQ(error, "unknown shape \"teapot\"");
  d.shape = "extrusion";
  EXPECT_FALSE(lib.get(d, &error));
  EXPECT_NE(error.find("outline"), std::string::npos);
}

// A description asking for far too many steps gets the most the library builds, not a mesh of
// millions of triangles.
TEST(MeshLibraryTest, StepsAreHeldAtTheMost) {
  MeshLibrary lib;
  MeshDesc most, huge;
  most.shape = huge.shape = "sphere";
  most.segments = most.rings = MeshLibrary::kMaxSteps;
  huge.segments = huge.rings = 100000;
  EXPECT_EQ(lib.get(huge)->triangleCount(), lib.get(most)->triangleCount());
}

}  // namespace
}  // namespace lh
