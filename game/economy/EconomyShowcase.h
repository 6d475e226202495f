#pragma once
// EconomyShowcase: the economy's screens joined to a running game world and opened, for the
// screenshot table and for trying them out: the shop (on any tab), the unit information popup
// over it and the daily reward popup.

#include "game/economy/ShopTab.h"

#include <string>

namespace lh {

class World;

class EconomyShowcase {
 public:
  // Adds the shop, the unit information and daily reward popups under the world's interface
  // canvas (registered with its menu controller and hidden, as at start-up) and the preview
  // stage, each only when the world lacks it. False, logged, when the world has no menu
  // controller or a layout cannot be loaded.
  static bool attach(World& world);
  // attach(), then the screen named `what` opened and its animations played out:
  // "shop" (unit tab), "shop-booster", "shop-coin", "info" (over the shop) or "daily".
  static bool open(World& world, const std::string& what);
};

}  // namespace lh
