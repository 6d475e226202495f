/*
 * Holds the player's progress in memory and applies the rules that change it: coins, units and
 * squad, upgrades, boosters and settings. Initialize fills the data from the preference store, or
 * starts a new profile when the stored save cannot be read. Changes are only marked through
 * OnSaveDataModified; FixedStep later writes the whole document, so several changes between two
 * steps cost one write. A failed write is retried after a pause, and a locked store ends profile
 * writes for the run. Limits and prices come from GameDataManager.
 */
#include "game/data/PlayerProfile.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveDocument.h"
#include "game/data/SaveRepair.h"
#include "game/data/TableEntry.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(PlayerProfile)

namespace {

constexpr int kCoinsForOwnedUnit = 5000;  // what obtaining a kind the player already owns pays instead
constexpr int kDailyRewardClaims = 5;     // the daily reward stops after this many claims
constexpr int kSaveRetrySteps = 50;       // physics steps (about a second) between tries of a failed store
constexpr const char* kGameScene = "SampleScene";

bool contains(const std::vector<UnitType>& list, UnitType kind) {
  return std::find(list.begin(), list.end(), kind) != list.end();
}

}  // namespace

PlayerProfile::PlayerProfile() = default;
PlayerProfile::~PlayerProfile() = default;

// The store, the game data and the clock can each be replaced; without a replacement the shared
// ones are used.
PreferenceStore& PlayerProfile::store() const { return store_ ? *store_ : PreferenceStore::shared(); }

GameDataManager* PlayerProfile::gameData() const { return gameData_ ? gameData_ : GameDataManager::Instance(); }

DateTime PlayerProfile::now() const { return now_ ? now_() : DateTime::Now(); }

// Null without a manager or when its player unit asset is missing, so callers check before they
// search it.
const PlayerUnitConfig* PlayerProfile::playerUnitConfig() const {
  GameDataManager* data = gameData();
  return data ? data->playerUnitConfig() : nullptr;
}

// Answers 0 without a manager. Equipped then still swaps one unit for another, since it evicts
// only from a non-empty squad.
int PlayerProfile::MaxUnitEquipped() const {
  GameDataManager* data = gameData();
  return data ? data->MaxUnitEquipped() : 0;
}

void PlayerProfile::Notice(const std::string& text) {
  if (hooks.notice) hooks.notice(text);
  else log::info("Notice: {}", text);
}

// --- life cycle and storage -------------------------------------------------------------

PlayerPersistentData PlayerProfile::NewProfile(const DateTime& now) {
  PlayerPersistentData d;
  d.today = now;
  d.currentProgress = 0;
  d.maxProgress = 0;
  // Attack starts at 1 while health stays at 0, because SquadDamageFactor subtracts one from its
  // level; both factors thus start at 1.0.
  d.atkLevel = 1;
  d.obtainUnits = {UnitType::P_Barrie, UnitType::P_PunchCombo, UnitType::P_AkShoot};
  d.equippedUnits = {UnitType::P_Barrie, UnitType::P_PunchCombo, UnitType::P_AkShoot};
  d.coin = 0;
  d.obtainBoosters = {{BoosterType::Nuke, 1}, {BoosterType::Unit, 0}};
  return d;
}

void PlayerProfile::AddStartingHeroes() {
  // Every player owns these two heroes, whatever an older save says; they are not equipped.
  for (UnitType hero : {UnitType::P_Goku, UnitType::P_Saitama})
    if (!contains(userData_.obtainUnits, hero)) userData_.obtainUnits.push_back(hero);
}

// On false, userData_ is untouched: the stored value is of another kind, the lookup failed or the
// text could not be read. A missing key and an empty text both mean a new profile, which is why
// ResetProfile and KeepUnreadable store an empty text.
bool PlayerProfile::LoadSave(std::string* error) {
  std::string text;
  switch (store().lookupString(saveKey, text)) {
    case PreferenceStore::Lookup::Missing: text.clear(); break;
    case PreferenceStore::Lookup::Found: break;
    case PreferenceStore::Lookup::OtherKind:
      if (error) *error = "the stored value is not a text";
      return false;
    case PreferenceStore::Lookup::Failed:
      if (error) *error = store().lastReason();
      return false;
  }
  if (text.empty()) {
    userData_ = NewProfile(now());
  } else {
    // Read into a local record first, so a document that fails partway never reaches userData_.
    PlayerPersistentData read;
    if (!SaveDocument::Read(text, read, error)) return false;
    const std::vector<std::string> repairs = SaveRepair::Repair(read, NewProfile(now()).equippedUnits);
    for (const std::string& line : repairs) log::warn("Save document: {}", line);
    userData_ = std::move(read);
    // The repaired values replace the stored ones at the next store.
    if (!repairs.empty()) OnSaveDataModified();
  }
  // Repeated on every load, so the added heroes need not be marked as a change of their own.
  AddStartingHeroes();
  return true;
}

// When the hook answers false, the text waits in pendingWarning_ and FixedStep offers it again.
// There is room for one text, so a newer refused one replaces it.
void PlayerProfile::Warn(const std::string& text) {
  if (hooks.warn) {
    if (!hooks.warn(text)) pendingWarning_ = text;
    return;
  }
  Notice(text);
}

// Must run before anything is written under saveKey, because the copy is taken from the value
// stored there.
void PlayerProfile::KeepUnreadable(const std::string& why) {
  PreferenceStore& s = store();
  std::string key;
  if (!s.copyToFreeKey(saveKey, unreadableKey, &key)) {
    // The stored save stays untouched, and nothing is written over it in this run: a later
    // start (on a disk with room, say) can still copy it aside or read it.
    log::error("The saved profile could not be read ({}) nor copied aside ({}); it is left as it is, and this "
               "run plays a new profile that is not saved",
               why, s.lastReason());
    // From here on FixedStep and StoreNow do not write, and ResetProfile leaves the stored text
    // alone.
    storeLocked_ = true;
    saveProblem_ = "Progress cannot be saved: the stored save could not be read nor kept aside (" + s.lastReason() +
                   ")";
    Warn(saveProblem_);
    return;
  }
  log::error("The saved profile could not be read ({}); it is kept under the key '{}' and a new profile "
             "is used",
             why, key);
  // Safe now that a copy exists; if it fails, the next store replaces it anyway.
  s.setString(saveKey, "");
}

// Repeated calls do nothing, so a profile in play is not loaded over. After a failed load the old
// save is put aside first, since a later store overwrites saveKey; the heroes are added here
// because LoadSave returned before doing so.
void PlayerProfile::Initialize() {
  if (isInitialized_) return;
  std::string error;
  if (!LoadSave(&error)) {
    KeepUnreadable(error);
    userData_ = NewProfile(now());
    AddStartingHeroes();
  }
  isInitialized_ = true;
}

// The stored text is emptied at once, without waiting for FixedStep. The scene is loaded through
// the hook if there is one, otherwise through the current world; with neither, only the data is
// reset.
void PlayerProfile::ResetProfile() {
  if (!storeLocked_ && !store().setString(saveKey, ""))
    log::error("The save could not be reset in the store: {}", store().lastError());
  // A new profile even when the store refused the write.
  userData_ = NewProfile(now());
  AddStartingHeroes();
  if (hooks.loadScene) hooks.loadScene(kGameScene);
  else if (World* world = World::current()) world->loadScene(kGameScene);
}

// Does not look at storeLocked_ itself; FixedStep tests the lock before calling.
bool PlayerProfile::Save() { return store().setString(saveKey, SaveDocument::Write(userData_)); }

// Drops any retry wait and runs one FixedStep, which also offers a waiting warning. True means
// nothing is left to write; false means the store is locked or refused the write.
bool PlayerProfile::StoreNow() {
  if (!hasDataChange_) return true;
  if (storeLocked_) return false;
  saveRetryIn_ = 0;
  FixedStep();
  return !hasDataChange_;
}

void PlayerProfile::FixedStep() {
  if (!pendingWarning_.empty()) {
    // Moved out and cleared before the call, because Warn may put the same text back into
    // pendingWarning_.
    std::string text = std::move(pendingWarning_);
    pendingWarning_.clear();
    Warn(text);
  }
  if (!hasDataChange_ || storeLocked_) return;
  // After a failure sets 50, the next 50 calls only count down and the 51st tries again.
  if (saveRetryIn_ > 0) {
    --saveRetryIn_;
    return;
  }
  if (Save()) {
    hasDataChange_ = false;
    // Recovery is announced only if a failure came before, so ordinary stores stay silent.
    if (saveFailing_) {
      log::info("The profile is stored again");
      saveProblem_.clear();
      Warn("Progress is saved again.");
    }
    saveFailing_ = false;
    return;
  }
  // The change stays marked, so it is stored as soon as the store takes writes again.
  if (!saveFailing_) {
    // Only the first failure in a row is reported; the retries after it stay quiet until a store
    // succeeds.
    log::error("The profile could not be stored: {}", store().lastError());
    saveProblem_ = "Progress cannot be saved: " + store().lastReason();
    Warn(saveProblem_);
  }
  saveFailing_ = true;
  saveRetryIn_ = kSaveRetrySteps;
}

// Each level adds one kSquadUpgradeStep, so level 3 gives 1 plus three steps; the clamp bounds
// whatever level a save holds.
float PlayerProfile::SquadHealthFactor() const {
  return 1.0f + kSquadUpgradeStep * float(std::clamp(userData_.hpLevel, 0, 1000));
}

// Attack levels count from 1: level 1 gives exactly 1.0 and level 3 adds two steps. Clamping to
// 1..1001 allows the same 0 to 1000 steps as health.
float PlayerProfile::SquadDamageFactor() const {
  return 1.0f + kSquadUpgradeStep * float((std::clamp(userData_.atkLevel, 1, 1001) - 1));
}

// Takes 64 bits so that a sum like the one in ObtainUnit cannot overflow before the clamp. The
// hook gets the clamped amount while userData_.coin still holds the old one.
void PlayerProfile::SetCoin(int64_t value) {
  const int coins = static_cast<int>(std::clamp<int64_t>(value, 0, SaveRepair::kMaxCoin));
  if (hooks.showCoin) hooks.showCoin(coins);
  userData_.coin = coins;
  OnSaveDataModified();
}

// --- unit ownership and squad -------------------------------------------------------------

bool PlayerProfile::IsUnitObtained(UnitType unit) const { return contains(userData_.obtainUnits, unit); }

// removedUnit is UnitType::Count when nobody had to leave, also when the unit is already in the
// squad. In a full squad the longest equipped unit goes: with a maximum of 3, adding D to A, B, C
// leaves B, C, D and reports A.
void PlayerProfile::Equipped(UnitType unit, UnitType& removedUnit) {
  removedUnit = UnitType::Count;
  auto& equipped = userData_.equippedUnits;
  if (contains(equipped, unit)) return;
  if (!equipped.empty() && static_cast<int>(equipped.size()) >= MaxUnitEquipped()) {
    removedUnit = equipped.front();
    equipped.erase(equipped.begin());
  }
  log::info("Equipped {}", enumName(unit));
  equipped.push_back(unit);
  OnSaveDataModified();
}

void PlayerProfile::UnEquipped(UnitType unit) {
  auto& equipped = userData_.equippedUnits;
  auto it = std::find(equipped.begin(), equipped.end(), unit);
  if (it == equipped.end()) return;
  // The squad never shrinks to nothing through this call: the last unit is refused with a notice
  // and no change is marked.
  if (equipped.size() < 2) {
    Notice("You must have at least one unit equipped.");
    return;
  }
  equipped.erase(it);
  log::info("UnEquipped {}", enumName(unit));
  OnSaveDataModified();
}

void PlayerProfile::ObtainUnit(UnitType unit) {
  // An owned kind pays coins instead of being added again, which keeps obtainUnits free of
  // duplicates.
  if (IsUnitObtained(unit)) {
    SetCoin(int64_t{Coin()} + kCoinsForOwnedUnit);
  } else {
    userData_.obtainUnits.push_back(unit);
    if (hooks.playSound) hooks.playSound(UISound::RewardPanelOn);
    // The new unit joins only while there is room, so Equipped evicts nobody here and the removed
    // unit can be ignored.
    if (static_cast<int>(userData_.equippedUnits.size()) < MaxUnitEquipped()) {
      UnitType removed;
      Equipped(unit, removed);
    }
  }
  OnSaveDataModified();
}

bool PlayerProfile::WatchAdsForUnit(UnitType unit) {
  // Counted before the record is looked up, so the advertisement is kept even when the record is
  // missing. With ads = 3, counting from zero, the third call obtains the unit.
  const int watched = ++userData_.adsToGetUnit[unit];
  const PlayerUnitConfig* config = playerUnitConfig();
  auto record = config ? config->GetUnitDataDetail(unit) : nullptr;
  if (!record) log::error("Config_PlayerUnit has no record for {}", enumName(unit));
  if (record && watched >= record->ads) {
    ObtainUnit(unit);
    return true;
  }
  OnSaveDataModified();
  return false;
}

// --- levels and upgrades --------------------------------------------------------------------

int PlayerProfile::GetPlayerUnitLevel(UnitType unit) {
  // Inserts level 1 for a kind without an entry and leaves an existing level alone, which is why
  // this getter is not const. The insertion needs no store, as a missing entry means level 1
  // anyway.
  return userData_.unitLevelData.try_emplace(unit, 1).first->second;
}

int PlayerProfile::GetPlayerUnitMaxLevel(UnitType unit) const {
  const PlayerUnitConfig* config = playerUnitConfig();
  auto record = config ? config->GetUnitDataDetail(unit) : nullptr;
  if (!record) {
    log::error("Config_PlayerUnit has no record for {}", enumName(unit));
    return 1;
  }
  // The health table's length sets the maximum: five entries mean level 5. An empty table gives 1,
  // like a missing record, so a level 1 unit then counts as fully upgraded.
  return std::max<int>(1, static_cast<int>(record->upgradeDataDetails.hpPerLevels.size()));
}

bool PlayerProfile::IsMaxLevel(UnitType unit) {
  // At or (from an edited save) above the top of the tables: nothing more to buy.
  return GetPlayerUnitLevel(unit) >= GetPlayerUnitMaxLevel(unit);
}

bool PlayerProfile::UpgradeUnitLevel(UnitType unit) {
  if (IsMaxLevel(unit)) return false;
  // IsMaxLevel has already created the entry, so a kind without one goes from 1 to 2 and not from
  // the map's default 0 to 1.
  ++userData_.unitLevelData[unit];
  OnSaveDataModified();
  return true;
}

int PlayerProfile::GetAdsNumsToUpgradeUnit(int level) const {
  static const std::vector<int> kDefault = PlayerPersistentData{}.adsNumsToUpgradeUnit;
  // An empty table in the save falls back to the defaults, so TableEntry is given one with
  // entries.
  const auto& table = userData_.adsNumsToUpgradeUnit.empty() ? kDefault : userData_.adsNumsToUpgradeUnit;
  return TableEntry(table, level);
}

bool PlayerProfile::WatchAdsForUpgradingUnit(UnitType unit) {
  // A reference into the map, so the subtraction below changes the saved count. It stays valid
  // because GetPlayerUnitLevel inserts into a different map.
  int& watched = ++userData_.adsToUpgradeUnit[unit];
  const int needed = GetAdsNumsToUpgradeUnit(GetPlayerUnitLevel(unit));
  if (watched < needed) {
    OnSaveDataModified();
    return false;
  }
  // Only the needed number is taken and any surplus counts towards the next level: 3 watched with
  // 2 needed leaves 1. The level itself is not raised here.
  watched -= needed;
  OnSaveDataModified();
  return true;
}

// --- boosters ---------------------------------------------------------------------------------

bool PlayerProfile::WatchAdsForBooster(BoosterType type) {
  GameDataManager* data = gameData();
  auto record = data ? data->GetBoosterData(type) : nullptr;
  // Checked before counting, unlike in WatchAdsForUnit: without a record no advertisement is
  // added.
  if (!record) {
    log::error("Config_Booster has no record for {}", enumName(type));
    return false;
  }
  const int watched = ++userData_.adsToGetBooster[type];
  if (watched >= record->ads) {
    ObtainBooster(type, record->amount);
    return true;
  }
  OnSaveDataModified();
  return false;
}

void PlayerProfile::ObtainBooster(BoosterType type, int count) {
  // A booster without an entry starts from 0 here.
  userData_.obtainBoosters[type] += count;
  OnSaveDataModified();
}

bool PlayerProfile::UseBooster(BoosterType type) {
  // Uses find so that asking for a booster the player never had creates no entry; a missing entry
  // counts as none in stock.
  auto it = userData_.obtainBoosters.find(type);
  if (it == userData_.obtainBoosters.end() || it->second <= 0) return false;
  --it->second;
  OnSaveDataModified();
  return true;
}

// --- progress, prompts and settings -------------------------------------------------------

MapLevelIndex PlayerProfile::ProgressId(int progress) {
  // A progress below 0 (the level before the first) names the first level.
  const int p = std::max(progress, 0);
  // Seven levels to a map and three maps, then round again: progress 9 gives map value 1 and level
  // value 2, and progress 21 is back at 0 and 0.
  return {static_cast<MapID>(p / 7 % 3), static_cast<LevelID>(p % 7)};
}

bool PlayerProfile::CanShowRateUs() const {
  const int p = userData_.currentProgress;
  // True at progress 3, 6, 9 and so on until the player has rated; 0 is ruled out separately
  // because 0 % 3 is also 0.
  return !userData_.hasRate && p > 0 && p % 3 == 0;
}

bool PlayerProfile::IsDailyRewardReady() const {
  // Compares local calendar days, not elapsed hours: a claim just before midnight allows the next
  // just after it. A clock set back to an earlier day gives false.
  return userData_.lastDailyReward.LocalDayNumber() < now().LocalDayNumber() &&
         userData_.dailyRewardDay < kDailyRewardClaims;
}

void PlayerProfile::SetVibration(bool on) {
  userData_.isVibrationOn = on;
  OnSaveDataModified();
}

// Kept under its own key outside the save document, so ResetProfile does not clear it.
bool PlayerProfile::HasPlacedUnit() const { return placedUnit_ || store().getInt(kPlacedOnceKey) != 0; }

void PlayerProfile::SetPlacedUnit() {
  if (HasPlacedUnit()) return;
  // Known for this run even when the store refuses it: the hint goes, and the refusal is told once.
  placedUnit_ = true;
  // A store that refuses the save has been reported already: one refusal, one line.
  if (!store().setInt(kPlacedOnceKey, 1) && saveProblem_.empty()) log::warn("The first placement could not be stored");
}

void PlayerProfile::SetSound(bool on) {
  userData_.isSoundOn = on;
  OnSaveDataModified();
}

void PlayerProfile::SetBgm(bool on) {
  userData_.isBgmOn = on;
  OnSaveDataModified();
}

}  // namespace lh
