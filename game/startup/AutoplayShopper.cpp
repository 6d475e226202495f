/*
 * Spends the save's coins through taps on the shop's own cards and buttons. next picks one step
 * from the profile and the config; visit opens the shop, carries the step out, checks on the
 * profile that it took and asks next again, so each choice sees the coins and squad the last one
 * left. Shopping ends when next has nothing to offer, a step fails or kMostSteps is reached. Time
 * passes only through the caller's wait, which has to run the game's frames for menus to open.
 */
#include "game/startup/AutoplayShopper.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInput.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/economy/ShopUI.h"
#include "game/economy/ShopUnitItemUI.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/UIController.h"
#include "game/startup/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
// The price stands for a kind's strength throughout the choices below; a kind without a record is
// worth 0.
float worth(const PlayerUnitConfig& config, UnitType kind) {
  auto record = config.GetUnitDataDetail(kind);
  return record ? record->price : 0;
}

bool equipped(const PlayerProfile& profile, UnitType kind) {
  const auto& squad = profile.UserData().equippedUnits;
  return std::find(squad.begin(), squad.end(), kind) != squad.end();
}

// The equipped kind of the lowest worth; Count for an empty squad.
UnitType weakest(const PlayerProfile& profile, const PlayerUnitConfig& config) {
  UnitType low = UnitType::Count;
  for (UnitType kind : profile.UserData().equippedUnits)
    if (low == UnitType::Count || worth(config, kind) < worth(config, low)) low = kind;
  return low;
}
}  // namespace

AutoplayShopper::Step AutoplayShopper::next(PlayerProfile& profile, const PlayerUnitConfig& config) {
  const PlayerPersistentData& data = profile.UserData();
  const bool room = static_cast<int>(data.equippedUnits.size()) < config.maxUnitEquipped;
  const UnitType low = weakest(profile, config);
  // Room for a kind of this worth: a free place, or the weakest's.
  auto placeFor = [&](UnitType kind, UnitType* leaves) {
    *leaves = UnitType::Count;
    // With a full squad whose weakest kind is worth 300, a kind of 300 is refused and one of 301
    // takes its place. Demanding strictly more keeps two equal kinds from replacing each other
    // without end.
    if (room) return true;
    if (low == UnitType::Count || worth(config, kind) <= worth(config, low)) return false;
    *leaves = low;
    return true;
  };
  // Owned kinds left on the bench first: they cost nothing. The best of them.
  Step swap;
  for (UnitType kind : data.obtainUnits) {
    UnitType leaves;
    auto record = config.GetUnitDataDetail(kind);
    if (!record || record->hideInShop || equipped(profile, kind) || !placeFor(kind, &leaves)) continue;
    if (swap.what == Step::None || worth(config, kind) > worth(config, swap.kind)) swap = {Step::Equip, kind, leaves, 0};
  }
  if (swap.what != Step::None) return swap;
  // Then the cheapest step that makes the squad stronger.
  Step best;
  auto offer = [&](Step s) {
    // On equal prices the earlier offer stays, and since upgrades are offered before purchases, an
    // upgrade wins the tie.
    if (best.what == Step::None || s.price < best.price) best = s;
  };
  for (UnitType kind : data.equippedUnits) {
    const int level = profile.GetPlayerUnitLevel(kind);
    if (level >= profile.GetPlayerUnitMaxLevel(kind)) continue;
    // The price of an upgrade is on the record of the level it leads to, so a kind at level 2 is
    // offered at level 3's price.
    if (auto step = config.GetPlayerDataDetail(kind, level + 1)) offer({Step::Upgrade, kind, UnitType::Count, static_cast<int>(step->price)});
  }
  for (const auto& record : config.dataDetails) {
    UnitType leaves;
    if (!record || record->hideInShop || profile.IsUnitObtained(record->id) || !placeFor(record->id, &leaves)) continue;
    offer({Step::Buy, record->id, leaves, static_cast<int>(record->price)});
  }
  // best is the cheapest offer, so if the coins do not reach it they reach none: with 90 coins and
  // offers of 120 and 200 the visit is over.
  if (best.what == Step::None || best.price > profile.Coin()) return {};
  return best;
}

std::vector<AutoplayShopper::Step> AutoplayShopper::visit(World& world, const std::function<void(float)>& wait) {
  std::vector<Step> taken;
  PlayerProfile* profile = PlayerProfile::Instance();
  const PlayerUnitConfig* config = profile ? profile->playerUnitConfig() : nullptr;
  UIController* menus = UIController::Instance();
  if (!profile || !config || !menus) return taken;
  // Nothing to do: the shop stays shut, as a player with nothing to buy leaves it.
  if (next(*profile, *config).what == Step::None) return taken;
  // Looks at the menu once per frame, and once more after the time is up.
  auto waitFor = [&](MenuName menu) {
    for (float t = 0; t < kMenuSeconds && Autoplay::topMenu(world) != menu; t += Autoplay::kFrameSeconds)
      wait(Autoplay::kFrameSeconds);
    return Autoplay::topMenu(world) == menu;
  };
  // The main menu takes taps once it has slid in: tapped again until the shop comes.
  for (float t = 0; t < kMenuSeconds && Autoplay::topMenu(world) != MenuName::Shop; t += kTapPause) {
    Autoplay::tap(world, "ShopButton");
    wait(kTapPause);
  }
  if (Autoplay::topMenu(world) != MenuName::Shop) {
    log::warn("Autoplay: the shop did not open (the top menu is {})", enumName(Autoplay::topMenu(world)));
    return taken;
  }
  wait(1);  // the shop slides in
  ShopUI* shop = menus->GetMenu<ShopUI>(MenuName::Shop);
  // Waits whether or not the tap took, so the menu has time to react before the next look at it.
  auto tapObject = [&](GameObject* o) {
    const bool took = o && Autoplay::tapObject(world, *o);
    wait(kTapPause);
    return took;
  };
  // The list is turned with the wheel until the card shows whole (the rows outside take no taps).
  auto reveal = [&](GameObject& card) {
    ScrollRect* list = shop ? shop->listScroll.get() : nullptr;
    RectTransform* view = list ? list->gameObject().getComponent<RectTransform>() : nullptr;
    RectTransform* rt = card.getComponent<RectTransform>();
    if (!view || !rt) return;
    // The direction that brings the card nearer is found by trying. If a notch takes its centre
    // from 300 to 340 away, or moves it not at all, the next one turns the other way.
    float notch = 1;
    for (int i = 0; i < kMostSteps; ++i) {
      const UiRect v = view->screenRect(), c = rt->screenRect();
      if (c.y >= v.y && c.bottom() <= v.bottom()) return;
      const float off = std::abs(c.centre().y - v.centre().y);
      world.system<UiInput>().scroll(world, v.centre(), {0, notch});
      wait(kTapPause);
      if (std::abs(rt->screenRect().centre().y - v.centre().y) >= off) notch = -notch;  // no nearer: the other way
    }
  };
  // A tap on a card selects it, and on an owned one also takes it into the squad or out.
  auto tapCard = [&](UnitType kind) {
    ShopUnitItemUI* card = shop ? shop->GetShopUnitItem(kind) : nullptr;
    if (card) reveal(card->gameObject());
    return card && tapObject(&card->gameObject());
  };
  // Up to three taps, since the one that shows an owned card also switches its place in the squad:
  // an equipped kind that should stay is taken out by the first tap and put back by the second.
  // For a kind not owned, wantEquipped has no say. After the last tap only the shown card is
  // checked, so callers that depend on the squad test equipped() as well.
  auto select = [&](UnitType kind, bool wantEquipped) {
    ShopUnitItemUI* card = shop ? shop->GetShopUnitItem(kind) : nullptr;
    for (int i = 0; card && i < 3; ++i) {
      if (shop->CurUnitItemShowing() == card && (!profile->IsUnitObtained(kind) || equipped(*profile, kind) == wantEquipped))
        return true;
      if (!tapCard(kind)) return false;
    }
    return card && shop->CurUnitItemShowing() == card;
  };
  for (int n = 0; n < kMostSteps; ++n) {
    const Step step = next(*profile, *config);
    if (step.what == Step::None) break;
    // Coins and level from before the taps, to compare with afterwards.
    const int coins = profile->Coin();
    const int level = step.what == Step::Upgrade ? profile->GetPlayerUnitLevel(step.kind) : 0;
    bool done = true;
    // The weakest kind leaves first, as a full squad has no place for the new one.
    if (step.leaves != UnitType::Count) done = select(step.leaves, false) && !equipped(*profile, step.leaves);
    if (done) switch (step.what) {
        case Step::Equip: done = select(step.kind, true) && equipped(*profile, step.kind); break;
        case Step::Buy:
          // Each part runs only if the one before it held: show the card, pay, see the kind owned
          // and exactly the price gone, then bring it into the squad.
          done = select(step.kind, false) && shop->priceBtn && tapObject(&shop->priceBtn->gameObject()) &&
                 profile->IsUnitObtained(step.kind) && profile->Coin() == coins - step.price &&
                 select(step.kind, true) && equipped(*profile, step.kind);
          break;
        case Step::Upgrade:
          done = select(step.kind, true) && shop->upgradeBtn && tapObject(&shop->upgradeBtn->gameObject()) &&
                 profile->GetPlayerUnitLevel(step.kind) == level + 1 && profile->Coin() == coins - step.price;
          break;
        case Step::None: break;
      }
    // Going on would be of little use: with the profile unchanged, next would propose the same
    // step again.
    if (!done) {
      const ShopUnitItemUI* shown = shop ? shop->CurUnitItemShowing() : nullptr;
      log::warn("Autoplay: the shop's taps did not take for {} (the card shown is {}); shopping ends here",
                enumName(step.kind), shown ? enumName(shown->kind()) : "none");
      break;
    }
    taken.push_back(step);
  }
  // Reached after a failed step too, so the bot does not stay in the shop.
  if (!Autoplay::tap(world, "Close") || !waitFor(MenuName::MainMenu)) log::warn("Autoplay: the shop did not close");
  wait(1);  // the main menu slides in
  return taken;
}

// Kinds in squad order, each with its level; an empty squad gives an empty line.
std::string AutoplayShopper::squadLine(PlayerProfile& profile) {
  std::string line;
  for (UnitType kind : profile.UserData().equippedUnits)
    line += fmt::format("{}{} {}", line.empty() ? "" : ", ", enumName(kind), profile.GetPlayerUnitLevel(kind));
  return line;
}

}  // namespace lh
