#pragma once
// BoosterManager: the battle's boosters. It prepares the booster kits when a level is
// prepared and spends a booster when the player presses its button. A scene service.

#include "engine/core/TypeInfo.h"
#include "game/data/ConfigEnums.h"
#include "game/foundation/Singleton.h"

namespace lh {

class BoosterManager : public Singleton<BoosterManager> {
  LH_COMPONENT(BoosterManager, Component)
 public:
  static constexpr const char* kNoBoosterNotice = "Not enough boosters? Click the ads icon to get them for free.";

  static void describe(FieldTable<BoosterManager>&) {}

  // Prepares the unit booster's kit, then every other booster's kit in order.
  void InitBooster();
  // Spends one booster of `type` and sets its kit off; with none left, tells the player how
  // to get more. True when one was spent.
  bool CallBooster(BoosterType type);
};

}  // namespace lh
