#pragma once
// The sounds the game can play, as the sound configuration names them.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

// Interface sounds; each has its own audio source on the audio manager.
enum class UISound : int32_t {
  BtnClick = 0,
  WinPanelOn = 1,
  LosePanelOn = 2,
  Spin = 3,
  RewardPanelOn = 4,
  UpgradeUnitClick = 5,
  LevelStart = 6,
  DailyRewardOn = 7,
  Coin = 8,
  Count = 9,  // number of interface sounds; stands for no sound
};
LH_ENUM_NAMES(UISound, BtnClick, WinPanelOn, LosePanelOn, Spin, RewardPanelOn, UpgradeUnitClick, LevelStart,
              DailyRewardOn, Coin, Count)

// Battle sounds, played on the source of the object that makes them.
enum class GameplaySound : int32_t {
  AkShoot = 0,
  PunchCombo = 1,
  Swat = 2,
  SaitamaContinuousPunch = 3,
  GokuBeam = 4,
  Fire = 5,
  GrenadeBoom = 6,
  TankShoot = 7,
  MachineGun = 8,
  ThrowAttack = 9,
  FuelBomb = 10,
  Electric = 11,
  NukeFall = 12,
  BarrieTakeDamage = 13,
  SpawnUnit = 14,
  None = 15,  // no sound
  ShootingArrow = 16,
  Lazer = 17,
  LazerShooting = 18,
  TakeHit = 19,
};
LH_ENUM_NAMES(GameplaySound, AkShoot, PunchCombo, Swat, SaitamaContinuousPunch, GokuBeam, Fire, GrenadeBoom,
              TankShoot, MachineGun, ThrowAttack, FuelBomb, Electric, NukeFall, BarrieTakeDamage, SpawnUnit,
              None, ShootingArrow, Lazer, LazerShooting, TakeHit)

}  // namespace lh
