// The battle's sounds in the game as shipped: a battle on a level whose waves hold every enemy
// kind, fought by the bot with a squad of the tank, the machine gun and the barrier, starts
// every weapon's sound on the world's audio: the guns of both sides, the arrows, the throws, the
// blasts of the enemy rockets and grenades, the flames and the punches.

#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/data/GameDataManager.h"
#include "game/data/SoundConfig.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/AudioManager.h"
#include "tests/game/startup/GameContentTest.h"
#include "tests/game/startup/RecordingAudio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace lh::test {
namespace {

class BattleSoundTest : public GameContentTest {};

// The battle sounds that started on an emitter's source and whose clips reached the device, in
// one battle of Map3 Level0 (the first level whose waves bring every enemy kind that makes a
// sound), stopped once all of `wanted` are heard.
std::set<GameplaySound> heardIn(AutoplayOptions options, const std::set<GameplaySound>& wanted, std::string* line) {
  options.progress = 14;
  options.maxGameSeconds = 400;
  Autoplay play(options);
  std::string error;
  EXPECT_TRUE(play.boot(&error)) << error;
  RecordingAudioBackend* sound = installRecordingAudio(play.world());
  AudioManager* audio = AudioManager::Instance();
  const SoundConfig* config = GameDataManager::Instance() ? GameDataManager::Instance()->soundConfig() : nullptr;
  EXPECT_TRUE(audio && config);
  if (!audio || !config) return {};
  auto heard = [&] {
    std::set<GameplaySound> out;
    for (GameplaySound type : wanted)
      if (audio->lastTimePlayed(type) > 0 && sound->plays(config->GetGameplaySound(type)) > 0) out.insert(type);
    return out;
  };
  play.afterFrame = [&](World&) {
    if (heard() == wanted) play.stopRequested = true;
  };
  const AutoplayResult r = play.playLevel();
  EXPECT_EQ(r.map, "Map3");
  *line = Autoplay::line(r);
  return heard();
}

TEST_F(BattleSoundTest, EveryWeaponOfABattleIsHeard) {
  const std::set<GameplaySound> wanted = {
      GameplaySound::TankShoot,   GameplaySound::MachineGun,  GameplaySound::AkShoot, GameplaySound::ShootingArrow,
      GameplaySound::ThrowAttack, GameplaySound::GrenadeBoom, GameplaySound::Fire,    GameplaySound::PunchCombo};
  // The bot with the emplacements: they fire, and the enemies' guns, arrows and throws answer.
  AutoplayOptions squad;
  squad.seed = 11;
  squad.squad = {"P_Tank", "P_MachineGun", "P_Barrie"};
  // Level 3: the squad holds out to the last waves, whose archers come late, without felling
  // them before they loose an arrow (at the top level the guns do).
  squad.unitLevel = 3;
  std::string fought, alone;
  std::set<GameplaySound> heard = heardIn(squad, wanted, &fought);
  // Barriers alone, which kill nothing: the short-reach kinds (the flames, the fists) come up
  // to them.
  AutoplayOptions walls;
  walls.seed = 11;
  walls.squad = {"P_Barrie"};
  walls.unitLevel = 5;
  for (GameplaySound type : heardIn(walls, wanted, &alone)) heard.insert(type);
  for (GameplaySound type : wanted)
    EXPECT_TRUE(heard.count(type)) << enumName(type) << " never played in\n  " << fought << "\n  " << alone;
}

}  // namespace
}  // namespace lh::test
