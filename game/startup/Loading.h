#pragma once
// Loading: the start-up scene's loading screen. Its routine brings the persistent services up
// one after the other, each waited for until it reports itself ready (the player profile,
// the game data, the audio manager, the online-time reward), then loads the game scene,
// holding its activation back until the bar shows complete.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace lh {

class Loading : public Component {
  LH_COMPONENT(Loading, Component)
 public:
  static constexpr float kSettleSeconds = 0.5f;  // real seconds between the services and the scene load
  static constexpr float kBarSeconds = 0.5f;     // seconds the bar takes to reach a new value
  static constexpr float kDotSeconds = 0.2f;     // seconds between the frames of "LOADING..."
  static constexpr const char* kGameScene = "SampleScene";
  static constexpr const char* kCompleteText = "COMPLETE!";

  Ref<Text> loadingText;   // "LOADING." ... then "COMPLETE!"; may be absent
  Ref<Image> progressImg;  // the bar, through its fill amount; may be absent
  float progress = 0;      // what the bar was last sent to, 0..1
  std::string label;       // what the text shows (kept when there is no text)
  bool done = false;       // the game scene has been let in

  static void describe(FieldTable<Loading>& f) {
    f.field("loadingText", &Loading::loadingText).field("progressImg", &Loading::progressImg);
  }

  void ShowLoadingInfo(float percent);

  void start() override;

 private:
  void setLabel(const char* text);
  Routine CoroLoading();
  Routine LoadingText();
  RoutineHandle loadingTextCoro;
};

}  // namespace lh
