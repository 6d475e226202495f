/*
 * Builds the panel's buttons once and turns their taps into changes of the profile, the running
 * battle or the panel's own state. That state is the energy switch, which lateUpdate acts on each
 * frame, and the chosen map and level, which have no effect until JumpToChosenLevel uses them.
 * Code that changes any of it calls refreshLabels afterwards, since the labels do not follow by
 * themselves.
 */
#include "game/startup/DeveloperPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/data/PlayerProfile.h"
#include "game/foundation/LevelID.h"
#include "game/foundation/MapID.h"
#include "game/interface/MenuServices.h"
#include "game/startup/KeyBindings.h"
#include "game/startup/OverlayCanvas.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {

namespace {
// NextMap and NextLevel wrap at these counts, and kLevels is also the factor that turns a map into
// progress.
constexpr int kMaps = static_cast<int>(MapID::Count);
constexpr int kLevels = static_cast<int>(LevelID::Count);
}  // namespace

void DeveloperPanel::awake() {
  Image* body = OverlayCanvas::panel(gameObject(), "DevPanel", {0.5f, 0.5f}, {0, 0}, {440, 520}, {0.05f, 0.06f, 0.1f, 0.92f});
  GameObject& b = body->gameObject();
  body_ = Ref<GameObject>(&b);
  const glm::vec2 top{0.5f, 1.0f};
  // Two halves of 185 centred at -97.5 and 97.5 span -190 to -5 and 5 to 190: the edges of a 380
  // wide row with 10 between them.
  const glm::vec2 wide{380, 52}, half{185, 52};
  // Rows go down in steps of 64, a 52 high button and a gap of 12, so row 3 lies at -20 - 192 =
  // -212.
  auto row = [](int i) { return -20.0f - 64.0f * static_cast<float>(i); };
  Image* title = OverlayCanvas::panel(b, "DevTitle", top, {0, row(0)}, wide, {0, 0, 0, 0});
  title->raycastTarget = false;
  OverlayCanvas::label(title->gameObject(), "DEVELOPER (F1)", 26);
  OverlayCanvas::button(b, "DevCoins", fmt::format("+{} COINS", kCoinGift), top, {0, row(1)}, wide, [this] { AddCoins(); });
  // The energy, map and level buttons are made with empty text. Their Text is kept so that
  // refreshLabels, called at the end, can fill it in and change it later.
  energyLabel_ = Ref<Text>(OverlayCanvas::button(b, "DevEnergy", "", top, {0, row(2)}, wide, [this] {
                   ToggleInfiniteEnergy();
                 })->gameObject().getComponentInChildren<Text>());
  mapLabel_ = Ref<Text>(OverlayCanvas::button(b, "DevMap", "", top, {-97.5f, row(3)}, half, [this] {
                NextMap();
              })->gameObject().getComponentInChildren<Text>());
  levelLabel_ = Ref<Text>(OverlayCanvas::button(b, "DevLevel", "", top, {97.5f, row(3)}, half, [this] {
                  NextLevel();
                })->gameObject().getComponentInChildren<Text>());
  OverlayCanvas::button(b, "DevJump", "PLAY THIS LEVEL", top, {0, row(4)}, wide, [this] { JumpToChosenLevel(); });
  OverlayCanvas::button(b, "DevWin", "WIN", top, {-97.5f, row(5)}, half, [this] { ForceWin(); });
  OverlayCanvas::button(b, "DevLose", "LOSE", top, {97.5f, row(5)}, half, [this] { ForceLose(); });
  OverlayCanvas::button(b, "DevReset", "RESET PROFILE", top, {0, row(6)}, wide, [this] { ResetProfile(); });
  refreshLabels();
  // Only the body is hidden. This component's own object must stay active, or update would not see
  // the key that shows the panel again.
  b.setActive(false);
}

bool DeveloperPanel::shown() const {
  GameObject* b = body_.get();
  return b && b->activeSelf();
}

void DeveloperPanel::update() {
  if (KeyBindings::of(world()).pressed(Input::of(world()), DesktopAction::DeveloperPanel))
    if (GameObject* b = body_.get()) {
      b->setActive(!b->activeSelf());
      // Done on opening only: a choice left from an earlier visit gives way to the level the
      // profile is on now.
      if (b->activeSelf()) chooseCurrentLevel();
      refreshLabels();
    }
}

// Adds just the missing part, so a bar at 70 of 100 gets 30. With no EnergyManager there is
// nothing to fill.
void DeveloperPanel::lateUpdate() {
  // After every update, so a unit placed this frame is paid back before anyone reads the bar.
  // Full, not boundless: the energy bar and the placement rules stay the ones a battle has.
  if (infiniteEnergy_)
    if (EnergyManager* energy = EnergyManager::Instance(); energy && energy->CurrentEnergy() < energy->maxEnergy())
      energy->AddEnergy(energy->maxEnergy() - energy->CurrentEnergy());
}

void DeveloperPanel::chooseCurrentLevel() {
  if (PlayerProfile* p = PlayerProfile::Instance()) {
    const MapLevelIndex at = p->GetCurrentProgressId();
    // The enum values are used as 0-based numbers. Without a profile the earlier choice stays.
    map_ = static_cast<int>(at.mapId);
    level_ = static_cast<int>(at.levelId);
  }
}

void DeveloperPanel::refreshLabels() {
  if (Text* t = energyLabel_.get()) t->setText(infiniteEnergy_ ? "INFINITE ENERGY: ON" : "INFINITE ENERGY: OFF");
  // The fields count from 0 and the labels from 1: map_ 0 reads MAP 1.
  if (Text* t = mapLabel_.get()) t->setText(fmt::format("MAP {}", map_ + 1));
  if (Text* t = levelLabel_.get()) t->setText(fmt::format("LEVEL {}", level_ + 1));
}

void DeveloperPanel::notice(const std::string& text) { MenuServices::Notice(text); }

void DeveloperPanel::AddCoins() {
  if (PlayerProfile* p = PlayerProfile::Instance()) p->SetCoin(p->Coin() + kCoinGift);
}

void DeveloperPanel::ToggleInfiniteEnergy() {
  // Switching it off takes nothing back; the energy already added stays.
  infiniteEnergy_ = !infiniteEnergy_;
  refreshLabels();
}

void DeveloperPanel::NextMap() {
  // The last map is followed by the first, and the chosen level stays as it was.
  map_ = (map_ + 1) % kMaps;
  refreshLabels();
}

void DeveloperPanel::NextLevel() {
  level_ = (level_ + 1) % kLevels;
  refreshLabels();
}

// Turns the choice into one progress number, saves it and loads the game scene anew. If a map had
// 10 levels, map_ 2 and level_ 4 (MAP 3, LEVEL 5) would give 2 * 10 + 4 = 24.
void DeveloperPanel::JumpToChosenLevel() {
  PlayerProfile* p = PlayerProfile::Instance();
  if (!p) return;
  // The progress count that names the chosen map and level on the first round of the maps;
  // the furthest level reached grows with it, as winning there would have made it.
  const int progress = map_ * kLevels + level_;
  PlayerPersistentData& data = p->UserData();
  data.currentProgress = progress;
  // A jump back does not lower the furthest level: 30 stays 30 after a jump to 24.
  data.maxProgress = std::max(data.maxProgress, progress);
  // The fields were written directly, so the profile has to be told, and before the load, so that
  // the new scene starts from them.
  p->OnSaveDataModified();
  if (GameObject* b = body_.get()) b->setActive(false);  // out of the way of the new main menu
  // A loadScene hook, when set, replaces the world's own loader, so the scene is asked for once.
  if (p->hooks.loadScene) p->hooks.loadScene(GameController::kGameScene);
  else world().loadScene(GameController::kGameScene);
}

void DeveloperPanel::ForceWin() {
  GameController* game = GameController::Instance();
  // The result can only be forced on a battle in play. With no controller, or in another state,
  // the player gets the notice and nothing changes.
  if (!game || game->GameState() != GameState::Playing) return notice("Start a battle first");
  game->Win();
}

void DeveloperPanel::ForceLose() {
  GameController* game = GameController::Instance();
  if (!game || game->GameState() != GameState::Playing) return notice("Start a battle first");
  game->Lose();
}

void DeveloperPanel::ResetProfile() {
  if (PlayerProfile* p = PlayerProfile::Instance()) p->ResetProfile();
  // The choice is the panel's own copy, which the profile's reset does not touch, so it goes back
  // to the first level here.
  map_ = level_ = 0;
  refreshLabels();
}

}  // namespace lh
