#pragma once
// GameLoaderStart: a loader that outlives scene loads and offers scene switches to the
// start-up scene's bindings: a timed splash-to-game sequence and plain loads of the loading,
// menu and game scenes. Only the first one made stays; a later copy removes itself.

#include "engine/core/TypeInfo.h"

#include <string>

namespace lh {

class GameLoaderStart : public Component {
  LH_COMPONENT(GameLoaderStart, Component)
 public:
  static constexpr float kSplashSeconds = 4;  // seconds of splash before the game scene

  static void describe(FieldTable<GameLoaderStart>&) {}
  static GameLoaderStart* instance();

  void LoadScene(const std::string& sceneName);
  void LoadSceneLoading() { LoadScene("Loading"); }
  void LoadSceneMenu() { LoadScene("Menu"); }
  Routine ToMenuSceneGame();
  Routine SplashToLoading();
  Routine LoadingToMenu();

  void start() override;
  void onDestroy() override;

 private:
  Routine LoadYourAsyncScene(std::string sceneName);
};

}  // namespace lh
