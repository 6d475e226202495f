// The menus without a mouse, on the real session: the focus moves with the arrows and Tab,
// Enter taps the focused control, a ring marks it, and a focused slider moves with the keys.

#include "tests/game/startup/DesktopFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/startup/MenuFocus.h"
#include "game/units/AudioManager.h"

namespace lh::test {
namespace {

// Drives the menus of a booted session by key presses and checks where the focus lands, what a
// press does and when the ring goes. Each test boots first, since the helpers look up the live
// MenuFocus in the running world. Tests that need a certain control reach it by pressing Tab
// repeatedly and matching names, then judge movement by comparing screen rectangles taken before
// and after a key. The settings tests open their popup by a tap and let a second pass before the
// first key.
class MenuFocusTest : public DesktopFixture {
 protected:
  MenuFocus& focus() { return *game->world().findObjectOfType<MenuFocus>(); }
  std::string focusedName() {
    GameObject* o = focus().focused();
    return o ? o->name() : "";
  }
  UiRect rectOf(GameObject* o) { return o->getComponent<RectTransform>()->screenRect(); }
  // Tab until the control called `name` has the focus; false when the round never meets it.
  bool tabTo(const std::string& name, const std::string& parent = "") {
    // Tab is pressed before the focus is read, so a control that already has the focus is found
    // only when the round returns to it. The bound of 40 presses ends the search when the name is
    // never met.
    for (int i = 0; i < 40; ++i) {
      press(Key::Tab);
      GameObject* o = focus().focused();
      // Controls can share a name, so a given parent must match too: "Slider" counts only directly
      // under "MusicVolume".
      if (o && o->name() == name &&
          (parent.empty() || (o->transform().parent() && o->transform().parent()->gameObject().name() == parent)))
        return true;
    }
    return false;
  }
};

TEST_F(MenuFocusTest, TheKeyboardAloneStartsABattleAndTheFocusIsFramed) {
  boot(false);
  EXPECT_EQ(focus().focused(), nullptr) << "no ring until the keys are used";
  ASSERT_TRUE(tabTo("PlayButton"));
  GameObject* ring = game->world().findObject("FocusRing");
  ASSERT_NE(ring, nullptr);
  const UiRect around = rectOf(ring), play = rectOf(focus().focused());
  EXPECT_LT(around.x, play.x);
  EXPECT_LT(around.y, play.y);
  EXPECT_GT(around.right(), play.right());
  EXPECT_GT(around.bottom(), play.bottom());
  std::vector<Image*> edges;
  ring->getComponentsInChildren(edges);
  ASSERT_EQ(edges.size(), 8u);
  for (Image* edge : edges) EXPECT_GT(edge->colour.a, 0.4f);
  press(Key::Enter);
  EXPECT_TRUE(until(MenuName::Gameplay, 2));
}

TEST_F(MenuFocusTest, ArrowsMoveTheFocusTheWayTheyPoint) {
  boot(false);
  ASSERT_TRUE(tap("SettingButton"));
  ASSERT_TRUE(until(MenuName::Setting, 2));
  game->world().stepSeconds(1);
  press(Key::Tab);  // the focus on the first control, at the top
  ASSERT_NE(focus().focused(), nullptr);
  struct Step {
    Key key;
    glm::vec2 way;  // screen pixels, y down
  };
  for (const Step& s : {Step{Key::Down, {0, 1}}, Step{Key::Down, {0, 1}}, Step{Key::Up, {0, -1}},
                        Step{Key::Down, {0, 1}}}) {
    // The centre is taken before the press, because the focus may be another object afterwards. A
    // move from (288, 300) to (288, 420) on Down gives a dot product of 120; a focus that stays
    // put or moves purely sideways gives 0 and fails.
    const glm::vec2 from = rectOf(focus().focused()).centre();
    const std::string before = focusedName();
    press(s.key);
    ASSERT_NE(focus().focused(), nullptr);
    const glm::vec2 to = rectOf(focus().focused()).centre();
    EXPECT_GT(glm::dot(to - from, s.way), 0) << before << " -> " << focusedName();
  }
  // Along the bottom row (privacy and reset side by side), away and back.
  for (int i = 0; i < 10; ++i) press(Key::Down);
  // Right comes first and Left second, so the second step starts from wherever the first one
  // landed.
  for (const Step& s : {Step{Key::Right, {1, 0}}, Step{Key::Left, {-1, 0}}}) {
    const glm::vec2 from = rectOf(focus().focused()).centre();
    const std::string before = focusedName();
    press(s.key);
    const glm::vec2 to = rectOf(focus().focused()).centre();
    EXPECT_GT(glm::dot(to - from, s.way), 0) << before << " -> " << focusedName();
  }
  press(Key::Escape);
  EXPECT_TRUE(until(MenuName::MainMenu, 2));
  game->world().stepSeconds(1);
  press(Key::Enter);
  EXPECT_EQ(top(), MenuName::MainMenu) << "the closed popup's control is not tapped blindly";
}

TEST_F(MenuFocusTest, AFocusedSliderMovesWithLeftAndRight) {
  boot(false);
  ASSERT_TRUE(tap("SettingButton"));
  ASSERT_TRUE(until(MenuName::Setting, 2));
  game->world().stepSeconds(1);
  ASSERT_TRUE(tabTo("Slider", "MusicVolume"));
  // Three presses bring the music from full volume to 0.7, a tenth each, while the sound channel
  // stays at 1.0.
  for (int i = 0; i < 3; ++i) press(Key::Left);
  AudioSystem& audio = AudioSystem::of(game->world());
  EXPECT_NEAR(audio.channelVolume(AudioManager::kMusicChannel), 0.7f, 0.01f);
  EXPECT_NEAR(audio.channelVolume(AudioManager::kSoundChannel), 1.0f, 0.01f);
  GameObject* still = focus().focused();
  press(Key::Right);
  EXPECT_EQ(focus().focused(), still) << "left and right move the slider, not the focus";
  EXPECT_NEAR(audio.channelVolume(AudioManager::kMusicChannel), 0.8f, 0.01f);
}

TEST_F(MenuFocusTest, AMousePressTakesTheRingAway) {
  boot(false);
  press(Key::Tab);
  ASSERT_NE(focus().focused(), nullptr);
  Input& input = Input::of(game->world());
  // Press and release are both queued before the single world frame, which therefore sees the
  // whole click.
  input.beginFrame();
  input.pointerDown({5, 5});
  input.pointerUp({5, 5});
  game->world().frame(Autoplay::kFrameSeconds);
  EXPECT_EQ(focus().focused(), nullptr);
  EXPECT_EQ(game->world().findObject("FocusRing"), nullptr);
}

}  // namespace
}  // namespace lh::test
