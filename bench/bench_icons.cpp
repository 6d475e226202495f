// What the interface's pictures cost when first shown: a unit portrait baked from its model
// (on the software renderer here) and a painted icon.
#include "engine/render/GraphicsContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/ResourceStore.h"
#include "game/interface/IconPainter.h"
#include "game/interface/PortraitBaker.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

bool ready(benchmark::State& state) {
  std::string why;
  if (!lh::GraphicsContext::makeOffscreenCurrent(&why)) {
    state.SkipWithError(("no GL context: " + why).c_str());
    return false;
  }
  lh::ResourceStore& store = lh::ResourceStore::shared();
  lh::ContentError error;
  if (store.root().empty() && !store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) {
    state.SkipWithError(error.text().c_str());
    return false;
  }
  return true;
}

// The first portrait of a run in a context with no renderer made yet.
void BM_FirstPortraitOfTheRun(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) {
    lh::PortraitBaker baker;
    lh::SpriteLibrary lib;
    benchmark::DoNotOptimize(baker.Bake(lib, "Icon_P_Swat"));
  }
}
BENCHMARK(BM_FirstPortraitOfTheRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// One portrait into a fresh atlas; the renderer it draws with is made before timing starts.
void BM_BakePortrait(benchmark::State& state) {
  if (!ready(state)) return;
  {
    lh::PortraitBaker warm;
    lh::SpriteLibrary lib;
    warm.Bake(lib, "Icon_P_Goku");
  }
  const char* kinds[] = {"Icon_P_Swat", "Icon_P_Tank", "Icon_P_Barrie", "Icon_E_Witch"};
  size_t i = 0;
  for (auto _ : state) {
    lh::PortraitBaker baker;
    lh::SpriteLibrary lib;
    benchmark::DoNotOptimize(baker.Bake(lib, kinds[i++ % 4]));
  }
}
BENCHMARK(BM_BakePortrait)->Unit(benchmark::kMillisecond);

void BM_PaintIcon(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(lh::IconPainter::Paint("Booster_Nuke"));
}
BENCHMARK(BM_PaintIcon)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
