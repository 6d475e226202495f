// The shop's preview stage: which copies a preview shows, the drag that turns the model and
// its slowing spin after release, and the unit information popup's level buttons and models.

#include "EconomyFixture.h"

#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/ModelPreview.h"
#include "game/economy/PreviewInteractive.h"
#include "game/economy/ShopPreview.h"

#include <glm/gtc/quaternion.hpp>

namespace lh::test {

// A unit kind for the stage: counts its poses.
class StageUnit : public Unit {
  LH_COMPONENT(StageUnit, Unit)
 public:
  static void describe(FieldTable<StageUnit>&) {}
  int previews = 0;
  bool asksForTint = false;  // as the characters, the barriers and the machine gun do
  void Preview() override {
    ++previews;
    if (asksForTint) ShowMaterial(MaterialMode::Tinted);
  }
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}
};
LH_DEFINE_COMPONENT(StageUnit)

class StageKit : public Kit {
  LH_COMPONENT(StageKit, Kit)
 public:
  static void describe(FieldTable<StageKit>&) {}
  // The bodies stay empty because the tests look only at whether a kit's object is active, not at
  // what the kit does.
  void Init() override {}
  void ActiveKit() override {}
  void Preview() override {}
};
LH_DEFINE_COMPONENT(StageKit)

namespace {

// A stage filled by hand instead of from templates: two unit copies and two kits, each under its
// own place. The order in which SetUp pushes them is the order in which the tests index `units`
// and `kits`, so a kind inserted in front would shift `kits[0]` and `kits[1]`.
class PreviewTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    GameObject* root = world.createObject("Stage");
    stage = root->addComponent<ModelPreview>();
    unitPlace = world.createObject("UnitPlace", &root->transform());
    kitPlace = world.createObject("KitPlace", &root->transform());
    stage->unitPlace = unitPlace;
    stage->kitPlace = kitPlace;
    for (UnitType kind : {UnitType::P_Swat, UnitType::P_Tank}) {
      GameObject* o = world.createObject(std::string(enumName(kind)), &unitPlace->transform());
      auto* u = o->addComponent<StageUnit>();
      // The record carries nothing but the kind, which is all these tests need to tell the copies
      // apart.
      auto record = std::make_shared<PlayerUnitDataDetail>();
      record->id = kind;
      u->InitData(record);
      stage->units.push_back(u);
    }
    for (BoosterType kind : {BoosterType::Nuke, BoosterType::Unit}) {
      auto* k = world.createObject(std::string(enumName(kind)), &kitPlace->transform())->addComponent<StageKit>();
      k->data = std::make_shared<BoosterData>();
      k->data->id = kind;
      stage->kits.push_back(k);
    }
    world.step();  // the stage's first frame: nothing more to build without templates
  }
  // Gives null for a kind without a StageUnit on the stage. The tests dereference the result
  // unchecked, so ask only for the two kinds built in SetUp.
  StageUnit* unit(UnitType kind) const { return dynamic_cast<StageUnit*>(stage->GetUnit(kind)); }
  // The middle Euler angle comes from an arcsine and folds back beyond 90 degrees either way. The
  // turns tested here end near -33 degrees, well inside that range.
  static float yaw(Transform& t) { return glm::degrees(glm::eulerAngles(t.rotation()).y); }

  ModelPreview* stage = nullptr;
  GameObject* unitPlace = nullptr;
  GameObject* kitPlace = nullptr;
};

TEST_F(PreviewTest, APreviewShowsOnlyCopiesOfItsKindAmongItsOwnList) {
  stage->Preview(UnitType::P_Tank);
  EXPECT_TRUE(unit(UnitType::P_Tank)->gameObject().activeSelf());
  EXPECT_FALSE(unit(UnitType::P_Swat)->gameObject().activeSelf());
  EXPECT_EQ(unit(UnitType::P_Tank)->previews, 1);
  EXPECT_EQ(stage->previewObj(), static_cast<IPreview*>(unit(UnitType::P_Tank)));

  stage->Preview(BoosterType::Unit);
  // The Nuke kit is at index 0 and the Unit kit at index 1, as SetUp pushed them.
  EXPECT_FALSE(stage->kits[0]->gameObject().activeSelf());
  EXPECT_TRUE(stage->kits[1]->gameObject().activeSelf());
  EXPECT_TRUE(unit(UnitType::P_Tank)->gameObject().activeSelf()) << "a kit preview leaves the unit copies alone";

  LogCapture log;
  // No copy of this kind stands on the stage. The request must still hide the copies of the other
  // kinds and clear the previewed object, so the tank shown before does not linger.
  stage->Preview(UnitType::P_Goku);
  EXPECT_FALSE(unit(UnitType::P_Tank)->gameObject().activeSelf());
  EXPECT_FALSE(unit(UnitType::P_Swat)->gameObject().activeSelf());
  EXPECT_TRUE(log.contains("P_Goku is null"));
  EXPECT_EQ(stage->previewObj(), nullptr);
}

TEST_F(PreviewTest, AUnitThatAsksForTheTintWearsTheStagesLookItsOtherPartsToo) {
  // Builds a model with its own MaterialSet under the unit and one renderer below it. Blue is the
  // strongest channel at 0.6 and red the weakest at 0.2, so the checks below can tell a glow in
  // the part's own colours from a plain white one, and blue still has room to get brighter.
  auto part = [&](UnitType kind) {
    GameObject* model = world.createObject("Model", &unit(kind)->transform());
    model->addComponent<MaterialSet>();
    auto* r = world.createObject("Body", &model->transform())->addComponent<MeshRenderer>();
    r->material = MaterialLibrary::shared().colour(Colour(0.2f, 0.4f, 0.6f));
    return r;
  };
  MeshRenderer* swat = part(UnitType::P_Swat);
  MeshRenderer* tank = part(UnitType::P_Tank);
  // Only the swat asks, so the tank serves as the control. The request itself is made inside
  // StageUnit::Preview, while the stage is showing the copy.
  unit(UnitType::P_Swat)->asksForTint = true;
  stage->Preview(UnitType::P_Swat);
  const Material* shown = swat->drawMaterial();
  // The tint replaces what is drawn, while `material` still holds the part's own look to compare
  // against.
  EXPECT_NE(shown, swat->material.get());
  EXPECT_GT(shown->colour().b, swat->material->colour().b) << "brighter";
  EXPECT_GT(shown->emissive().b, shown->emissive().r) << "glowing in its own colours";
  EXPECT_FALSE(shown->transparent()) << "solid over the panel";
  stage->Preview(UnitType::P_Tank);
  EXPECT_EQ(tank->drawMaterial(), tank->material.get()) << "a unit that does not ask keeps its own look";

  // Parts built once the copy is shown wear the tint from the stage's next frame.
  stage->Preview(UnitType::P_Swat);
  MeshRenderer* later = part(UnitType::P_Swat);
  // This is a second, new MaterialSet that was not there when the unit asked for its tint, so its
  // mode is set by hand. The body's parent is the Model object that carries the set.
  later->gameObject().transform().parent()->gameObject().getComponent<MaterialSet>()->mode = MaterialMode::Tinted;
  world.step();
  // Compares addresses, not colours: asking the same material for the same tint twice has to give
  // the same object.
  EXPECT_EQ(later->drawMaterial(), &later->material->tinted(ModelPreview::StageTint()));
}

TEST_F(PreviewTest, DragTurnsTheModelAgainstTheDragAndItSlowsAfterRelease) {
  GameObject* picture = world.createObject("Picture", &canvas->transform());
  picture->addComponent<RectTransform>();
  auto* spin = picture->addComponent<PreviewInteractive>();
  auto* preview = picture->addComponent<ShopPreview>();
  // The picture gets its stage before its first frame runs in the step below.
  preview->modelPreview = stage;
  world.step();
  stage->Preview(UnitType::P_Swat);
  Transform& model = unit(UnitType::P_Swat)->transform();

  PointerEvent drag;
  // Ten units to the right turn the model by ten degrees, and the same ten become the speed it
  // carries into the release.
  drag.delta = {10, 0};
  spin->onPointerDown(drag);
  spin->onDrag(drag);
  EXPECT_NEAR(yaw(model), -10, 1e-3) << "a drag to the right turns it the negative way";
  world.step();
  EXPECT_NEAR(yaw(model), -10, 1e-3) << "no spin of its own while held";

  spin->onPointerUp(drag);
  // Each frame after release first cuts the speed to 70 % and then turns by it: 10 becomes 7,
  // giving -17, and 7 becomes 4.9, giving -21.9.
  world.step();
  EXPECT_NEAR(yaw(model), -17, 1e-3) << "70 % of the speed after the first frame";
  world.step();
  EXPECT_NEAR(yaw(model), -21.9f, 1e-3);
  // After 200 more frames a speed shrinking by 0.7 each time is far too small to move a float
  // angle, so two readings one frame apart must agree.
  world.stepFrames(200);
  const float rest = yaw(model);
  world.step();
  EXPECT_FLOAT_EQ(yaw(model), rest) << "it comes to rest";
  // The turns after release form a geometric series, 7 + 4.9 + 3.43 and so on, whose sum is 10 *
  // 0.7 / (1 - 0.7) = 23.33. With the dragged 10 degrees that makes about -33.33; the tolerance
  // lets the spin stop slightly short of the limit.
  EXPECT_NEAR(rest, -10 - 10 * 0.7f / 0.3f, 0.05f);
}

class InfoPopupTest : public EconomyFixture {};

TEST_F(InfoPopupTest, LevelButtonsSliderAndUpgradeOfTheKindOnDisplay) {
  openShop();
  // Written straight into the profile before the popup is shown, so the popup has to start from
  // level 2 rather than from the first level.
  profile->UserData().unitLevelData[UnitType::P_Swat] = 2;
  profile->SetCoin(1000);
  shop->OnChangeItem(card(UnitType::P_Swat));
  controller->ShowInfoPopup();
  world.stepSeconds(1);
  std::vector<LevelNumUI*> buttons;
  info->content->gameObject().getComponentsInChildren(buttons);
  ASSERT_EQ(buttons.size(), 3u);
  const float width = info->contentWidth;
  EXPECT_GT(width, 100);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->levelNumText->text, std::to_string(i + 1));
    // Three buttons spread over the whole width: at 0, at half the width and at its end.
    EXPECT_NEAR(buttons[i]->gameObject().getComponent<RectTransform>()->anchoredPosition.x, width / 2 * float(i), 1e-3);
  }
  // Level 2 of 3 lies halfway: (2 - 1) / (3 - 1) = 0.5.
  EXPECT_NEAR(info->upgradeSlider->value, 0.5f, 1e-4);
  EXPECT_EQ(info->infoPanel->hpText->text, "120");
  EXPECT_TRUE(info->upgradeButton->gameObject().activeSelf());

  buttons[2]->Click().invoke();  // a look at the top level
  EXPECT_EQ(info->infoPanel->hpText->text, "140");
  EXPECT_EQ(info->infoPanel->levelText->text, "3");

  // The upgrade starts from the level in the profile, not from the one being looked at: level 2
  // goes to 3 for 450 coins, leaving 550 of 1000. Looking at level 3 beforehand neither changed
  // the profile nor blocked the purchase.
  info->OnClickUpgrade();
  EXPECT_EQ(level(UnitType::P_Swat), 3);
  EXPECT_EQ(coins(), 550);
  world.stepSeconds(0.5f);
  EXPECT_NEAR(info->upgradeSlider->value, 1, 1e-4);
  EXPECT_FALSE(info->upgradeButton->gameObject().activeSelf()) << "at the top level";

  info->OnClickClose();
  // The shop behind the popup must take over the new level on closing: level 3's health, and no
  // upgrade button at the top.
  EXPECT_EQ(shop->infoPanel->hpText->text, "140");
  EXPECT_FALSE(shown(shop->upgradeBtn));
}

TEST(InfoPopupPlacement, OneLevelKindsSitInTheMiddleWithAFullBar) {
  // The arguments are the width, the number of levels and the button's index from 0. With a single
  // level the usual division by levels minus one would be by zero, hence the middle, 200, and a
  // full bar.
  EXPECT_FLOAT_EQ(PopUpInfo::ButtonX(400, 1, 0), 200);
  EXPECT_FLOAT_EQ(PopUpInfo::SliderValue(1, 1), 1);
  EXPECT_FLOAT_EQ(PopUpInfo::ButtonX(400, 5, 4), 400);
  // The level counts from 1 here, unlike the button's index: (3 - 1) / (5 - 1) = 0.5, and level 1
  // gives an empty bar.
  EXPECT_FLOAT_EQ(PopUpInfo::SliderValue(5, 3), 0.5f);
  EXPECT_FLOAT_EQ(PopUpInfo::SliderValue(5, 1), 0);
}

}  // namespace
}  // namespace lh::test
