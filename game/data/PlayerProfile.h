#pragma once
// PlayerProfile: the player's saved state for the whole run and every rule that changes it.
// It loads the save document at start-up (or makes a new profile), and stores the whole
// document again on the first physics step after anything changed. All of the game reads
// UserData() directly and changes it through the operations below, each of which marks the
// record changed.
//
// The service is a persistent component; its rules need no scene: tests build one, point it
// at a store and a game-data service, and call FixedStep() for the physics step.

#include "game/data/PlayerPersistentData.h"
#include "game/data/SoundTypes.h"
#include "game/foundation/MapLevelIndex.h"
#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lh {

class GameDataManager;
class PreferenceStore;
struct PlayerUnitConfig;

class PlayerProfile : public TravellerSingleton<PlayerProfile> {
  LH_COMPONENT(PlayerProfile, Component)
 public:
  static void describe(FieldTable<PlayerProfile>&) {}

  static constexpr const char* saveKey = "tarsk_mirelle_2024";
  // Where a stored document that could not be read is kept (never overwritten: a second one
  // goes to saveKey.unreadable.2 and so on).
  static constexpr const char* unreadableKey = "tarsk_mirelle_2024.unreadable";

  // What the profile's rules set off outside the save, wired by start-up to the services
  // that do it. Each may be left empty.
  struct Hooks {
    std::function<void(int newCoin)> showCoin;               // the coin display animates to the new amount
    std::function<void(const std::string& text)> notice;     // a short message to the player
    // A message the player must not miss; false when it could not be shown now (no notice
    // display yet, or one is showing), and it is offered again on the next physics step.
    // Left empty, `notice` shows it.
    std::function<bool(const std::string& text)> warn;
    std::function<void(UISound sound)> playSound;            // an interface sound
    std::function<void(const std::string& scene)> loadScene;  // reload the game scene (default: the world's)
  };
  Hooks hooks;

  PlayerProfile();
  ~PlayerProfile() override;

  // Wiring; by default the shared preference store and GameDataManager::Instance().
  void setStore(PreferenceStore* store) { store_ = store; }
  void setGameData(GameDataManager* data) { gameData_ = data; }
  // The local clock the daily reward and new profiles read (tests set their own).
  void setClock(std::function<DateTime()> now) { now_ = std::move(now); }

  // Life cycle and storage.
  void Initialize();
  bool IsInitialized() const { return isInitialized_; }
  PlayerPersistentData& UserData() { return userData_; }
  const PlayerPersistentData& UserData() const { return userData_; }
  // A new profile in place of the stored one, then the game scene again.
  void ResetProfile();
  void OnSaveDataModified() { hasDataChange_ = true; }
  bool HasDataChange() const { return hasDataChange_; }
  // The physics step: stores the record if it changed since it was last stored. A store that
  // fails is tried again about once a second; the player is told once that progress cannot
  // be saved, and once more when it can again.
  void FixedStep();
  // Stores a pending change now, whatever the retry wait; true when nothing is left unstored.
  bool StoreNow();
  // Why progress is not being stored; empty while every change is stored.
  const std::string& SaveProblem() const { return saveProblem_; }
  void fixedUpdate() override { FixedStep(); }

  // The equip limit and the kinds' tables, from the game data service (nullptr before it loaded).
  const PlayerUnitConfig* playerUnitConfig() const;

  // The squad-wide upgrades of the main menu's HEALTH and ATTACK cards, as factors on every
  // placed unit's health and damage: 5 % a level (health from level 0, attack from level 1).
  static constexpr float kSquadUpgradeStep = 0.05f;
  float SquadHealthFactor() const;
  float SquadDamageFactor() const;

  int Coin() const { return userData_.coin; }
  // Shows the new amount on the coin display, stores it and marks the record changed; an
  // amount below 0 or above SaveRepair::kMaxCoin is taken as that bound.
  void SetCoin(int64_t value);

  // Unit ownership and squad.
  bool IsUnitObtained(UnitType unit) const;
  // Equips `unit`; when the squad is full the oldest equipped kind leaves it and is reported
  // in `removedUnit` (Count when none left). Ownership is the caller's business.
  void Equipped(UnitType unit, UnitType& removedUnit);
  // Refused, with a notice, for the last equipped kind.
  void UnEquipped(UnitType unit);
  // Owned already: 5000 coins instead. Otherwise owned, and equipped if the squad has room.
  void ObtainUnit(UnitType unit);
  // One more advertisement towards the kind; true when it obtained the kind.
  bool WatchAdsForUnit(UnitType unit);

  // Levels and upgrades.
  int GetPlayerUnitLevel(UnitType unit);  // creates a missing entry at level 1 (not a change)
  int GetPlayerUnitMaxLevel(UnitType unit) const;
  bool IsMaxLevel(UnitType unit);
  bool UpgradeUnitLevel(UnitType unit);
  int GetAdsNumsToUpgradeUnit(int level) const;
  // One more advertisement towards the kind's next level; true when enough were watched (the
  // need is taken off the counter; the caller upgrades).
  bool WatchAdsForUpgradingUnit(UnitType unit);

  // Boosters.
  bool WatchAdsForBooster(BoosterType type);
  void ObtainBooster(BoosterType type, int count);
  bool UseBooster(BoosterType type);

  // Progress, prompts and settings.
  static MapLevelIndex ProgressId(int progress);
  MapLevelIndex GetCurrentProgressId() const { return ProgressId(userData_.currentProgress); }
  MapLevelIndex GetMaxProgressId() const { return ProgressId(userData_.maxProgress); }
  MapLevelIndex GetPrevProgressId() const { return ProgressId(userData_.currentProgress - 1); }
  bool CanShowRateUs() const;
  bool IsDailyRewardReady() const;
  void SetVibration(bool on);
  void SetSound(bool on);
  void SetBgm(bool on);
  // Whether this player has placed a unit by hand at least once (then the first battle's
  // how-to-place hint is over for good). Kept beside the save document, not in it, so the
  // saved format stays as it is.
  static constexpr const char* kPlacedOnceKey = "placed_a_unit";
  bool HasPlacedUnit() const;
  void SetPlacedUnit();

  // The record a first start begins with (before the P_Goku/P_Saitama rule).
  static PlayerPersistentData NewProfile(const DateTime& now);

 private:
  PreferenceStore& store() const;
  GameDataManager* gameData() const;
  DateTime now() const;
  // Loads the stored document, or a new profile when there is none. False when the stored
  // text cannot be read; `error` says why.
  bool LoadSave(std::string* error);
  void AddStartingHeroes();
  bool Save();
  // Copies the stored save aside; when the copy fails, nothing is stored in this run.
  void KeepUnreadable(const std::string& why);
  void Warn(const std::string& text);
  int MaxUnitEquipped() const;
  void Notice(const std::string& text);

  PlayerPersistentData userData_;
  bool isInitialized_ = false;
  bool hasDataChange_ = false;
  bool placedUnit_ = false;  // the first placement, as this run knows it (see SetPlacedUnit)
  PreferenceStore* store_ = nullptr;
  GameDataManager* gameData_ = nullptr;
  std::function<DateTime()> now_;
  int saveRetryIn_ = 0;       // physics steps to wait before trying a failed store again
  bool saveFailing_ = false;  // the last store failed (logged once until one succeeds)
  // The stored save could not be read nor copied aside: it is never written over in this run.
  bool storeLocked_ = false;
  std::string saveProblem_;    // what the player was (or is to be) told; empty when all is stored
  std::string pendingWarning_;  // a warning not yet shown
};

}  // namespace lh
