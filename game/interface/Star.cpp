#include "game/interface/Star.h"

namespace lh {

LH_DEFINE_COMPONENT(Star)

void Star::SetGold() {
  if (Image* g = goldStar.get()) g->gameObject().setActive(true);
}
void Star::SetSilver() {
  if (Image* g = goldStar.get()) g->gameObject().setActive(false);
}
bool Star::isGold() const {
  Image* g = goldStar.get();
  return g && g->gameObject().activeSelf();
}

}  // namespace lh
