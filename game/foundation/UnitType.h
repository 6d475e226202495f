#pragma once
// UnitType: every kind of fighting object: the player's kinds (P_), the enemy kinds (E_) and
// the turret. The value names are saved as keys of the player's unit records, shown on the
// unit buttons and sent with analytics events, so they are spelled exactly as they were
// first released; the numbers are fixed too. 23 belongs to no kind, so tables of kinds are
// keyed by value, never by position. Count stands for "no kind" (nothing selected).

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class UnitType : int32_t {
  P_Barrie = 0,
  P_Tank = 1,
  P_ElectricBarrie = 2,
  P_PunchCombo = 3,
  P_Swat = 4,
  P_TvMan = 5,
  P_FuelBomb = 6,
  P_AkShoot = 7,
  P_SuperSpeakerMan = 8,
  P_MachineGun = 9,
  E_Punching = 10,
  E_AkShoot = 11,
  E_HoldBomb = 12,
  E_ThrowGrenade = 13,
  Turret = 14,
  E_BazookaToilet = 15,
  E_FireMan = 16,
  P_FireMan = 17,
  P_BombBarrie = 18,
  P_Goku = 19,
  E_SixGunToilet = 20,
  E_Alien = 21,
  P_Saitama = 22,
  // 23 was never given to a kind.
  P_SpeakerMan = 24,
  P_ClownPomni = 25,
  P_StormTrooper = 26,
  P_DeathVader = 27,
  E_Witch = 28,
  E_Bazooka = 29,
  P_CameraMan = 30,
  Count = 31,  // one past the last kind; "no kind"
};

// Every kind and Count, in the order of their numbers.
LH_ENUM_NAMES(UnitType, P_Barrie, P_Tank, P_ElectricBarrie, P_PunchCombo, P_Swat, P_TvMan,
              P_FuelBomb, P_AkShoot, P_SuperSpeakerMan, P_MachineGun, E_Punching, E_AkShoot,
              E_HoldBomb, E_ThrowGrenade, Turret, E_BazookaToilet, E_FireMan, P_FireMan,
              P_BombBarrie, P_Goku, E_SixGunToilet, E_Alien, P_Saitama, P_SpeakerMan,
              P_ClownPomni, P_StormTrooper, P_DeathVader, E_Witch, E_Bazooka, P_CameraMan, Count)

}  // namespace lh
