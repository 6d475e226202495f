/*
 * Walks the loaded configuration assets and gathers a list of the values the game's rules cannot
 * work with. Run hands each asset that is present to its own check, along with the other assets
 * its names must agree with, and the checks append to one list through a shared Faults. The
 * pointers to those other assets may be null, and the comparisons that need them are then skipped.
 * The checks keep going after a fault, so a single run can report many. A second record for a unit
 * kind is only logged as a warning.
 */
#include "game/data/ConfigCheck.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace lh {
namespace {

// Holds references to the caller's list and to its fileOf function, so an instance must not
// outlive the Run call that made it.
class Faults {
 public:
  Faults(std::vector<ContentError>& out, const std::function<std::string(const std::string&)>& fileOf)
      : out_(out), fileOf_(fileOf) {}
  // The asset name becomes a file name only here, when there is a fault to report; a run without
  // faults does not call fileOf at all.
  void add(const std::string& asset, std::string where, std::string message) {
    out_.push_back({fileOf_(asset), std::move(where), std::move(message)});
  }

 private:
  std::vector<ContentError>& out_;
  const std::function<std::string(const std::string&)>& fileOf_;
};

// Bounds of the statistics: far beyond any authored value, near enough that the battle's sums
// and products stay finite floats, and an attack never strikes more than once a frame or two.
constexpr float kMaxStat = 1e6f;          // health, damage, range
// At this limit the interval is 1 / 50 = 0.02 s, a little longer than one frame at 60 frames a
// second.
constexpr float kMaxAttackSpeed = 50.0f;  // strikes per second
constexpr float kMaxPower = 1000.0f;      // a level's multiplier of enemy statistics

// A statistic within [low, high] (above low when lowOpen); NaN and infinities never pass.
void checkStat(Faults& f, const char* asset, const std::string& where, float value, float low, bool lowOpen,
               float high, const std::string& kind) {
  // With low 0, a health of 0 fails because its bound is open, while a damage of 0 passes because
  // its bound is closed.
  const bool above = lowOpen ? value > low : value >= low;
  if (std::isfinite(value) && above && value <= high) return;
  // A speed of 60 for P_Goku reads "P_Goku: 60 is out of range; it must be above 0 and at most
  // 50". With an empty kind the text starts at the number.
  f.add(asset, where,
        fmt::format("{}{} is out of range; it must be {} {} and at most {}", kind.empty() ? "" : kind + ": ", value,
                    lowOpen ? "above" : "at least", low, high));
}

// Shared by the player and the enemy records, which both carry these base statistics. `at` is the
// path of the record, and each field name is appended to it.
void checkUnitStats(Faults& f, const char* asset, const std::string& at, const UnitDataDetail& r) {
  const std::string kind(enumName(r.id));
  checkStat(f, asset, at + ".health", r.health, 0, true, kMaxStat, kind);
  const AttackData& a = r.attackData;
  checkStat(f, asset, at + ".attackData.attackDamage", a.attackDamage, 0, false, kMaxStat, kind);
  checkStat(f, asset, at + ".attackData.attackRange", a.attackRange, 0, false, kMaxStat, kind);
  // A kind that deals damage strikes at some pace: a speed of 0 would make its interval endless.
  checkStat(f, asset, at + ".attackData.attackSpeed", a.attackSpeed, 0, a.attackDamage > 0, kMaxAttackSpeed, kind);
}

// Works on the player and the enemy list alike, since it needs only pointer-like entries with an
// id. Null entries are passed over, and an empty list has no entry for any kind.
template <class List>
bool hasEntry(const List& list, UnitType kind) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r && r->id == kind; });
}

// Needs no other asset. It is the other checks that look into this one's records, through
// checkPlayerKind.
void checkPlayer(const PlayerUnitConfig& p, Faults& f) {
  const char* A = "Config_PlayerUnit";
  if (p.maxUnitEquipped < 1) f.add(A, "maxUnitEquipped", "must be at least 1");
  if (p.coinPerLevels.empty()) f.add(A, "coinPerLevels", "empty; the account-wide upgrades read it");
  if (p.dataDetails.empty()) f.add(A, "dataDetails", "empty; the game needs its player kinds");
  // Holds the kinds met so far. A repeated kind is no fault because the first record is used, yet
  // the values of the later record are still checked like any other.
  std::set<UnitType> seen;
  for (size_t i = 0; i < p.dataDetails.size(); ++i) {
    const auto& r = *p.dataDetails[i];
    const std::string at = fmt::format("dataDetails[{}]", i);
    const auto kind = enumName(r.id);
    if (!seen.insert(r.id).second)
      log::warn("Config_PlayerUnit: {}: a second record for {}; the first one is used", at, kind);
    if (r.prefab.empty()) f.add(A, at + ".prefab", fmt::format("{} names no unit template", kind));
    if (r.energyCost < 0) f.add(A, at + ".energyCost", fmt::format("{}: must not be negative", kind));
    checkUnitStats(f, A, at, r);
    const UpgradeDataDetail& u = r.upgradeDataDetails;
    // Ends in a dot so that a table name can follow directly, as in
    // "dataDetails[2].upgradeDataDetails.hpPerLevels[0]".
    const std::string up = at + ".upgradeDataDetails.";
    for (size_t l = 0; l < u.hpPerLevels.size(); ++l)
      checkStat(f, A, fmt::format("{}hpPerLevels[{}]", up, l), u.hpPerLevels[l], 0, true, kMaxStat, std::string(kind));
    for (size_t l = 0; l < u.atkPerLevels.size(); ++l)
      checkStat(f, A, fmt::format("{}atkPerLevels[{}]", up, l), u.atkPerLevels[l], 0, false, kMaxStat, std::string(kind));
    for (size_t l = 0; l < u.atkRangePerLevels.size(); ++l)
      checkStat(f, A, fmt::format("{}atkRangePerLevels[{}]", up, l), u.atkRangePerLevels[l], 0, false, kMaxStat,
                std::string(kind));
    for (size_t l = 0; l < u.atkSpeedPerLevels.size(); ++l) {
      // The rule of the base record, applied level by level: a speed of 0 is allowed only where
      // the same level deals no damage. The tables may differ in length, and a level beyond
      // atkPerLevels counts as dealing none. With damages {5, 0} and speeds {0, 0, 0} only entry 0
      // is a fault.
      const bool strikes = l < u.atkPerLevels.size() && u.atkPerLevels[l] > 0;
      checkStat(f, A, fmt::format("{}atkSpeedPerLevels[{}]", up, l), u.atkSpeedPerLevels[l], 0, strikes,
                kMaxAttackSpeed, std::string(kind));
    }
    // The loops above pass silently over an empty table, so emptiness is tested separately here,
    // with the field's name kept beside its size for the message.
    const std::pair<const char*, size_t> tables[] = {
        {"hpPerLevels", u.hpPerLevels.size()},   {"atkPerLevels", u.atkPerLevels.size()},
        {"atkRangePerLevels", u.atkRangePerLevels.size()}, {"atkSpeedPerLevels", u.atkSpeedPerLevels.size()},
        {"skins", u.skins.size()},               {"pricePerLevels", u.pricePerLevels.size()}};
    for (const auto& [name, count] : tables)
      if (count == 0)
        f.add(A, fmt::format("{}.upgradeDataDetails.{}", at, name),
              fmt::format("{}: empty; every level table needs at least one entry", kind));
    // The number of hpPerLevels entries stands for the number of levels. Five of them with three
    // templates is a fault; more templates than levels is accepted.
    if (u.isMultiplePrefabLevel && u.UnitTypePerLevels.size() < u.hpPerLevels.size())
      f.add(A, at + ".upgradeDataDetails.UnitTypePerLevels",
            fmt::format("{}: {} templates for {} levels", kind, u.UnitTypePerLevels.size(), u.hpPerLevels.size()));
  }
  // These kinds are fixed in code, not in the content, so a record removed from the file has to be
  // noticed here.
  for (UnitType kind : ConfigCheck::kStartingKinds)
    if (!hasEntry(p.dataDetails, kind))
      f.add(A, "dataDetails", fmt::format("no record for {}, which every new profile owns", enumName(kind)));
  if (!hasEntry(p.dataDetails, ConfigCheck::kWheelFallbackKind))
    f.add(A, "dataDetails",
          fmt::format("no record for {}, the win wheel's prize when every kind is owned",
                      enumName(ConfigCheck::kWheelFallbackKind)));
}

// A player kind named by another asset must have a record.
void checkPlayerKind(const PlayerUnitConfig* p, UnitType kind, const std::string& asset, const std::string& at,
                     Faults& f) {
  // Without the player asset there is nothing to compare with, so the kind passes; otherwise every
  // unit named elsewhere would add a fault of its own.
  if (p && !hasEntry(p->dataDetails, kind))
    f.add(asset, at, fmt::format("{} has no record in Config_PlayerUnit", enumName(kind)));
}

// Common to the rewards of the win wheel, the daily reward and the online reward; `asset` and `at`
// tell which entry is meant.
void checkReward(const RewardData& r, const PlayerUnitConfig* p, const std::string& asset, const std::string& at,
                 Faults& f) {
  // Count is among the enum's text names, so content can spell it and it has to be refused by
  // value.
  if (r.rewardType == RewardType::Booster && r.boosterId == BoosterType::Count)
    f.add(asset, at + ".boosterId", "Count names no booster");
  if (r.rewardType == RewardType::Unit) checkPlayerKind(p, r.unitId, asset, at + ".unitId", f);
  // A Unit reward grants one kind whatever its amount, so the amount is tested only for the other
  // types. Zero is accepted.
  if (r.rewardType != RewardType::Unit && r.amount < 0) f.add(asset, at + ".amount", "must not be negative");
}

// Which map looks each enemy kind is seen in: the maps whose waves name it, and every map for
// the kinds of generated waves (generated levels cycle through all maps).
std::map<UnitType, std::set<EnemySkin>> enemyLooks(const MapConfig& m) {
  // A kind named in waves of a City map and of a Desert map ends up with {City, Desert}. Sets
  // absorb the repeats, and a group adds its kind even when its count is 0.
  std::map<UnitType, std::set<EnemySkin>> looks;
  std::set<EnemySkin> all;
  for (const auto& map : m.maps) all.insert(map->skin);
  for (const auto& map : m.maps)
    for (const auto& level : map->levels)
      for (const auto& wave : level->waves)
        for (const auto& group : wave.unitsInWave) looks[group.unitID].insert(map->skin);
  // Indexing creates an entry for a kind that no authored wave names, so kinds met only in
  // generated waves are covered as well.
  for (UnitType kind : m.vipEnemyUnits) looks[kind].insert(all.begin(), all.end());
  looks[UnitType::E_Punching].insert(all.begin(), all.end());  // every generated wave starts with them
  return looks;
}

// Checks the maps with their levels and waves first, then the win wheel's rewards, then the two
// lists of kinds. With `p` or `e` null, the kinds that would be looked up there are not compared.
void checkMap(const MapConfig& m, const PlayerUnitConfig* p, const EnemyUnitConfig* e, Faults& f) {
  const char* A = "Config_Map";
  for (MapID id : {MapID::Map1, MapID::Map2, MapID::Map3})
    if (!m.GetMapDetail(id)) f.add(A, "maps", fmt::format("no record for {}", enumName(id)));
  // Collected over the levels of all maps, because the rule that uses it further down concerns the
  // one reward list they share.
  bool anyTakeUnit = false;
  for (size_t mi = 0; mi < m.maps.size(); ++mi) {
    const auto& map = *m.maps[mi];
    const std::string at = fmt::format("maps[{}]", mi);
    if (map.prefab.empty()) f.add(A, at + ".prefab", fmt::format("{} names no map template", enumName(map.id)));
    // Every map needs a record for each LevelID below Count, not just a certain number of levels,
    // so the test looks each one up by id.
    for (int l = 0; l < static_cast<int>(LevelID::Count); ++l)
      if (!map.GetLevelDetail(static_cast<LevelID>(l)))
        f.add(A, at + ".levels", fmt::format("{} has no level {}", enumName(map.id), enumName(static_cast<LevelID>(l))));
    for (size_t li = 0; li < map.levels.size(); ++li) {
      const auto& level = *map.levels[li];
      const std::string lat = fmt::format("{}.levels[{}]", at, li);
      anyTakeUnit = anyTakeUnit || level.isTakeUnit;
      if (level.energy < 0) f.add(A, lat + ".energy", "must not be negative");
      // No unit kind belongs to a level, hence the empty last argument, which leaves the prefix
      // out of the message.
      checkStat(f, A, lat + ".power", level.power, 0, true, kMaxPower, "");
      if (level.waves.empty()) f.add(A, lat + ".waves", "a level needs at least one wave");
      for (size_t wi = 0; wi < level.waves.size(); ++wi) {
        const auto& wave = level.waves[wi];
        const std::string wat = fmt::format("{}.waves[{}]", lat, wi);
        if (wave.TimeOcurrence < 0) f.add(A, wat + ".TimeOcurrence", "must not be negative");
        for (size_t gi = 0; gi < wave.unitsInWave.size(); ++gi) {
          const auto& group = wave.unitsInWave[gi];
          const std::string gat = fmt::format("{}.unitsInWave[{}]", wat, gi);
          if (group.count < 0) f.add(A, gat + ".count", "must not be negative");
          // The map names the kind, so the fault is filed under the map asset, at the group that
          // holds it.
          if (e && !hasEntry(e->dataDetails, group.unitID))
            f.add(A, gat + ".unitID", fmt::format("{} has no record in Config_EnemyUnit", enumName(group.unitID)));
        }
      }
    }
  }
  const int rewards = static_cast<int>(m.rewards.size());
  // The order of the two tests matters: rewards[1] is read only when all slots are filled, which
  // keeps the index in bounds. A shorter list gets the slot fault alone.
  if (rewards < ConfigCheck::kWheelSlots)
    f.add(A, "rewards", fmt::format("the win wheel has {} slots; found {} rewards", ConfigCheck::kWheelSlots, rewards));
  else if (m.rewards[1]->rewardType != RewardType::Gold)
    f.add(A, "rewards[1].rewardType", "must be Gold: the lose screen pays its coins from this entry");
  const auto units = std::count_if(m.rewards.begin(), m.rewards.end(),
                                   [](const auto& r) { return r->rewardType == RewardType::Unit; });
  // An empty list would also satisfy units == rewards, as 0 == 0, so the first condition keeps it
  // from drawing this fault on top of the one about slots. Six rewards with six units fail; five
  // units among six pass.
  if (rewards > 0 && units == rewards) f.add(A, "rewards", "the win wheel needs a reward that is not a Unit");
  // Here an empty list does count: one level with isTakeUnit is enough to require a Unit reward.
  if (anyTakeUnit && units == 0) f.add(A, "rewards", "levels with isTakeUnit need a Unit reward on the win wheel");
  for (int i = 0; i < rewards; ++i) checkReward(*m.rewards[i], p, A, fmt::format("rewards[{}]", i), f);
  if (m.vipEnemyUnits.empty()) f.add(A, "vipEnemyUnits", "empty; generated waves draw from it");
  for (size_t i = 0; i < m.vipEnemyUnits.size(); ++i)
    if (e && !hasEntry(e->dataDetails, m.vipEnemyUnits[i]))
      f.add(A, fmt::format("vipEnemyUnits[{}]", i),
            fmt::format("{} has no record in Config_EnemyUnit", enumName(m.vipEnemyUnits[i])));
  if (m.unitRewards.empty()) f.add(A, "unitRewards", "empty; the win wheel offers its kinds");
  for (size_t i = 0; i < m.unitRewards.size(); ++i)
    checkPlayerKind(p, m.unitRewards[i], A, fmt::format("unitRewards[{}]", i), f);
}

// First checks each record by itself, then, if the map asset is there, whether the kinds have a
// skin for every look they are seen in.
void checkEnemy(const EnemyUnitConfig& e, const MapConfig* m, Faults& f) {
  const char* A = "Config_EnemyUnit";
  std::set<UnitType> seen;
  for (size_t i = 0; i < e.dataDetails.size(); ++i) {
    const auto& r = *e.dataDetails[i];
    const std::string at = fmt::format("dataDetails[{}]", i);
    if (!seen.insert(r.id).second)
      log::warn("Config_EnemyUnit: {}: a second record for {}; the first one is used", at, enumName(r.id));
    if (r.prefab.empty()) f.add(A, at + ".prefab", fmt::format("{} names no unit template", enumName(r.id)));
    checkUnitStats(f, A, at, r);
  }
  if (!m) return;
  // A kind without any record matches nothing in the inner loop and adds no fault here; checkMap
  // reports those it finds named in waves or in vipEnemyUnits.
  for (const auto& [kind, skins] : enemyLooks(*m)) {
    for (size_t i = 0; i < e.dataDetails.size(); ++i) {
      const auto& r = *e.dataDetails[i];
      if (r.id != kind) continue;
      for (EnemySkin skin : skins) {
        // With City and Desert maps, E_Punching needs both skins; a record that has only City
        // yields one fault, naming Desert.
        const bool has = std::any_of(r.allSkins.begin(), r.allSkins.end(),
                                     [&](const EnemySkinItemDetail& s) { return s.skinType == skin; });
        if (!has)
          f.add(A, fmt::format("dataDetails[{}].allSkins", i),
                fmt::format("{} appears on {} maps but has no skin for them", enumName(kind), enumName(skin)));
      }
      break;  // the first record of a kind is the one used
    }
  }
}

void checkDaily(const DailyRewardConfig& d, const PlayerUnitConfig* p, Faults& f) {
  const char* A = "Config_DailyReward";
  // A minimum only: further items are accepted and go through the same tests below.
  if (static_cast<int>(d.items.size()) < ConfigCheck::kDailyClaims)
    f.add(A, "items", fmt::format("the daily reward has {} days; found {}", ConfigCheck::kDailyClaims, d.items.size()));
  for (size_t i = 0; i < d.items.size(); ++i) {
    const std::string at = fmt::format("items[{}]", i);
    checkReward(*d.items[i], p, A, at, f);
    // An item's day must equal its index, so items[2] needs day 2. Swapping two items therefore
    // gives two faults, one for each place.
    if (d.items[i]->day != static_cast<int>(i))
      f.add(A, at + ".day", fmt::format("day {} in place {}; days are listed in order from 0", d.items[i]->day, i));
  }
}

void checkBooster(const BoosterConfig& b, const PlayerUnitConfig* p, Faults& f) {
  const char* A = "Config_Booster";
  if (!b.GetBoosterData(BoosterType::Nuke)) f.add(A, "kits", "no Nuke record");
  for (size_t i = 0; i < b.kits.size(); ++i) {
    // Count can be written in the content as a name like the others, so it is refused here just as
    // in checkReward.
    if (b.kits[i]->id == BoosterType::Count) f.add(A, fmt::format("kits[{}].id", i), "Count names no booster");
    if (b.kits[i]->amount < 1) f.add(A, fmt::format("kits[{}].amount", i), "must be at least 1");
  }
  if (!b.units) {
    f.add(A, "units", "missing; the unit booster needs its record");
    // The remaining tests all read through units, so the check has to end here when it is absent.
    return;
  }
  if (b.units->amount < 1) f.add(A, "units.amount", "must be at least 1");
  if (b.units->level < 1) f.add(A, "units.level", "must be at least 1");
  if (b.units->unitIds.empty()) f.add(A, "units.unitIds", "empty; the unit booster picks its kind from it");
  for (size_t i = 0; i < b.units->unitIds.size(); ++i)
    checkPlayerKind(p, b.units->unitIds[i], A, fmt::format("units.unitIds[{}]", i), f);
}

void checkOnline(const OnlineRewardConfig& o, const PlayerUnitConfig* p, Faults& f) {
  const char* A = "Config_OnlineReward";
  if (o.rewards.empty()) f.add(A, "rewards", "empty; the online reward starts with entry 0");
  // Extra times are harmless and accepted; three times for four rewards is a fault, since the last
  // reward would have none.
  if (o.timeToNextReward.size() < o.rewards.size())
    f.add(A, "timeToNextReward",
          fmt::format("{} times for {} rewards; every reward needs its time", o.timeToNextReward.size(), o.rewards.size()));
  for (size_t i = 0; i < o.rewards.size(); ++i) checkReward(*o.rewards[i], p, A, fmt::format("rewards[{}]", i), f);
  for (size_t i = 0; i < o.timeToNextReward.size(); ++i)
    if (!(o.timeToNextReward[i] > 0)) f.add(A, fmt::format("timeToNextReward[{}]", i), "must be above 0 seconds");
}

void checkShop(const ShopConfig& s, Faults& f) {
  for (size_t i = 0; i < s.items.size(); ++i)
    if (s.items[i]->coinGet < 0) f.add("Config_Shop", fmt::format("items[{}].coinGet", i), "must not be negative");
}

void checkSound(const SoundConfig& s, Faults& f) {
  const char* A = "Config_Sound";
  // Relies on the UISound values running from 0 without gaps up to Count, each of which must have
  // a record.
  for (int i = 0; i < static_cast<int>(UISound::Count); ++i) {
    const auto type = static_cast<UISound>(i);
    if (std::none_of(s.uiSounds.begin(), s.uiSounds.end(), [&](const UISoundData& d) { return d.soundType == type; }))
      f.add(A, "uiSounds", fmt::format("no clip for {}", enumName(type)));
  }
  for (GameplaySound type : ConfigCheck::kCodeSounds)
    if (std::none_of(s.gameplaySounds.begin(), s.gameplaySounds.end(),
                     [&](const GamelaySoundData& d) { return d.soundType == type; }))
      f.add(A, "gameplaySounds", fmt::format("no clip for {}", enumName(type)));
  for (size_t i = 0; i < s.gameplaySounds.size(); ++i)
    if (!(s.gameplaySounds[i].freq > 0))
      f.add(A, fmt::format("gameplaySounds[{}].freq", i),
            fmt::format("{}: must be above 0 starts per second", enumName(s.gameplaySounds[i].soundType)));
  // Every clip is made from this file: a name made twice is a slip, a name made nowhere
  // would play nothing.
  std::set<std::string> made;
  // Clips and music share this one set of names, so a music track called like a clip is reported
  // as made twice, at the track's entry.
  for (size_t i = 0; i < s.clips.size(); ++i)
    if (!made.insert(s.clips[i].name).second)
      f.add(A, fmt::format("clips[{}].name", i), fmt::format("'{}' is made twice", s.clips[i].name));
  for (size_t i = 0; i < s.music.size(); ++i) {
    if (!made.insert(s.music[i].name).second)
      f.add(A, fmt::format("music[{}].name", i), fmt::format("'{}' is made twice", s.music[i].name));
    // Variants count from 0, so kVariants itself is already out of range.
    if (s.music[i].variant < 0 || s.music[i].variant >= MusicTrackData::kVariants)
      f.add(A, fmt::format("music[{}].variant", i), fmt::format("must be 0 to {}", MusicTrackData::kVariants - 1));
  }
  // May be used only after both loops above have filled `made`; earlier, it would report names
  // that are made further down. An empty name means that no clip was chosen and passes.
  auto needs = [&](const std::string& clip, const std::string& field) {
    if (!clip.empty() && !made.count(clip)) f.add(A, field, fmt::format("no clip or music called '{}'", clip));
  };
  for (size_t i = 0; i < s.uiSounds.size(); ++i) needs(s.uiSounds[i].clip, fmt::format("uiSounds[{}].clip", i));
  for (size_t i = 0; i < s.gameplaySounds.size(); ++i)
    needs(s.gameplaySounds[i].clip, fmt::format("gameplaySounds[{}].clip", i));
  needs(s.bgm, "bgm");
}

}  // namespace

// The checks run in a fixed order and each walks its lists from the front, which keeps the faults
// in a stable order. An empty result means that none was found, and a null asset is simply left
// out.
std::vector<ContentError> ConfigCheck::Run(const Assets& a,
                                           const std::function<std::string(const std::string&)>& fileOf) {
  std::vector<ContentError> out;
  Faults f(out, fileOf);
  if (a.player) checkPlayer(*a.player, f);
  if (a.enemy) checkEnemy(*a.enemy, a.map, f);
  if (a.shop) checkShop(*a.shop, f);
  if (a.map) checkMap(*a.map, a.player, a.enemy, f);
  if (a.daily) checkDaily(*a.daily, a.player, f);
  if (a.booster) checkBooster(*a.booster, a.player, f);
  if (a.online) checkOnline(*a.online, a.player, f);
  if (a.sound) checkSound(*a.sound, f);
  return out;
}

}  // namespace lh
