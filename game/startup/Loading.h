#pragma once
// Loading: the start-up scene's loading screen. Its routine brings the persistent services up
// one after the other, each waited for until it reports itself ready (the player profile,
// the game data, the audio manager), then loads the game scene, holding its activation back
// until the bar shows complete.

#include "engine/core/TypeInfo.h"

#include <string>

namespace lh {

class Loading : public Component {
  LH_COMPONENT(Loading, Component)
 public:
  static constexpr float kSettleSeconds = 0.5f;  // real seconds between the services and the scene load
  static constexpr const char* kGameScene = "SampleScene";

  float progress = 0;                // what the bar shows, 0..1
  std::string loadingText;           // "LOADING." ... then "COMPLETE!"
  bool done = false;                 // the game scene has been let in

  static void describe(FieldTable<Loading>&) {}

  void ShowLoadingInfo(float percent) { progress = percent; }

  void start() override;

 private:
  Routine CoroLoading();
  Routine LoadingText();
  RoutineHandle loadingTextCoro;
};

}  // namespace lh
