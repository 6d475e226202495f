/*
 * Fills the type registry by running one fixed list of calls from top to bottom, with the
 * content's layer names ahead of the types. Nothing is returned or kept here: the effect lies in
 * what the calls record, so content that names a type has to be read after this has run.
 */
#include "game/startup/GameTypes.h"

#include "engine/anim/AnimTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/CameraTypes.h"
#include "game/battle/SpawnUnitController.h"
#include "game/units/AudioManager.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/FxController.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/foundation/Constant.h"
#include "game/economy/EconomyTypes.h"
#include "game/interface/InterfaceTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/startup/GameLoaderStart.h"
#include "game/startup/Loading.h"

namespace lh {

void registerGameTypes() {
  Constant::registerLayerNames();
  PhysicsSystem::registerTypes();
  NavSystem::registerTypes();
  registerAnimTypes();  // models and animators, and the render components with them
  registerAudioTypes();
  // A class that no group function registers gets a line of its own, with the type as template
  // argument; a new one of that sort is added the same way.
  TypeInfo::registerType<PlayerProfile>();
  TypeInfo::registerType<GameDataManager>();
  registerBattleTypes();
  registerCameraTypes();
  registerCombatTypes();
  TypeInfo::registerType<SpawnUnitController>();
  TypeInfo::registerType<AudioManager>();
  TypeInfo::registerType<FxController>();
  TypeInfo::registerType<Loading>();
  TypeInfo::registerType<GameLoaderStart>();
  registerInterfaceTypes();  // the game scene holds the menus
  registerEconomyTypes();    // and the shop among them
  registerServiceTypes();
}

}  // namespace lh
