#pragma once
// SpinWheel: the win screen's wheel of six reward slots. The player spins it once, normally
// or after a rewarded advertisement for a prize granted twice; it turns for a fixed time
// along its curve and stops on a prize chosen beforehand (never the unit slot, except after
// a level that gives a unit, when it is always the first unit slot). Take-all grants every
// slot, coins first. Confirming the last reward panel goes on to the next level and home.
//
// Slot k is drawn centred (60 k + 30) degrees clockwise from the pointer at the top, so the
// resting angle puts the prize's slot under the pointer.

#include "engine/core/TypeInfo.h"
#include "game/data/RewardData.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/SpinRewardItem.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace lh {

class SpinWheel : public Component {
  LH_COMPONENT(SpinWheel, Component)

 public:
  static constexpr float kSlotDegrees = 60;       // one slot of six
  static constexpr float kNextRewardDelay = 0.5f;  // game seconds between panels of a sequence
  static constexpr int kMinTurns = 10, kMaxTurns = 14;  // whole turns of a spin, inclusive
  static constexpr int kMinJitter = 20, kMaxJitter = 39;  // degrees short of the slot edge, inclusive

  std::vector<Ref<SpinRewardItem>> rewardItems;  // the slots in wheel order (six)
  Ref<ExtendButton> spinBtn;
  Ref<ExtendButton> takeAllBtn;
  std::vector<glm::vec2> curve;  // (time 0..1, progress 0..1) keys, in time order; empty = ease out
  float timeSpin = 7;            // seconds a spin lasts, > 0
  bool isTakeUnit = false;       // the level just won gives a unit
  int prizeNumber = 0;           // index of the winning slot
  float finalAngle = 0;          // degrees this spin turns (negative: clockwise)
  bool spinDone = false;

  // Rewards waiting to be claimed one after the other, the next last.
  std::vector<std::shared_ptr<RewardData>> rewardStack;

  // Kinds a unit-giving level never offers.
  static const std::vector<UnitType>& TakeUnitExclusions();

  static void describe(FieldTable<SpinWheel>& f);

  // The slots filled from the game data for the level just won.
  void InitWheel();
  // The same from given rewards (shuffled here) and kinds that may be offered.
  void InitWheel(std::vector<std::shared_ptr<RewardData>> rewards, const std::vector<UnitType>& unitRewards,
                 bool takeUnit);
  void SpinNormal();
  void X2Reward();
  void TakeAll();

  // The kind a unit slot offers: one of `unitRewards` not owned (and not excluded on a
  // unit-giving level), P_ClownPomni when none is left.
  UnitType UnitPrize(const std::vector<UnitType>& unitRewards) const;
  // Picks prizeNumber for the coming spin.
  void SetupPrize();
  // The wheel's progress (0..1) at normalized time t.
  float CurveAt(float t) const;

 private:
  void StartSpin(bool twice);
  Routine Spin(bool twice);
  void TakeSequenseReward();
  Routine NextOfSequence();
  static void FinishRewards();
  void setButtons(bool interactable);
  std::vector<UnitType> unitRewards_;  // kinds the unit slot may offer, from the last InitWheel
};

}  // namespace lh
