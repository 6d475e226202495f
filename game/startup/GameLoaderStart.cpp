/*
 * Loads scenes by name in routines that wait a frame at a time until the load finishes or fails,
 * on one persistent object that claims a shared reference in start() and gives it up in
 * onDestroy().
 */
#include "game/startup/GameLoaderStart.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace lh {

LH_DEFINE_COMPONENT(GameLoaderStart)

namespace {
Ref<GameLoaderStart>& first() {
  static Ref<GameLoaderStart> loader;
  return loader;
}
}  // namespace

GameLoaderStart* GameLoaderStart::instance() { return first().get(); }

void GameLoaderStart::start() {
  if (GameLoaderStart* existing = first().get(); existing && existing != this) {
    world().destroy(&gameObject());
    return;
  }
  first() = Ref<GameLoaderStart>(this);
  gameObject().setPersistent(true);
}

void GameLoaderStart::onDestroy() {
  // A duplicate destroyed by start() comes through here too, and must not clear the claim of the
  // loader that stays.
  if (first().get() == this) first() = Ref<GameLoaderStart>();
}

// The name is taken by value because the routine can outlive the caller's string while it waits.
Routine GameLoaderStart::LoadYourAsyncScene(std::string sceneName) {
  std::shared_ptr<SceneLoad> load = world().loadSceneAsync(sceneName);
  while (!load->isDone && !load->failed) co_await NextFrame();
  if (load->failed) log::error("The scene \"{}\" could not be loaded", sceneName);
}

void GameLoaderStart::LoadScene(const std::string& sceneName) { startRoutine(LoadYourAsyncScene(sceneName)); }

Routine GameLoaderStart::SplashToLoading() { co_await LoadYourAsyncScene("SampleScene"); }

Routine GameLoaderStart::ToMenuSceneGame() {
  co_await RealSeconds(kSplashSeconds);
  co_await SplashToLoading();
}

Routine GameLoaderStart::LoadingToMenu() { co_await LoadYourAsyncScene("SampleScene"); }

}  // namespace lh
