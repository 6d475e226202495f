// A guard over the whole interface: from the main menu, on every screen and popup it reaches,
// the test taps each control a player could tap (shown, enabled and on top at its middle) in
// turn, and presses Escape, with the bot playing whenever a battle runs. After every tap it
// checks what a player is promised:
//  * coins only go down by a price the tapped control shows;
//  * a control that shows a price gives nothing without taking it;
//  * a reward panel never closes without its reward;
//  * progress never goes back and moves by one level at most;
//  * the game never rests where nothing can be tapped and Escape does nothing,
//  * and from every screen reached the main menu is reached again.
// The world's clock is stepped by hand and the number of actions is capped, so it runs in
// bounded time.

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/PopUpRewards.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lh::test {
namespace {

constexpr int kMaxActions = 420;       // taps and key presses in one exploration
constexpr float kSettleSeconds = 1.2f; // game seconds after each action

struct Holdings {
  int coins = 0, progress = 0, owned = 0;  // owned: kinds, boosters, unit and account levels
  static Holdings now() {
    const PlayerPersistentData& d = PlayerProfile::Instance()->UserData();
    Holdings h;
    h.coins = d.coin;
    h.progress = d.currentProgress;
    h.owned = static_cast<int>(d.obtainUnits.size()) + d.atkLevel + d.hpLevel;
    for (const auto& [kind, n] : d.obtainBoosters) h.owned += n;
    for (const auto& [kind, level] : d.unitLevelData) h.owned += level;
    return h;
  }
};

class ExploringGuardTest : public FlowFixture {
 protected:
  World& world() { return game->world(); }

  struct Control {
    std::string name;  // its object's name under its parent's, e.g. "Header/Close"
    GameObject* object;
    std::string words;  // every text it shows
  };

  static std::string pathOf(GameObject& o) {
    Transform* p = o.transform().parent();
    return (p ? p->gameObject().name() + "/" : std::string()) + o.name();
  }
  static bool inside(GameObject& o, GameObject& root) {
    for (Transform* t = &o.transform(); t; t = t->parent())
      if (t == &root.transform()) return true;
    return false;
  }
  // What a player could tap now, in a fixed order.
  std::vector<Control> controls() {
    std::vector<Control> out;
    const UiSystem& ui = world().system<UiSystem>();
    std::set<GameObject*> seen;
    for (Component* part : world().findObjectsOfType<Component>()) {
      auto* handler = dynamic_cast<PointerHandler*>(part);
      if (!handler || !handler->handlesPress()) continue;
      auto* s = dynamic_cast<Selectable*>(part);
      GameObject& o = part->gameObject();
      RectTransform* rt = o.getComponent<RectTransform>();
      if (!rt || !o.activeInHierarchy() || !part->enabled() || (s && !s->isInteractable()) || !seen.insert(&o).second) continue;
      const glm::vec2 at = rt->screenRect().centre();
      Graphic* hit = ui.raycast(at);
      if (!hit || !inside(hit->gameObject(), o)) continue;
      Control c{pathOf(o), &o, ""};
      std::vector<Text*> texts;
      o.getComponentsInChildren(texts);
      for (Text* t : texts) c.words += t->text + " ";
      out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Control& a, const Control& b) { return a.name < b.name; });
    // Copies of one template share a name: they are told apart by their place in the row.
    std::map<std::string, int> copies;
    for (Control& c : out)
      if (int n = ++copies[c.name]; n > 1) c.name += "#" + std::to_string(n);
    return out;
  }
  std::string screenKey(const std::vector<Control>& cs) {
    std::string key = std::string(enumName(top())) + ":";
    for (const Control& c : cs) key += c.name + ",";
    return key;
  }

  void pressEscape() {
    Input& input = Input::of(world());
    input.keyDown(Key::Escape);
    world().frame(Autoplay::kFrameSeconds);
    input.beginFrame();
    input.keyUp(Key::Escape);
    world().frame(Autoplay::kFrameSeconds);
  }
  // Game time passes, the bot placing units while a battle runs.
  void settle(float seconds) {
    for (float t = 0; t < seconds; t += Autoplay::kFrameSeconds) {
      const bool battle = top() == MenuName::Gameplay;
      if (battle && !inBattle_) game->bot().beginBattle(world());
      inBattle_ = battle;
      if (battle) game->bot().beforeFrame(world());
      world().frame(Autoplay::kFrameSeconds);
    }
  }
  bool inBattle_ = false;
  // The prize on the reward panel when it is on top; 0 otherwise.
  int panelPrize() {
    auto* panel = top() == MenuName::Rewards ? UIController::Instance()->GetMenu<PopUpRewards>(MenuName::Rewards) : nullptr;
    return panel && panel->onNext ? panel->rewardData.amount : 0;
  }

  static bool shows(const std::string& words, int number) {
    const std::string n = std::to_string(number);
    for (size_t at = words.find(n); at != std::string::npos; at = words.find(n, at + 1)) {
      const bool digitBefore = at > 0 && std::isdigit(static_cast<unsigned char>(words[at - 1]));
      const bool digitAfter = at + n.size() < words.size() && std::isdigit(static_cast<unsigned char>(words[at + n.size()]));
      if (!digitBefore && !digitAfter) return true;
    }
    return false;
  }

  // The promises, for one action from `before` to now.
  void check(const std::string& action, const std::string& words, int prizeBefore, const Holdings& before) {
    const Holdings after = Holdings::now();
    const bool reset = words.find("RESET") != std::string::npos;
    if (reset) return;  // the profile reset promises to take everything
    if (after.coins < before.coins && !shows(words, before.coins - after.coins))
      failures.push_back(action + ": " + std::to_string(before.coins - after.coins) + " coins taken, the control shows \"" + words + "\"");
    if (words.find('$') != std::string::npos && after.owned > before.owned && after.coins >= before.coins)
      failures.push_back(action + ": got something for free from a control showing a price: \"" + words + "\"");
    if (prizeBefore > 0 && panelPrize() == 0 && after.owned <= before.owned && after.coins <= before.coins)
      failures.push_back(action + ": the reward panel closed without its reward");
    if (after.progress < before.progress || after.progress > before.progress + 1)
      failures.push_back(action + ": progress moved from " + std::to_string(before.progress) + " to " + std::to_string(after.progress));
  }

  void explore() {
    std::map<std::string, std::set<std::string>> tried;  // per screen, the controls tapped there
    std::map<std::string, size_t> again;                // per screen, visits with nothing new to tap
    for (int action = 0; action < kMaxActions; ++action) {
      const std::vector<Control> cs = controls();
      const std::string key = screenKey(cs);
      screensSeen.insert(key);
      const Holdings before = Holdings::now();
      const MenuName topBefore = top();
      const int prizeBefore = panelPrize();

      const Control* next = nullptr;
      for (const Control& c : cs)
        if (!tried[key].count(c.name)) {
          next = &c;
          break;
        }
      if (next) {
        tried[key].insert(next->name);
        const std::string what = key + " tap " + next->name;
        ++taps;
        ASSERT_TRUE(tapAt(next->object)) << what;
        settle(kSettleSeconds);
        check(what, next->words, prizeBefore, before);
        continue;
      }
      if (topBefore == MenuName::Gameplay) {
        settle(4);  // every control tried: the battle plays on to its end
        check(key + " battle plays on", "", prizeBefore, before);
        continue;
      }
      // Every control of this screen tried: Escape, as a desktop player leaves a screen.
      pressEscape();
      settle(kSettleSeconds);
      check(key + " Escape", "", prizeBefore, before);
      if (screenKey(controls()) != key) continue;
      if (cs.empty()) {
        settle(10);  // a screen on its way somewhere may take a moment
        if (controls().empty()) {
          failures.push_back("stuck on " + key + ": nothing to tap and Escape does nothing");
          return;
        }
        continue;
      }
      // Nothing new here and Escape stays: tap the controls again, each visit starting from the
      // next one, until one leads on.
      bool moved = false;
      const size_t from = again[key]++;
      for (size_t k = 0; k < cs.size(); ++k) {
        const Control& c = cs[(from + k) % cs.size()];
        const Holdings b = Holdings::now();
        const int p0 = panelPrize();
        if (!tapAt(c.object)) continue;
        ++taps;
        settle(kSettleSeconds);
        check(key + " tap again " + c.name, c.words, p0, b);
        if (screenKey(controls()) != key) {
          moved = true;
          break;
        }
      }
      if (!moved) {
        failures.push_back("stuck on " + key + ": no control and no Escape leads anywhere");
        return;
      }
    }
    // Back home from wherever the exploration stopped.
    for (int i = 0; i < 40 && top() != MenuName::MainMenu; ++i) {
      if (top() == MenuName::Gameplay) {
        settle(4);
        continue;
      }
      pressEscape();
      settle(kSettleSeconds);
      if (top() == MenuName::MainMenu) break;
      const std::vector<Control> cs = controls();
      if (!cs.empty()) {
        ASSERT_TRUE(tapAt(cs[i % cs.size()].object));
        settle(kSettleSeconds);
      }
    }
    if (top() != MenuName::MainMenu) failures.push_back("the main menu could not be reached again from " + screenKey(controls()));
  }

  std::vector<std::string> failures;
  std::set<std::string> screensSeen;
  int taps = 0;
};

TEST_F(ExploringGuardTest, EveryControlOnEveryScreenKeepsItsPromise) {
  // On a phone, and in a landscape window, where the screens take other arrangements.
  for (glm::vec2 screen : {glm::vec2(576, 1024), glm::vec2(1280, 720)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    game.reset();
    failures.clear();
    screensSeen.clear();
    taps = 0;
    inBattle_ = false;
    bootAt(0, 5, 0);
    world().system<UiSystem>().setScreenSize(screen);
    world().stepSeconds(1.5f);
    PlayerProfile::Instance()->SetCoin(3000);  // enough to buy a few things the shop shows
    ASSERT_TRUE(home());
    explore();
    std::string all;
    for (const std::string& f : failures) all += f + "\n";
    EXPECT_TRUE(failures.empty()) << all;
    EXPECT_GT(taps, 100) << "the exploration reached little";
    std::set<std::string> menus;
    for (const std::string& k : screensSeen) menus.insert(k.substr(0, k.find(':')));
    std::string seen;
    for (const std::string& m : menus) seen += m + " ";
    for (const char* m : {"MainMenu", "Shop", "Info", "Setting", "RateUs", "DailyReward", "Gameplay", "Win", "Rewards"})
      EXPECT_TRUE(menus.count(m)) << m << " was never reached; seen: " << seen;
  }
}

}  // namespace
}  // namespace lh::test
