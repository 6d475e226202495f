/*
 * Animates the coin counter towards a new amount. Show compares that amount with the profile's, so
 * it has to run before the profile stores it; a gain sends coins flying first and delays the
 * count, while other changes go straight to CountUp. The number last written is kept in counted_,
 * from which the next count starts. Delayed steps hold weak references, since the counter or a
 * coin may be destroyed meanwhile.
 */
#include "game/interface/CoinEffect.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/interface/MenuServices.h"
#include "game/data/PlayerProfile.h"

namespace lh {

LH_DEFINE_COMPONENT(CoinEffect)

void CoinEffect::describe(FieldTable<CoinEffect>& f) {
  f.field("prefab", &CoinEffect::prefab)
      .field("endpoint", &CoinEffect::endpoint)
      .field("coinTxt", &CoinEffect::coinTxt)
      .field("timeChange", &CoinEffect::timeChange)
      .field("t1", &CoinEffect::t1)
      .field("t2", &CoinEffect::t2);
}

namespace {
// A screen point (pixels, y down) as the anchored position of a child of `parent`'s frame.
bool anchoredAt(const Transform& child, const RectTransform& rt, glm::vec2 screen, glm::vec2* out) {
  // The anchored position is measured from the anchor, not the frame's corner: in a frame from 0
  // to 1000 with anchorMin 0.5, local 700 becomes 200.
  const UiFrame parentFrame = RectTransform::parentFrameOf(child);
  glm::vec2 local;
  if (!parentFrame.toLocalPoint(screen, &local)) return false;
  *out = local - (parentFrame.min + (parentFrame.max - parentFrame.min) * rt.anchorMin);
  return true;
}
}  // namespace

void CoinEffect::Show(int value, std::function<void()> onComplete) {
  PlayerProfile* profile = PlayerProfile::Instance();
  // The first number, a missing profile and an unchanged or smaller amount bring no coins, and
  // then onComplete is not called.
  if (!shown_ || !profile || profile->Coin() >= value) {
    CountUp(value);
    return;
  }
  FlyCoins(kFlyingCoins, onComplete);
  Ref<CoinEffect> self(this);
  // The count waits for burst plus flight, 0.6 seconds with the default times; a coin's random
  // launch wait is not included, so some coins may land after it starts.
  invoke([self, value] {
    if (CoinEffect* c = self.get()) c->CountUp(value);
  }, t1 + t2);
  MenuServices::PlaySound(UISound::Coin);
}

void CoinEffect::CountUp(int value) {
  // Stops a count still running, which would otherwise write its own numbers into the same text.
  tweens::kill(gameObject().id());
  Ref<CoinEffect> self(this);
  auto write = [self](int v) {
    CoinEffect* c = self.get();
    if (!c) return;
    c->counted_ = v;
    if (Text* t = c->coinTxt.get()) t->setText(std::to_string(v));
  };
  // The first number the counter shows (a scene just loaded) is there at once; after that it
  // runs from the number shown to the new one.
  if (!shown_) {
    shown_ = true;
    write(value);
    return;
  }
  write(counted_);
  tweens::to<int>(gameObject().id(), [self] { return self.get() ? self.get()->counted_ : 0; }, write, value, timeChange)
      .ease(Ease::Linear);
}

// onComplete is passed to each coin and runs at each landing, not once for the whole group.
void CoinEffect::FlyCoins(int count, const std::function<void()>& onComplete) {
  // Last among its siblings, so that the coins draw over the rest.
  transform().setAsLastSibling();
  GameObject* tmpl = prefab.get();
  Transform* parent = tmpl ? tmpl->transform().parent() : nullptr;
  GameObject* end = endpoint.get();
  if (!tmpl || !parent) return;
  const glm::ivec2 screen(world().system<UiSystem>().screenSize());
  const glm::vec2 centre(static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2));
  const RectTransform* endRect = end ? end->getComponent<RectTransform>() : nullptr;
  const glm::vec2 target = endRect ? endRect->screenRect().centre() : centre;
  for (int i = 0; i < count; ++i) {
    GameObject* coin = world().instantiate(*tmpl, parent, true);
    RectTransform* rt = coin ? coin->getComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    glm::vec2 from, burst, to;
    if (!anchoredAt(coin->transform(), *rt, centre, &from) ||
        !anchoredAt(coin->transform(), *rt, centre + Random::insideUnitCircle() * kBurstRadius, &burst) ||
        !anchoredAt(coin->transform(), *rt, target, &to)) {
      // A copy that cannot be placed in its parent's frame would otherwise stay on the screen, as
      // no flight would remove it.
      world().destroy(coin);
      continue;
    }
    rt->anchoredPosition = from;
    Ref<GameObject> self(coin);
    const float wait = Random::range(0.0f, kMaxLaunchWait);
    const float flight = t2;
    // The flight is started from the burst's end and looks the coin up again, so a coin destroyed
    // during the burst is left alone.
    uiTweens::anchorPos(*rt, burst, t1).realTime().onComplete([self, to, wait, flight, onComplete] {
      GameObject* c = self.get();
      RectTransform* r = c ? c->getComponent<RectTransform>() : nullptr;
      if (!r) return;
      uiTweens::anchorPos(*r, to, flight).ease(Ease::InQuad).delay(wait).realTime().onComplete([self, onComplete] {
        if (onComplete) onComplete();
        if (GameObject* g = self.get()) g->world().destroy(g);
      });
    });
  }
}

}  // namespace lh
