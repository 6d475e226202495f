// Particles, trails and the camera-facing quads and ribbons they become.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BillboardAtlas.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectBatcher.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"

#include <gtest/gtest.h>

#include <functional>

namespace lh {
namespace {

// Makes a particle system with a fixed life of 0.5 s and a cycle of 1 s, so that counts can be
// predicted. The object stays inactive while the fields are set, because enabling it starts the
// effect and fires the burst; set later, burst and cap would come too late. `more` runs last
// before that and can override the values here.
ParticleSystem* emitter(World& world, int burst, float rate, int cap,
                        const std::function<void(ParticleSystem&)>& more = {}) {
  GameObject* g = world.createObject("fx");
  g->setActive(false);
  auto* ps = g->addComponent<ParticleSystem>();
  ps->burst = burst;
  ps->rate = rate;
  ps->maxParticles = cap;
  ps->lifetimeMin = ps->lifetimeMax = 0.5f;
  ps->duration = 1;
  if (more) more(*ps);
  g->setActive(true);  // plays on enable
  return ps;
}

TEST(ParticleSystemTest, BurstsRatesAndThePoolCap) {
  World world;
  auto* burst = emitter(world, 12, 0, 64);
  // The burst is there before any time has been simulated.
  EXPECT_EQ(burst->particles().size(), 12u);
  burst->simulate(0.3f);
  EXPECT_EQ(burst->particles().size(), 12u);
  // 0.3 + 0.25 = 0.55 s, past the life of 0.5 s but still inside the 1 s cycle. The next step
  // brings the total to 1.05 s, when both the cycle and the particles are over.
  burst->simulate(0.25f);
  EXPECT_TRUE(burst->particles().empty()) << "they live 0.5 s";
  burst->simulate(0.5f);
  EXPECT_FALSE(burst->isAlive()) << "one cycle, then the effect is over";

  auto* stream = emitter(world, 0, 40, 64);
  for (int i = 0; i < 10; ++i) stream->simulate(0.02f);
  EXPECT_NEAR(double(stream->particles().size()), 8.0, 1.0);  // 40 per second for 0.2 s

  auto* capped = emitter(world, 100, 0, 30);
  // A burst larger than the pool is cut to the cap, and emitting into a full pool adds nothing.
  EXPECT_EQ(capped->particles().size(), 30u);
  capped->emit(5);
  EXPECT_EQ(capped->particles().size(), 30u);
  // With true the live particles go at once; plain stop() only ends emission, as the next test
  // shows.
  capped->stop(true);
  EXPECT_TRUE(capped->particles().empty());
}

TEST(ParticleSystemTest, LoopingBurstsEachCycleAndStopLetsParticlesFinish) {
  World world;
  auto* ps = emitter(world, 5, 0, 64, [](ParticleSystem& p) {
    p.looping = true;
    p.lifetimeMin = p.lifetimeMax = 3;
  });
  // Just past the 1 s cycle, so the second burst of 5 has joined the first, whose particles live
  // for 3 s.
  ps->simulate(1.01f);
  EXPECT_EQ(ps->particles().size(), 10u);
  ps->stop();
  ps->simulate(1.0f);
  EXPECT_EQ(ps->particles().size(), 10u);
  EXPECT_TRUE(ps->isAlive());
  // The second burst was emitted during the first step. The two steps since then add up to 3 s,
  // its whole life, so nothing is left and a stopped system is no longer alive.
  ps->simulate(2.0f);
  EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystemTest, SizeAndColourBlendOverALife) {
  World world;
  // Without jitter the size depends on age alone. After 0.25 s of a 0.5 s life everything is
  // halfway: size from 1 to 0, red from 1 to 0, alpha from 1 to 0.
  auto* ps = emitter(world, 1, 0, 4, [](ParticleSystem& p) {
    p.sizeJitter = 0;
    p.sizeStart = 1;
    p.sizeEnd = 0;
    p.colourStart = Colour(1, 0, 0, 1);
    p.colourEnd = Colour(0, 0, 1, 0);
  });
  ps->simulate(0.25f);
  ASSERT_EQ(ps->particles().size(), 1u);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(ps->sizeOf(p), 0.5f, 1e-4f);
  EXPECT_NEAR(ps->colourOf(p).r, 0.5f, 1e-4f);
  EXPECT_NEAR(ps->colourOf(p).a, 0.5f, 1e-4f);
}

TEST(TrailRendererTest, DropsPointsAsItMovesAndForgetsThemInTime) {
  World world;
  GameObject* bullet = world.createObject("bullet");
  auto* trail = bullet->addComponent<TrailRenderer>();
  trail->lifetime = 0.1f;
  trail->minVertexDistance = 0.5f;
  // Each move of 1 unit is more than minVertexDistance and adds a point. Together with the
  // starting point at the origin that makes 4, and after 0.06 s none has reached the lifetime of
  // 0.1 s.
  for (int i = 0; i < 3; ++i) {
    bullet->transform().setPosition({0, 0, float(i + 1)});
    trail->advance(0.02f);
  }
  EXPECT_EQ(trail->points().size(), 4u);
  bullet->transform().setPosition({0, 0, 3.2f});
  // The total is now 0.08 s, still under the lifetime, so the count tests distance and not age.
  trail->advance(0.02f);
  EXPECT_EQ(trail->points().size(), 4u) << "moved less than minVertexDistance";
  trail->advance(0.2f);
  ASSERT_EQ(trail->points().size(), 1u) << "only where it is now";
  EXPECT_EQ(trail->points()[0].position, glm::vec3(0, 0, 3.2f));
  // A pooled projectile starts its next life with a fresh trail where it is.
  bullet->setActive(false);
  // Moved while inactive: the new trail must start at (5, 0, 0), with no point left from the old
  // place.
  bullet->transform().setPosition({5, 0, 0});
  bullet->setActive(true);
  ASSERT_EQ(trail->points().size(), 1u);
  EXPECT_EQ(trail->points()[0].position, glm::vec3(5, 0, 0));
}

// The camera sits 10 units back from the origin and keeps its default rotation, so objects near
// the origin are in front of it. The atlas is shared by the whole process, while the batcher is
// new for each test.
class EffectBatcherTest : public ::testing::Test {
 protected:
  EffectBatcherTest() {
    GameObject* g = world.createObject("cam");
    g->transform().setPosition({0, 0, -10});
    camera = g->addComponent<Camera>();
  }
  World world;
  Camera* camera;
  EffectBatcher batcher;
  BillboardAtlas& atlas = BillboardAtlas::shared();
};

TEST_F(EffectBatcherTest, BarsFillFromTheLeftAndTextsOneQuadPerVisibleGlyph) {
  GameObject* unit = world.createObject("unit");
  auto* bar = unit->addComponent<WorldBar>();
  bar->value = 0.25f;
  bar->size = {2, 0.2f};
  bar->border = 0;
  batcher.build(RenderScene::of(world), *camera, atlas);
  // A bar gives two quads, the background first and the fill at index 1. With no border the fill
  // can use the full width of 2: a value of 0.25 makes it 0.5 wide, starting at the left edge, -1.
  ASSERT_EQ(batcher.onTop.size(), 2u);
  EXPECT_NEAR(batcher.onTop[1].rect.z, 0.5f, 1e-5f);
  EXPECT_NEAR(batcher.onTop[1].rect.x, -1.0f, 1e-5f);
  bar->value = 1;
  // The hidden bar must leave the list empty, which also shows that build() starts afresh instead
  // of adding to the last result. Below, the same bar stays hidden, so the count there is made of
  // glyphs alone.
  bar->hideWhenFull = true;
  batcher.build(RenderScene::of(world), *camera, atlas);
  EXPECT_TRUE(batcher.onTop.empty());

  // Comes after the bar checks, which need no font and so run everywhere.
  if (!atlas.fontLoaded()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
  auto* text = world.createObject("label")->addComponent<WorldText>();
  text->text = "+12 ok";
  batcher.build(RenderScene::of(world), *camera, atlas);
  EXPECT_EQ(batcher.onTop.size(), 5u) << "the space draws nothing";
  // Centred: as far left of the anchor as right.
  const float left = batcher.onTop.front().rect.x;
  const float right = batcher.onTop.back().rect.x + batcher.onTop.back().rect.z;
  // The slack of a fifth of the text height allows for first and last glyphs whose quads don't
  // fill their advance equally.
  EXPECT_NEAR(left, -right, text->height * 0.2f);
}

// The near bar is created first, so the expected order can't come from creation order. The bars
// are 10 and 40 units from the camera.
TEST_F(EffectBatcherTest, FarOverlaysComeFirstAndHiddenLayersAreLeftOut) {
  GameObject* near = world.createObject("near");
  near->transform().setPosition({0, 0, 0});
  near->addComponent<WorldBar>()->fillColour = Colour(0, 1, 0);
  GameObject* far = world.createObject("far");
  far->transform().setPosition({0, 0, 30});
  far->addComponent<WorldBar>()->fillColour = Colour(1, 0, 0);
  GameObject* hidden = world.createObject("hidden");
  hidden->setLayer(5);
  hidden->addComponent<WorldBar>();
  // Clears only bit 5, the layer of the hidden bar. If it were drawn there would be 6 quads
  // instead of 4.
  camera->cullingMask = ~(1u << 5);
  batcher.build(RenderScene::of(world), *camera, atlas);
  ASSERT_EQ(batcher.onTop.size(), 4u);
  // Indices 1 and 3 are the fills, each following its own background: the far red bar, then the
  // near green one drawn over it.
  EXPECT_EQ(batcher.onTop[1].colour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(batcher.onTop[3].colour, glm::vec4(0, 1, 0, 1));
}

TEST_F(EffectBatcherTest, LinesAndTrailsBecomeRibbonsAndParticlesQuads) {
  auto* line = world.createObject("beam")->addComponent<LineRenderer>();
  line->points = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
  line->widthStart = 0.5f;
  line->widthEnd = 0.1f;
  line->additive = true;
  auto* fx = world.createObject("fx")->addComponent<ParticleSystem>();
  fx->blend = ParticleBlend::Alpha;
  // The object is already active, so the system may have particles of its own by now. That is why
  // the quads are compared with the live count further down and not with 7.
  fx->emit(7);
  batcher.build(RenderScene::of(world), *camera, atlas);
  // 2 segments * 2 triangles * 3 vertices = 12. An additive line goes to glowRibbons alone, and
  // the first two vertices are the two edges of the ribbon at its first point.
  EXPECT_EQ(batcher.glowRibbons.size(), 12u) << "two segments, two triangles each";
  EXPECT_TRUE(batcher.ribbons.empty());
  // The first point is as wide as widthStart.
  EXPECT_NEAR(glm::distance(batcher.glowRibbons[0].position, batcher.glowRibbons[1].position), 0.5f, 1e-4f);
  EXPECT_EQ(batcher.alpha.size(), fx->particles().size());
}

}  // namespace
}  // namespace lh
