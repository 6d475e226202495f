#pragma once
// CoinEffect: the coin counter's animation. Whenever the player's coins are set, the shown
// number counts up from 0 to the new amount; when coins were gained, ten coin pictures first
// burst from the middle of the screen and fly into the counter, with the coin sound.

#include "engine/ui/Text.h"

#include <functional>

namespace lh {

class CoinEffect : public Component {
  LH_COMPONENT(CoinEffect, Component)

 public:
  static constexpr int kFlyingCoins = 10;
  static constexpr float kBurstRadius = 300;   // screen pixels around the centre
  static constexpr float kMaxLaunchWait = 0.1f;  // seconds a coin may wait before its flight

  Ref<GameObject> prefab;    // one flying coin (inactive); copies go under its parent
  Ref<GameObject> endpoint;  // where the coins fly to (the counter's picture)
  Ref<Text> coinTxt;         // the shown coin number
  float timeChange = 0.4f;   // seconds the number takes to count up (game time), >= 0
  float t1 = 0.3f;           // seconds of a coin's burst from the centre, >= 0
  float t2 = 0.3f;           // seconds of a coin's flight into the counter, >= 0

  static void describe(FieldTable<CoinEffect>& f);

  // `value` is the new coin amount, shown before the profile stores it.
  void Show(int value, std::function<void()> onComplete = {});
  // The number last written into coinTxt.
  int shownValue() const { return counted_; }

 private:
  void CountUp(int value);
  void FlyCoins(int count, const std::function<void()>& onComplete);
  int counted_ = 0;
  bool shown_ = false;  // a number has been shown since this counter came alive
};

}  // namespace lh
