#pragma once
// AutoplayShopper: the bot's hands in the shop between two battles, spending the coins the
// save holds as a saving player would. From the main menu it opens the shop and, through the
// shop's own cards and buttons: first takes into the squad every owned kind that outclasses an
// equipped one (the heroes every player owns from the start, a kind the wheel gave), then
// buys, while the coins last, the cheapest step on offer: a level of an equipped kind, or a
// kind not owned that outclasses the squad's weakest, which then takes that one's place. A kind
// outclasses another when its shop price is higher. When the cheapest step is dearer than the
// coins it stops and saves for it; then it closes the shop.

#include "game/foundation/UnitType.h"

#include <functional>
#include <string>
#include <vector>

namespace lh {

class PlayerProfile;
class PlayerUnitConfig;
class World;

class AutoplayShopper {
 public:
  static constexpr float kTapPause = 0.2f;     // game seconds between two taps, for the screen to follow
  static constexpr float kMenuSeconds = 3;     // game seconds the shop and the main menu may take to come
  static constexpr int kMostSteps = 64;        // purchases and swaps in one visit, a guard against a tap that loops

  // One step of the plan: what the player does next in the shop.
  struct Step {
    enum Kind { Equip, Buy, Upgrade, None } what = None;
    UnitType kind = UnitType::Count;    // the kind bought, upgraded or taken into the squad
    UnitType leaves = UnitType::Count;  // the equipped kind that makes room for it; Count when there is room
    int price = 0;                      // coins the step costs (0 for a swap)
  };

  // The next step for this profile and these records (None when the coins are saved). Pure:
  // it reads the save and taps nothing.
  static Step next(PlayerProfile& profile, const PlayerUnitConfig& config);

  // From the main menu: opens the shop, takes the steps, closes it. `wait(seconds)` runs the
  // game's frames. Returns the steps taken; a step whose taps did not take ends the visit
  // (named in the log).
  static std::vector<Step> visit(World& world, const std::function<void(float)>& wait);

  // "P_Goku 1, P_Saitama 1, P_AkShoot 3": the squad with its levels, in equip order.
  static std::string squadLine(PlayerProfile& profile);
};

}  // namespace lh
