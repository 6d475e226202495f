/*
 * Shows one booster's stock and turns clicks into using it or into an advertisement for more.
 * Init, a use and a finished advertisement all end in SetupData, which rereads the count from the
 * profile, so a change of stock made elsewhere shows only at the next such call.
 */
#include "game/interface/BoosterItemUI.h"

#include "game/battle/BoosterManager.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/MenuServices.h"

namespace lh {

LH_DEFINE_COMPONENT(BoosterItemUI)

void BoosterItemUI::Init(std::shared_ptr<BoosterData> record) {
  data = std::move(record);
  SetupData();
}

void BoosterItemUI::SetupData() {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (!data || !profile) return;
  // The amount 0 adds nothing to the stock; a kind still without an entry below counts as 0.
  profile->ObtainBooster(data->id, 0);
  const auto& stock = profile->UserData().obtainBoosters;
  auto it = stock.find(data->id);
  const int count = it == stock.end() ? 0 : it->second;
  if (Text* t = numText.get()) {
    t->setText(std::to_string(count));
    t->gameObject().setActive(count > 0);
  }
  if (GameObject* ads = adsBtn.get()) ads->setActive(count <= 0);
}

void BoosterItemUI::OnClick() {
  if (!data) return;
  if (BoosterManager* boosters = BoosterManager::Instance()) boosters->CallBooster(data->id);
  SetupData();
}

void BoosterItemUI::OnAdsClick() {
  if (!data) return;
  // The advertisement may outlast this button, so the callback holds a weak reference.
  Ref<BoosterItemUI> self(this);
  MenuServices::ShowRewarded([self] {
    BoosterItemUI* item = self.get();
    if (!item || !item->data) return;
    const BoosterType kind = item->data->id;
    if (PlayerProfile* p = PlayerProfile::Instance()) p->ObtainBooster(kind, item->data->amount);
    item->SetupData();
    MenuServices::LogEvent("watch_ads_for_object_booster_" + std::string(enumName(kind)));
  });
}

}  // namespace lh
