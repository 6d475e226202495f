// The coin counter's count-up and flying coins, and the floating energy labels.

#include "InterfaceFixture.h"

#include "engine/render/Camera.h"
#include "game/interface/CoinEffect.h"
#include "game/interface/EnergyEffect.h"

namespace lh::test {
namespace {

// Gives CoinEffect an inactive coin to copy, an end point and a label, so a test can follow both
// the number shown and the coins in flight.
class CoinEffectTest : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    RectTransform* layer = node("Flying", nullptr, {576, 1024});
    coin = &node("Coin", &layer->gameObject(), {40, 40})->gameObject();
    coin->setActive(false);
    RectTransform* bar = node("Bar", nullptr, {176, 60});
    effect = bar->gameObject().addComponent<CoinEffect>();
    effect->coinTxt = bar->gameObject().addComponent<Text>();
    effect->prefab = coin;
    effect->endpoint = &node("BarCoin", &bar->gameObject(), {40, 40})->gameObject();
    world.step();
  }
  // Coins in flight are the template's siblings, so the template itself is taken off. Inactive
  // children count too: an arrived coin has to leave the layer, not just be hidden.
  size_t flying() const { return coin->transform().parent()->childCount() - 1; }
  GameObject* coin = nullptr;
  CoinEffect* effect = nullptr;
};

TEST_F(CoinEffectTest, TheCounterRunsFromTheShownNumberAndGainingFliesTenCoinsFirst) {
  profile->UserData().coin = 700;
  effect->Show(700);  // a scene just loaded: the number is there at once, no coins fly
  EXPECT_EQ(effect->coinTxt->text, "700");
  EXPECT_EQ(flying(), 0u);
  effect->Show(500);  // a spend: 700 -> 500
  EXPECT_EQ(flying(), 0u);
  // The run from 700 to 500 is under way at 0.2 s and finished by 0.5 s.
  world.stepSeconds(0.2f);
  EXPECT_LT(effect->shownValue(), 700);
  EXPECT_GT(effect->shownValue(), 500) << "running down from 700, not up from 0";
  world.stepSeconds(0.3f);
  EXPECT_EQ(effect->coinTxt->text, "500");

  profile->UserData().coin = 500;
  clearSounds();
  effect->Show(800);  // a gain
  EXPECT_EQ(flying(), 10u);
  EXPECT_EQ(sounds(), std::vector<UISound>{UISound::Coin});
  // The label still shows 500 at 0.5 s after the gain and 800 at 1.1 s, and by 1.6 s the layer
  // holds no more coins.
  world.stepSeconds(0.5f);
  EXPECT_EQ(effect->coinTxt->text, "500") << "the number waits for the coins to arrive";
  world.stepSeconds(0.6f);
  EXPECT_EQ(effect->coinTxt->text, "800");
  world.stepSeconds(0.5f);
  EXPECT_EQ(flying(), 0u) << "every coin is gone once it arrived";
}

TEST_F(InterfaceFixture, EnergyLabelsRiseOverEachDeathAndNeedAMainCamera) {
  RectTransform* layer = node("EnergyFx", nullptr, {576, 1024});
  auto* effect = layer->gameObject().addComponent<EnergyEffect>();
  RectTransform* label = node("Label", &layer->gameObject(), {120, 50});
  label->gameObject().addComponent<Text>();
  label->gameObject().setActive(false);
  effect->energyFx = &label->gameObject();
  // Texts of the active labels in child order, without the template. A label may stay behind
  // inactive after its rise, so activity is tested and not the child count.
  auto labels = [&] {
    std::vector<std::string> out;
    for (Transform* t : layer->transform().children())
      if (t != &label->transform() && t->gameObject().activeSelf()) out.push_back(t->gameObject().getComponent<Text>()->text);
    return out;
  };
  // Called before the test has made a camera: Show has to return without a label and without
  // failing.
  effect->Show(glm::vec3(0, 0, 10), 3);
  EXPECT_TRUE(labels().empty()) << "no main camera, no label";

  GameObject* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>();
  world.step();
  effect->Show(glm::vec3(0, 0, 10), 3);
  effect->Show(glm::vec3(1, 0, 10), 5);
  // Both calls come in the same frame, and each must get its own label instead of overwriting the
  // other's.
  EXPECT_EQ(labels(), (std::vector<std::string>{"+3", "+5"}));
  world.stepSeconds(2.2f);
  EXPECT_TRUE(labels().empty()) << "back in the pool after the rise";
}

}  // namespace
}  // namespace lh::test
