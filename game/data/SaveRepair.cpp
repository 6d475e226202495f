/*
 * Brings a loaded player profile within its bounds, in place, and collects a line of text for each
 * correction it reports. Plain numbers are clamped first, then the two unit lists are cleaned. The
 * lists depend on each other: equipped kinds are checked against the owned ones, cut to the squad
 * size, and replaced by the starting squad if none are left.
 */
#include "game/data/SaveRepair.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {
namespace {

void clampValue(const std::string& name, int& value, int low, int high, std::vector<std::string>& changes) {
  if (value >= low && value <= high) return;
  const int fixed = std::clamp(value, low, high);
  // The message is built before the value is overwritten, since it quotes the old one: an atkLevel
  // of 150000 gives "atkLevel = 150000 is above 100000; set to 100000".
  changes.push_back(fmt::format("{} = {} is {} {}; set to {}", name, value, value < low ? "below" : "above",
                                value < low ? low : high, fixed));
  value = fixed;
}

template <class E>
void clampEach(const std::string& name, std::map<E, int>& values, int low, int high,
               std::vector<std::string>& changes) {
  // The loop binds by reference, so the clamp reaches the map itself; keys stay as they are and
  // only appear in the reported name.
  for (auto& [key, value] : values) clampValue(fmt::format("{}.{}", name, enumName(key)), value, low, high, changes);
}

// Drops repeated kinds, keeping the first of each.
void dropRepeats(const std::string& name, std::vector<UnitType>& kinds, std::vector<std::string>& changes) {
  std::vector<UnitType> kept;
  for (UnitType k : kinds)
    if (std::find(kept.begin(), kept.end(), k) == kept.end()) kept.push_back(k);
  // Equal sizes mean nothing was dropped, so the list stays untouched and no line is reported.
  if (kept.size() == kinds.size()) return;
  changes.push_back(fmt::format("{} names a kind more than once; the repeats are left out", name));
  kinds = std::move(kept);
}

bool owns(const PlayerPersistentData& d, UnitType kind) {
  return std::find(d.obtainUnits.begin(), d.obtainUnits.end(), kind) != d.obtainUnits.end();
}

}  // namespace

std::vector<std::string> SaveRepair::Repair(PlayerPersistentData& d, const std::vector<UnitType>& newSquad) {
  std::vector<std::string> changes;
  clampValue("coin", d.coin, 0, kMaxCoin, changes);
  clampValue("currentProgress", d.currentProgress, 0, kMaxProgress, changes);
  clampValue("maxProgress", d.maxProgress, 0, kMaxProgress, changes);
  clampValue("atkLevel", d.atkLevel, 0, kMaxLevel, changes);
  clampValue("hpLevel", d.hpLevel, 0, kMaxLevel, changes);
  clampValue("dailyRewardDay", d.dailyRewardDay, 0, kMaxDailyRewardDay, changes);
  // Unit levels start at 1, unlike the account-wide levels above, which may be 0.
  clampEach("unitLevelData", d.unitLevelData, 1, kMaxLevel, changes);
  clampEach("adsToGetUnit", d.adsToGetUnit, 0, kMaxCount, changes);
  clampEach("adsToUpgradeUnit", d.adsToUpgradeUnit, 0, kMaxCount, changes);
  clampEach("adsToGetBooster", d.adsToGetBooster, 0, kMaxCount, changes);
  clampEach("obtainBoosters", d.obtainBoosters, 0, kMaxCount, changes);
  for (size_t i = 0; i < d.adsNumsToUpgradeUnit.size(); ++i)
    clampValue(fmt::format("adsNumsToUpgradeUnit[{}]", i), d.adsNumsToUpgradeUnit[i], 0, kMaxCount, changes);

  dropRepeats("obtainUnits", d.obtainUnits, changes);
  dropRepeats("equippedUnits", d.equippedUnits, changes);
  const size_t before = d.equippedUnits.size();
  // This runs before the size cut, so kinds that are not owned cannot take places from owned ones
  // further down the list.
  std::erase_if(d.equippedUnits, [&](UnitType k) { return !owns(d, k); });
  if (d.equippedUnits.size() != before)
    changes.push_back("equippedUnits names kinds the player does not own; they are left out");
  if (d.equippedUnits.size() > static_cast<size_t>(kMaxSquad)) {
    changes.push_back(fmt::format("equippedUnits holds {} kinds; the first {} are kept", d.equippedUnits.size(),
                                  kMaxSquad));
    d.equippedUnits.resize(kMaxSquad);
  }
  if (d.equippedUnits.empty()) {
    for (UnitType k : newSquad) {
      // A starting kind is also made owned, or the next repair would remove it from the squad
      // again.
      if (!owns(d, k)) d.obtainUnits.push_back(k);
      d.equippedUnits.push_back(k);
    }
    changes.push_back("equippedUnits is empty; the starting squad is equipped");
  }
  return changes;
}

}  // namespace lh
