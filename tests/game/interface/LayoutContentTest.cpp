// The authored screens: they load, their bindings reach the right objects, and they fit the
// screen in portrait, on a tall phone and in a landscape window: every control on screen,
// large enough for a finger, clear of the others, with readable text.

#include "InterfaceFixture.h"

#include "engine/storage/ContentLoader.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/EconomyTypes.h"
#include "game/interface/CanvasAdapter.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/PopupRateUs.h"

namespace lh::test {
namespace {

// Swaps the fixture's hand-built canvas for the one authored in the content directory, then drives
// it both by simulated taps and by calls to its own controller. One test follows a single path
// through the battle screen and the settings popup. The other opens screen after screen at four
// window sizes and hands the controls and labels to the check helpers. Those helpers read
// rectangles as they stand at that moment, so the tests step the world after opening a menu and
// before measuring.
class LayoutContentTest : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    registerEconomyTypes();  // the authored canvas holds the shop and its popups too
    // From here on the fixture's `canvasObject` and `controller` refer to destroyed objects, so
    // tests in this class must go through `canvas` and `ui`, and must not call helpers such as
    // `menu` or `stack`.
    world.destroyImmediate(canvasObject);  // the authored canvas brings its own controller
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
    // The content has to be mounted and the interface and economy types registered before this
    // call, because the template is built from both.
    GameObject* tmpl = loader.getTemplate(world, "UI_Canvas", &error);
    ASSERT_NE(tmpl, nullptr) << error.text();
    canvas = world.instantiate(*tmpl);
    ui = canvas->getComponent<UIController>();
    ASSERT_NE(ui, nullptr);
    // Five kinds instead of the fixture's three, so the battle screen is tested with five unit
    // buttons.
    profile->UserData().equippedUnits = {UnitType::P_Swat, UnitType::P_Goku, UnitType::P_Tank, UnitType::P_Saitama,
                                         UnitType::P_Barrie};
  }
  void TearDown() override {
    // The resource store is shared by the whole process, not owned by this test, so it is
    // unmounted here and the next SetUp can mount it again.
    InterfaceFixture::TearDown();
    ResourceStore::shared().unmount();
  }

  // Controls a player can press on the open screens.
  std::vector<Selectable*> liveControls() const {
    std::vector<Selectable*> out;
    canvas->getComponentsInChildren(out);
    // Keeps controls that are interactable and at least one pixel wide. The null check on the
    // rectangle comes before its use, so a control without one is dropped rather than
    // dereferenced.
    std::erase_if(out, [](Selectable* s) {
      auto* rt = s->gameObject().getComponent<RectTransform>();
      return !s->interactable || !rt || rt->screenRect().w < 1;
    });
    return out;
  }
  void checkFits(const char* what, const std::vector<Selectable*>& controls, bool checkOverlap) {
    const glm::vec2 screen = ui_().screenSize();
    const float scale = canvas->getComponent<Canvas>()->scaleFactor();
    for (Selectable* s : controls) {
      const UiRect r = s->gameObject().getComponent<RectTransform>()->screenRect();
      SCOPED_TRACE(testing::Message() << what << ": " << s->gameObject().name());
      EXPECT_GE(r.x, -0.5f);
      EXPECT_GE(r.y, -0.5f);
      EXPECT_LE(r.right(), screen.x + 0.5f);
      EXPECT_LE(r.bottom(), screen.y + 0.5f);
      // Dividing by the canvas scale turns pixels back into canvas units, so the limit means the
      // same at each window size. At a scale of 2, a control 90 pixels on its shorter side counts
      // as 45 and passes.
      EXPECT_GE(std::min(r.w, r.h) / scale, 44.0f) << "touch-sized";
    }
    if (!checkOverlap) return;
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        // Only a direct parent and child are exempt. A control nested two levels inside another is
        // still compared with it.
        const GameObject& a = controls[i]->gameObject();
        const GameObject& b = controls[j]->gameObject();
        // A badge inside a button (the advertisement offer) sits on it by design.
        if (a.transform().parent() == &b.transform() || b.transform().parent() == &a.transform()) continue;
        const UiRect ra = a.getComponent<RectTransform>()->screenRect();
        const UiRect rb = b.getComponent<RectTransform>()->screenRect();
        const UiRect both = UiRect::intersect(ra, rb);
        // Both sides of the shared area must exceed half a pixel, so neighbours that merely touch,
        // or share a strip 20 by 0.3 through rounding, do not count as overlapping.
        const bool overlap = both.w > 0.5f && both.h > 0.5f;
        EXPECT_FALSE(overlap) << what << ": " << a.name() << " and " << b.name() << " overlap";
      }
  }
  void checkTexts(const char* what) {
    std::vector<Text*> texts;
    canvas->getComponentsInChildren(texts);
    // Checks the font size set on the text, before any shrinking to fit its box.
    for (Text* t : texts) EXPECT_GE(t->fontSize, 18) << what << ": " << t->gameObject().name() << " is too small to read";
  }
  // Every label on the open screens fits its box on one line (at its fitted size).
  void checkLabelsFit(const char* what, GameObject& root) {
    std::vector<Text*> texts;
    root.getComponentsInChildren(texts);
    for (Text* t : texts) {
      if (t->text.empty()) continue;
      const glm::vec2 box = t->gameObject().getComponent<RectTransform>()->size();
      const float size = t->fittedFontSize(ui_(), box);
      // Scales the width at the nominal font size down to the fitted one: 300 wide at size 30,
      // fitted to 24, gives 240.
      const float width = t->preferredSize(ui_()).x * size / t->fontSize;
      EXPECT_LE(width, box.x + 1) << what << ": \"" << t->text << "\" overflows " << t->gameObject().name();
    }
  }
  // The member `ui` hides the fixture's `ui()` method in this class, so the UI system needs a name
  // of its own.
  UiSystem& ui_() { return world.system<UiSystem>(); }

  ContentLoader loader;
  GameObject* canvas = nullptr;
  UIController* ui = nullptr;
};

// Plays one continuous session, each block starting from the state the last one left: start-up,
// choosing a unit, speed, pause, and back to the battle.
TEST_F(LayoutContentTest, CanvasRegistersItsMenusAndTheirBindingsWork) {
  world.step();  // the controller hides every menu
  ASSERT_NE(ui->GetMenu<GameplayUI>(MenuName::Gameplay), nullptr);
  ASSERT_NE(ui->GetMenu<PopUpSetting>(MenuName::Setting), nullptr);
  ASSERT_NE(ui->GetMenu<PopupRateUs>(MenuName::RateUs), nullptr);
  ASSERT_NE(ui->TopMenu(), nullptr);
  EXPECT_EQ(ui->TopMenu()->id(), MenuName::MainMenu) << "the game scene opens on the main menu";
  for (auto& m : ui->_menus) {
    if (m->id() == MenuName::MainMenu) continue;
    EXPECT_FALSE(m->gameObject().activeSelf()) << enumName(m->id());
  }

  gameController->BackToGame();
  energy->ResetEnergy();
  ui->ShowGameplayUI();
  world.stepSeconds(1);
  auto* screen = ui->GetMenu<GameplayUI>(MenuName::Gameplay);
  ASSERT_EQ(screen->unitButtons.size(), 5u);
  UnitButton* last = screen->unitButtons.back().get();
  // The fixture's costs are Saitama 5, Goku 10, Barrie 15, Tank 20 and Swat 30, so Swat must be
  // last although it was equipped first.
  EXPECT_EQ(last->pData->id, UnitType::P_Swat) << "the dearest kind comes last";
  UiInput& input = world.system<UiInput>();
  auto tap = [&](GameObject& o) {
    const glm::vec2 at = o.getComponent<RectTransform>()->screenRect().centre();
    input.pointerDown(world, at);
    input.pointerUp(world, at);
  };
  tap(last->gameObject());
  EXPECT_EQ(spawner->unitSpawn, UnitType::P_Swat) << "the placement controller places the kind tapped";
  EXPECT_TRUE(last->isSelected());

  tap(*world.findObject("SpeedButton"));
  EXPECT_FLOAT_EQ(clock->speedUpFactor(), 1.5f);
  auto* notices = canvas->getComponentInChildren<NoticeController>();
  ASSERT_NE(notices, nullptr);
  EXPECT_GE(notices->lastTime(), 0) << "the speed notice went to the notice service";

  tap(*world.findObject("PauseButton"));
  world.stepSeconds(1);
  EXPECT_EQ(ui->TopMenu()->id(), MenuName::Setting);
  EXPECT_EQ(gameController->GameState(), GameState::Pause);
  GameObject* sound = world.findObject("Sound");
  ASSERT_NE(sound, nullptr);
  auto* sw = sound->getComponentInChildren<SwitchButton>();
  EXPECT_TRUE(sw->isOn) << "set from the profile through the authored actions";
  tap(sw->gameObject());
  EXPECT_FALSE(sw->isOn);
  tap(*world.findObject("Close"));
  // No step between the tap and these checks: closing the settings resumes the game and uncovers
  // the battle screen within the tap itself.
  EXPECT_EQ(gameController->GameState(), GameState::Playing);
  EXPECT_EQ(ui->TopMenu()->id(), MenuName::Gameplay);
}

// Each pass of the size loop starts and ends with the battle screen open, so the sizes do not
// depend on one another. A new screen added to the loop has to restore that state.
TEST_F(LayoutContentTest, ScreensFitPortraitTallAndLandscapeWindows) {
  world.step();
  gameController->BackToGame();
  energy->ResetEnergy();
  ui->ShowGameplayUI();
  for (glm::vec2 size : {glm::vec2(576, 1024), glm::vec2(1080, 2400), glm::vec2(1920, 1080), glm::vec2(1024, 768)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    ui_().setScreenSize(size);
    // Lets the layout take the new size and the opening animations finish. Measured earlier, parts
    // could still be sliding in or growing.
    world.stepSeconds(1.5f);
    checkFits("gameplay", liveControls(), true);
    checkLabelsFit("gameplay", ui->GetMenu(MenuName::Gameplay)->gameObject());

    ui->ShowPopupSetting(false);
    world.stepSeconds(1.5f);
    // Collected from the popup alone, because `liveControls` searches the whole canvas and would
    // bring in the battle screen beneath.
    std::vector<Selectable*> popup;
    ui->TopMenu()->gameObject().getComponentsInChildren(popup);
    checkFits("settings", popup, true);
    checkLabelsFit("settings", ui->TopMenu()->gameObject());
    ui->GetMenu<PopUpSetting>(MenuName::Setting)->OnClickClose();

    for (MenuName end : {MenuName::Win, MenuName::Lose}) {
      ui->ShowMenu(ui->GetMenu(end), true);
      // Pushed on top of the end screen, so `TopMenu` is now the reward panel and the end screen
      // has to be looked up by name.
      ui->ShowMenu(ui->GetMenu(MenuName::Rewards), false);
      world.stepSeconds(1.5f);
      // The lose screen's controls stay usable under the reward panel, so neither may overlap.
      std::vector<Selectable*> both;
      ui->GetMenu(end)->gameObject().getComponentsInChildren(both);
      ui->TopMenu()->gameObject().getComponentsInChildren(both);
      checkFits(enumName(end).data(), both, true);
      checkLabelsFit(enumName(end).data(), ui->GetMenu(end)->gameObject());
      ui->CloseAllMenus();
      world.stepSeconds(1);
    }
    // The fixture's daily reward was claimed the same day, so the daily popup does not open over
    // the main menu being measured.
    ui->ShowMainMenu();
    world.stepSeconds(1.5f);
    checkFits("main menu", liveControls(), true);
    checkLabelsFit("main menu", ui->GetMenu(MenuName::MainMenu)->gameObject());
    ui->ShowGameplayUI();
    world.stepSeconds(1.5f);

    ui->ShowRateUs(false);
    world.stepSeconds(3);
    std::vector<Selectable*> rate;
    ui->TopMenu()->gameObject().getComponentsInChildren(rate);
    checkFits("rating", rate, true);
    checkLabelsFit("rating", ui->TopMenu()->gameObject());
    // Reopens the battle screen beneath, which is where the next window size expects to begin.
    ui->CloseMenu(true);
    world.stepSeconds(1);
  }
  checkTexts("every screen");
}

}  // namespace
}  // namespace lh::test
