#pragma once
// PlayerPersistentData: everything the game remembers between runs, saved as one JSON
// document (see SaveDocument for its exact form). The profile owns it and changes it through
// its rules; a few screens write a member directly.

#include "game/data/ConfigEnums.h"
#include "game/data/DateTime.h"
#include "game/foundation/UnitType.h"

#include <map>
#include <vector>

namespace lh {

struct PlayerPersistentData {
  DateTime today;                          // when the profile was created; nothing reads it
  std::vector<UnitType> obtainUnits;       // owned kinds, in the order obtained
  std::vector<UnitType> equippedUnits;     // kinds taken into battle, oldest equipped first
  int atkLevel = 0;                        // account-wide attack upgrade level, >= 0
  int hpLevel = 0;                         // account-wide health upgrade level, >= 0
  std::map<UnitType, int> unitLevelData;   // level of each kind (1..its maximum); no entry = level 1
  std::map<UnitType, int> adsToGetUnit;    // advertisements watched towards obtaining each kind
  std::map<UnitType, int> adsToUpgradeUnit;  // advertisements watched towards each kind's next level
  std::vector<int> adsNumsToUpgradeUnit{0, 1, 2, 2, 3};  // advertisements per upgrade, by current level
  std::map<BoosterType, int> adsToGetBooster;  // advertisements watched towards each booster
  std::map<BoosterType, int> obtainBoosters;   // boosters in stock
  int coin = 0;                            // coins
  bool isSoundOn = true;                   // sound effects
  bool isVibrationOn = true;               // vibration
  bool isBgmOn = true;                     // background music
  int dailyRewardDay = 0;                  // daily rewards claimed; the index of the next day (0..5)
  DateTime lastDailyReward;                // the last daily claim; the minimum date = never
  bool hasRate = false;                    // the player took the rating action
  int currentProgress = 0;                 // the level to play next, counted from 0 over all maps
  int maxProgress = 0;                     // the highest progress reached

  friend bool operator==(const PlayerPersistentData&, const PlayerPersistentData&) = default;
};

}  // namespace lh
