#include "game/interface/TravellingCanvas.h"

#include "game/data/PlayerProfile.h"
#include "game/interface/NoticeController.h"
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
  // Over every menu (the shop's title and close button sit under it otherwise), but under
  // the notices, which are over everything.
  Transform& t = transform();
  if (Transform* parent = t.parent(); parent && parent->childCount() > 0) {
    const auto& kids = parent->children();
    const bool noticesLast = kids.back() != &t && kids.back()->gameObject().getComponent<NoticeController>();
    const Transform* wanted = noticesLast && kids.size() > 1 ? kids[kids.size() - 2] : kids.back();
    if (wanted != &t) t.setSiblingIndex(noticesLast ? static_cast<int>(kids.size()) - 2 : -1);
  }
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
