#pragma once
// BoosterItemUI: the gameplay screen's button of one booster: its stock, or, with none left,
// the offer of free boosters for a rewarded advertisement.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/data/BoosterData.h"

#include <memory>

namespace lh {

class BoosterItemUI : public Component {
  LH_COMPONENT(BoosterItemUI, Component)

 public:
  Ref<Text> numText;           // the stock
  Ref<GameObject> adsBtn;      // boosters for an advertisement; shown when the stock is empty
  std::shared_ptr<BoosterData> data;  // the booster kind; set by Init

  static void describe(FieldTable<BoosterItemUI>& f) {
    f.field("numText", &BoosterItemUI::numText).field("adsBtn", &BoosterItemUI::adsBtn);
  }

  void Init(std::shared_ptr<BoosterData> record);
  void SetupData();
  void OnClick();
  void OnAdsClick();
};

}  // namespace lh
