/*
 * Decides every frame whether the placement lesson is on screen. lateUpdate weighs the profile,
 * the spawner, the battle state and the top menu, and hands one yes or no to Show. Show acts only
 * on a change, so the endless sweep starts once per showing instead of anew each frame.
 */
#include "game/interface/PlacementHint.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/GameController.h"
#include "game/battle/SpawnUnitController.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/GameIcons.h"
#include "game/interface/UIController.h"
#include "engine/ui/Image.h"

namespace lh {

LH_DEFINE_COMPONENT(PlacementHint)

bool PlacementHint::Showing() const {
  GameObject* h = hint.get();
  return h && h->activeInHierarchy();
}

void PlacementHint::lateUpdate() {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (!profile || profile->HasPlacedUnit()) return Show(false);
  SpawnUnitController* spawner = SpawnUnitController::Instance();
  // The first tap placement is written to the profile, so later frames already leave at the check
  // above.
  if (spawner && spawner->tapPlacements > 0) {
    profile->SetPlacedUnit();
    return Show(false);
  }
  GameController* game = GameController::Instance();
  UIController* ui = UIController::Instance();
  MenuBase* top = ui ? ui->TopMenu() : nullptr;
  Show(profile->UserData().currentProgress == 0 && game && game->GameState() == GameState::Playing && top &&
       top->id() == MenuName::Gameplay);
}

void PlacementHint::Show(bool on) {
  GameObject* h = hint.get();
  if (!h || h->activeSelf() == on) return;
  h->setActive(on);
  GameObject* moving = hand.get();
  RectTransform* rt = moving ? moving->getComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // The sweep loops without end, so hiding has to kill it as well as a new showing.
  tweens::kill(*rt);
  if (!on) return;
  if (Image* picture = moving->getComponent<Image>()) GameIcons::HasPicture(picture->sprite);
  rt->anchoredPosition.x = -kSweep;
  uiTweens::anchorPosX(*rt, kSweep, kSweepTime).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo).realTime();
}

}  // namespace lh
