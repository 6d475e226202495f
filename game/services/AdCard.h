#pragma once
// AdCard: the full-screen card a rewarded advertisement plays on in a desktop build. It counts
// down on real time; watched to the end it completes by itself, closed early it ends without
// the reward. Hidden while no advertisement plays.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"

#include <functional>

namespace lh {

class AdCard : public Component {
  LH_COMPONENT(AdCard, Component)

 public:
  Ref<Text> countdown;  // "Reward in 5"
  Ref<Text> closeLabel; // the close button's label

  static void describe(FieldTable<AdCard>& f) {
    f.field("countdown", &AdCard::countdown).field("closeLabel", &AdCard::closeLabel);
  }

  // Shows the card for `seconds` (> 0); `finished(watchedToEnd)` runs once when it goes.
  void Present(float seconds, std::function<void(bool watchedToEnd)> finished);
  // The player leaves early: no reward.
  void Close();

  bool presenting() const { return presenting_; }
  float remaining() const { return remaining_; }

  void update() override;

 private:
  void Finish(bool watched);
  void ShowRemaining();

  bool presenting_ = false;
  float remaining_ = 0;  // real seconds left, >= 0
  int shownSeconds_ = -1;
  std::function<void(bool)> finished_;
};

}  // namespace lh
