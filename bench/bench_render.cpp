// Rendering benchmark: the heaviest battle (230 animated low-poly units, props, particles,
// health bars, sun shadows) drawn at 576 x 1024 into an offscreen target on whatever GL the
// machine has (llvmpipe here). Reports the median and 99th-percentile frame times, the
// same frame with the field empty, their ratio, the triangles drawn and the peak memory.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBar.h"
#include "engine/storage/ResourceStore.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

using namespace lh;

// Used both to create the target and as the size passed to renderCamera, so the two agree.
constexpr int kWidth = 576, kHeight = 1024;

// The mesh and material come from the shared libraries. The parsed colour is dereferenced straight
// away, so colour must be a hex string that fromHex accepts.
void box(World& world, const char* shape, glm::vec3 size, glm::vec3 at, const char* colour, float radius = 0.2f) {
  GameObject* g = world.createObject("prop");
  g->transform().setPosition(at);
  auto* r = g->addComponent<MeshRenderer>();
  MeshDesc d;
  d.shape = shape;
  d.size = size;
  d.radius = radius;
  r->mesh = MeshLibrary::shared().get(d);
  r->material = MaterialLibrary::shared().colour(*Colour::fromHex(colour));
}

// Both worlds are built with this, so the empty field and the battle differ only by what addBattle
// puts in.
Camera* buildField(World& world) {
  box(world, "box", {40, 0.2f, 90}, {0, -0.1f, 25}, "#8fd36b");
  // With sizes as full heights about the centre, this slab's top is at -0.09 + 0.11 = 0.02 and the
  // wider one's at 0, so the two surfaces don't coincide and flicker.
  box(world, "box", {20, 0.22f, 90}, {0, -0.09f, 25}, "#f1d9a6");
  // Even i goes to x = -13, odd to +13. The integer i / 2 gives both of a pair the same z, from -5
  // for the first pair to 14 * 4.5 - 5 = 58 for the last.
  for (int i = 0; i < 30; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    box(world, "roundedBox", {4, 3.0f + float(i % 4), 5}, {side * 13, 2, float(i / 2) * 4.5f - 5}, i % 3 ? "#7fc8ff" : "#ff8a80");
  }
  GameObject* sun = world.createObject("sun");
  sun->transform().setEulerAngles({50, -35, 0});
  sun->addComponent<Light>();
  GameObject* cam = world.createObject("camera");
  cam->transform().setPosition({0, 24, -16});
  cam->transform().setEulerAngles({48, 0, 0});
  auto* c = cam->addComponent<Camera>();
  c->fieldOfView = 55;
  return c;
}

// Places 60 player units at z 0 to 17.6, facing 170 raiders at z 18 to 51. Positions come from i
// alone, with no random numbers, so the layout is the same in each run.
void addBattle(World& world) {
  int bars = 0;
  for (int i = 0; i < 230; ++i) {
    const bool player = i < 60;
    GameObject* u = ModelLibrary::shared().build(world, player ? "Model_DemoGuard" : "Model_DemoRaider", nullptr);
    // A missing model stops the run, since a battle with fewer units would give figures that can't
    // be compared.
    if (!u) std::abort();
    const float x = float((i * 37) % 19) - 9.0f;
    const float z = player ? float(i % 12) * 1.6f : 18.0f + float(i % 34) * 1.0f;
    u->transform().setPosition({x, 0, z});
    u->transform().setEulerAngles({0, player ? 0.0f : 180.0f, 0});
    auto* a = u->getComponent<Animator>();
    a->setState(i % 3 == 0 ? 2 : 1);
    a->setFloat("attackSpeed", 1.2f);
    // bars goes up once per unit, so the first 60 units, which are exactly the player's, get a
    // bar. Values run from 0 to 0.9.
    if (bars++ < 60) {
      auto* bar = u->addComponent<WorldBar>();
      bar->value = float(i % 10) / 10.0f;
      bar->offset = {0, 2.5f, 0};
    }
  }
  for (int i = 0; i < 5; ++i) {
    GameObject* g = world.createObject("sparks");
    g->transform().setPosition({float(i * 3 - 6), 1, 20});
    auto* ps = g->addComponent<ParticleSystem>();
    // Looping, because a single burst could die out before the measured frames are over.
    ps->looping = true;
    ps->burst = 20;
    ps->maxParticles = 40;
  }
}

// Samples in milliseconds, one per measured frame. Both statistics sort their own copy, leaving
// the frame order intact, and need at least one sample. With 300 samples the median is index 150,
// the upper of the middle two, and p99 is index 297, the third slowest.
struct Timing {
  std::vector<double> render, world;
  double median(std::vector<double> v) const {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  double p99(std::vector<double> v) const {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
  }
};

Timing measure(World& world, Renderer& renderer, Camera& camera, RenderTexture& target, int frames) {
  Timing t;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < frames + 10; ++i) {
    const auto a = Clock::now();
    // A fixed step keeps the simulated time independent of the machine's speed: 300 frames plus 10
    // of warm-up advance the world by about 5.2 seconds.
    world.frame(1.0f / 60.0f);
    const auto b = Clock::now();
    renderer.renderCamera(world, camera, &target, kWidth, kHeight);
    glFinish();  // count the rasteriser's work, not only the commands
    const auto c = Clock::now();
    if (i < 10) continue;  // warm-up: uploads, first batches
    t.world.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    t.render.push_back(std::chrono::duration<double, std::milli>(c - b).count());
  }
  return t;
}

// The GL context has to be current before the renderer and target are made, and the types and
// store have to be in place before addBattle builds models. A failed set-up step skips the
// benchmark with its reason.
void BM_HeaviestBattle(benchmark::State& state) {
  std::string why;
  if (!GraphicsContext::makeOffscreenCurrent(&why)) {
    state.SkipWithError(("no GL context: " + why).c_str());
    return;
  }
  registerAnimTypes();
  ContentError error;
  // Static, so the pointer handed to the shared libraries stays valid after this function returns,
  // and a second call finds the root set and doesn't mount again.
  static ResourceStore store;
  if (store.root().empty() && !store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) {
    state.SkipWithError(error.text().c_str());
    return;
  }
  ModelLibrary::shared().setStore(&store);
  ClipLibrary::shared().setStore(&store);
  Renderer renderer;
  if (!renderer.init(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  RenderTexture target(kWidth, kHeight);
  const int frames = int(state.range(0));

  World empty;
  Camera* emptyCam = buildField(empty);
  Timing e;
  World battle;
  Camera* cam = buildField(battle);
  addBattle(battle);
  Timing b;
  // Each pass overwrites e and b and carries on with the same worlds, so the counters describe the
  // last pass; the registration asks for just one.
  for (auto _ : state) {
    e = measure(empty, renderer, *emptyCam, target, frames);
    b = measure(battle, renderer, *cam, target, frames);
  }
  renderer.renderCamera(battle, *cam, &target, kWidth, kHeight);
  const RenderStats& s = renderer.stats();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // A sum of two medians, which can differ a little from the median of whole frames.
  state.counters["frame_median_ms"] = b.median(b.render) + b.median(b.world);
  state.counters["render_median_ms"] = b.median(b.render);
  state.counters["render_p99_ms"] = b.p99(b.render);
  state.counters["world_median_ms"] = b.median(b.world);
  state.counters["empty_render_median_ms"] = e.median(e.render);
  state.counters["ratio_vs_empty"] = b.median(b.render) / std::max(1e-6, e.median(e.render));
  state.counters["triangles"] = double(s.triangles);
  state.counters["shadow_triangles"] = double(s.shadowTriangles);
  state.counters["draws"] = s.drawCalls;
  state.counters["instances"] = s.meshInstances;
  // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so it covers both
  // worlds and the set-up.
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
  state.SetLabel(GraphicsContext::describeCurrent());
}
// The argument is the number of measured frames per world. The time the library prints spans both
// worlds and their warm-up, so read the counters for frame costs.
BENCHMARK(BM_HeaviestBattle)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
