/*
 * Lights or dims a rating star by switching the gold picture's object on and off, so the lit state
 * lives in that object's active flag and a missing picture reads as not gold.
 */
#include "game/interface/Star.h"

#include "game/interface/GameIcons.h"

namespace lh {

LH_DEFINE_COMPONENT(Star)

void Star::SetGold() {
  if (Image* g = goldStar.get()) g->gameObject().setActive(true);
}
void Star::SetSilver() {
  if (Image* g = goldStar.get()) g->gameObject().setActive(false);
}
void Star::awake() {
  if (Image* unlit = gameObject().getComponent<Image>()) GameIcons::HasPicture(unlit->sprite);
  if (Image* g = goldStar.get()) GameIcons::HasPicture(g->sprite);
}

bool Star::isGold() const {
  Image* g = goldStar.get();
  return g && g->gameObject().activeSelf();
}

}  // namespace lh
