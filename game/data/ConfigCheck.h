#pragma once
// ConfigCheck: what the game's rules require of the authored configuration, checked once at
// load so that a gap in the content stops start-up with a message naming the file and the
// field, rather than failing later in the middle of a battle. Assets that are missing were
// reported by the loader already and are skipped here.

#include "engine/storage/ResourceStore.h"
#include "game/data/BoosterConfig.h"
#include "game/data/DailyRewardConfig.h"
#include "game/data/EnemyUnitConfig.h"
#include "game/data/MapConfig.h"
#include "game/data/OnlineRewardConfig.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/data/ShopConfig.h"
#include "game/data/SoundConfig.h"

#include <functional>
#include <string>
#include <vector>

namespace lh {

class ConfigCheck {
 public:
  struct Assets {
    const PlayerUnitConfig* player = nullptr;
    const EnemyUnitConfig* enemy = nullptr;
    const ShopConfig* shop = nullptr;
    const MapConfig* map = nullptr;
    const DailyRewardConfig* daily = nullptr;
    const BoosterConfig* booster = nullptr;
    const OnlineRewardConfig* online = nullptr;
    const SoundConfig* sound = nullptr;
  };
  // The faults, in a stable order; `fileOf` turns an asset name into the file to name.
  static std::vector<ContentError> Run(const Assets& assets,
                                       const std::function<std::string(const std::string&)>& fileOf);

  // Kinds every new profile owns: they must have records.
  static constexpr UnitType kStartingKinds[] = {UnitType::P_Barrie, UnitType::P_PunchCombo, UnitType::P_AkShoot,
                                                UnitType::P_Goku, UnitType::P_Saitama};
  // The win wheel's prize when every offered kind is owned.
  static constexpr UnitType kWheelFallbackKind = UnitType::P_ClownPomni;
  // Battle sounds the code itself plays (the templates' own choices come with them).
  static constexpr GameplaySound kCodeSounds[] = {
      GameplaySound::SpawnUnit, GameplaySound::AkShoot, GameplaySound::FuelBomb, GameplaySound::Fire,
      GameplaySound::Electric, GameplaySound::SaitamaContinuousPunch, GameplaySound::BarrieTakeDamage};
  static constexpr int kWheelSlots = 6;
  static constexpr int kDailyClaims = 5;
};

}  // namespace lh
