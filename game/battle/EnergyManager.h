#pragma once
// EnergyManager: the player's energy in the current battle. It starts full at the level's
// amount, is spent to place units and earned back by killing enemies (and by the refill
// advertisement); it never grows with time and never leaves 0..maxEnergy. A scene service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"
#include "game/units/Multicast.h"

namespace lh {

class EnergyManager : public Singleton<EnergyManager> {
  LH_COMPONENT(EnergyManager, Component)
 public:
  // Told the energy after every change, even one that leaves it as it was.
  Multicast<int> OnEnergyChange;

  static void describe(FieldTable<EnergyManager>&) {}

  int CurrentEnergy() const { return currentEnergy_; }
  int maxEnergy() const { return maxEnergy_; }
  // Spends `cost` when there is that much; false, changing nothing, otherwise.
  bool BuyUnit(int cost);
  void AddEnergy(int energy) { SetCurrentEnergy(currentEnergy_ + energy); }
  // Full again at the current level's starting energy.
  void ResetEnergy();
  // The player's refill (an advertisement watched): full again, and noted in the battle's journal.
  void Refill();

  void onEnable() override { ResetEnergy(); }

 private:
  // Every write goes through here: clamped to 0..maxEnergy, then told.
  void SetCurrentEnergy(int value);

  int currentEnergy_ = 0;  // 0..maxEnergy_
  int maxEnergy_ = 0;      // the level's starting energy, >= 0
};

}  // namespace lh
