#pragma once
// SaveRepair: the bounds every value of a loaded save is brought within before the game uses
// it. A save edited by hand or damaged on disk can hold anything a 32-bit number can; the game
// adds to these values (a reward to the coins, one to a level), so each is kept far enough
// from the integer's end that no sum the game makes can overflow, and a squad always holds at
// least one owned kind and never more than a squad can.

#include "game/data/PlayerPersistentData.h"

#include <string>
#include <vector>

namespace lh {

class SaveRepair {
 public:
  static constexpr int kMaxCoin = 1'000'000'000;   // coins; a reward on top still fits an int
  static constexpr int kMaxProgress = 1'000'000;   // levels won; far beyond any player's reach
  static constexpr int kMaxLevel = 100'000;        // account-wide and per-kind upgrade levels
  static constexpr int kMaxCount = 1'000'000;      // boosters in stock, advertisements watched
  static constexpr int kMaxSquad = 5;              // kinds taken into battle
  static constexpr int kMaxDailyRewardDay = 5;     // the daily reward stops after five claims

  // Brings every value of `data` within its bounds. Returns one line per value changed, saying
  // what it was and what it became ("coin = -40 is below 0; set to 0"); empty when all was in range.
  // `newSquad` is the squad a new profile starts with, used when no equipped kind is left.
  static std::vector<std::string> Repair(PlayerPersistentData& data, const std::vector<UnitType>& newSquad);
};

}  // namespace lh
