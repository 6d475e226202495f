#include "game/interface/TravellingCanvas.h"

#include "game/data/PlayerProfile.h"
#include "game/interface/UIController.h"

namespace lh {

LH_DEFINE_COMPONENT(TravellingCanvas)

void TravellingCanvas::OnAwake() {
  if (PlayerProfile* profile = PlayerProfile::Instance()) OnCoinChange(profile->Coin());
}

void TravellingCanvas::OnCoinChange(int value) {
  if (CoinEffect* effect = coinEffect.get()) effect->Show(value);
}

void TravellingCanvas::lateUpdate() {
  Transform& t = transform();
  if (Transform* parent = t.parent(); parent && parent->childCount() > 0 && parent->children().back() != &t)
    t.setAsLastSibling();
  if (GameObject* b = bar.get()) {
    UIController* ui = UIController::Instance();
    MenuBase* top = ui ? ui->TopMenu() : nullptr;
    const bool battle = top && top->id() == MenuName::Gameplay;
    // The settings popup over a battle counts as the battle too.
    const bool paused = top && top->id() == MenuName::Setting && ui->menuStack.size() > 1 &&
                        ui->menuStack[ui->menuStack.size() - 2].get() &&
                        ui->menuStack[ui->menuStack.size() - 2]->id() == MenuName::Gameplay;
    if (b->activeSelf() == (battle || paused)) b->setActive(!(battle || paused));
  }
}

}  // namespace lh
