#pragma once
// TravellingCanvas: the coin bar over the menus. Every change of the player's coins comes
// here and goes on to the coin effect. The bar stays above the screens, out of the way of
// the battle screen (hidden while a battle is on screen). A scene service.

#include "game/foundation/Singleton.h"
#include "game/interface/CoinEffect.h"

namespace lh {

class TravellingCanvas : public Singleton<TravellingCanvas> {
  LH_COMPONENT(TravellingCanvas, Component)

 public:
  Ref<CoinEffect> coinEffect;
  Ref<GameObject> bar;  // the coin bar's picture, hidden during battles; may be absent

  static void describe(FieldTable<TravellingCanvas>& f) {
    f.field("coinEffect", &TravellingCanvas::coinEffect).field("bar", &TravellingCanvas::bar);
  }

  void OnCoinChange(int value);

  // The coins are on the counter from the scene's first drawn frame.
  void OnAwake() override;
  void lateUpdate() override;
};

}  // namespace lh
