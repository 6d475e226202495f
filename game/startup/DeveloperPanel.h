#pragma once
// DeveloperPanel: the cheat panel of a `--dev` start, shown and hidden with F1. It gives coins,
// keeps the battle's energy full, jumps to any map and level, ends the running battle in a win
// or a loss and resets the profile. Every action goes through the rule the game itself uses
// (the profile's coin and reset rules, the controller's win and loss), so the save it leaves
// behind is one the game could have made. It sits on its own overlay canvas (OverlayCanvas);
// a normal start never builds it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace lh {

class GameObject;
class Text;

class DeveloperPanel : public Component {
 public:
  static constexpr int kCoinGift = 1000;  // coins one tap of "+1000 COINS" gives

  void awake() override;
  void update() override;
  void lateUpdate() override;

  bool shown() const;
  bool infiniteEnergy() const { return infiniteEnergy_; }

  // The actions, as the panel's buttons call them.
  void AddCoins();
  void ToggleInfiniteEnergy();
  void NextMap();
  void NextLevel();
  void JumpToChosenLevel();
  void ForceWin();
  void ForceLose();
  void ResetProfile();

 private:
  void chooseCurrentLevel();  // the chooser starts at the level the profile is on
  void refreshLabels();
  void notice(const std::string& text);

  Ref<GameObject> body_;
  Ref<Text> energyLabel_, mapLabel_, levelLabel_;
  bool infiniteEnergy_ = false;
  int map_ = 0;    // chosen map, 0-based
  int level_ = 0;  // chosen level of that map, 0-based
};

}  // namespace lh
