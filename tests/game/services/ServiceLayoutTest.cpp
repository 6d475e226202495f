/*
 * Loads the advertisement card and the consent dialog from the real content folder and works them
 * as a player would, by time passing and by taps on their buttons. SetUp mounts the content,
 * builds both objects and keeps their components; the tests then open one with a callback, step
 * the world and compare the collected answers. Collecting them in a vector catches a second answer
 * as well as a wrong one.
 */
#include "engine/storage/ContentLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdCard.h"
#include "game/services/ConsentDialog.h"
#include "game/services/ServiceTypes.h"

#include <gtest/gtest.h>

namespace lh::test {
namespace {

// The advertisement card and the consent dialog as authored, on a portrait screen.
class ServiceLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component types must be known before the templates that use them are built.
    registerServiceTypes();
    world.makeCurrent();
    world.system<UiSystem>().setScreenSize({576, 1024});
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
    for (const char* name : {"UI_AdCard", "UI_Consent"}) {
      GameObject* tmpl = world.system<ContentLoader>().getTemplate(world, name, &error);
      ASSERT_NE(tmpl, nullptr) << error.text();
      // Order matters: built[0] is the card and built[1] the dialog from here on.
      built.push_back(world.instantiate(*tmpl, nullptr, false));
    }
    card = built[0]->getComponent<AdCard>();
    dialog = built[1]->getComponent<ConsentDialog>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(dialog, nullptr);
  }
  // The store is shared by the whole process, so the mount must not outlive the test.
  void TearDown() override { ResourceStore::shared().unmount(); }

  // Presses and releases at the centre of the object's screen rectangle, so the tap depends on the
  // authored layout. A failed ASSERT leaves only this helper; the calling test goes on.
  void tap(const char* name) {
    GameObject* o = world.findObject(name);
    ASSERT_NE(o, nullptr) << name;
    const glm::vec2 at = o->getComponent<RectTransform>()->screenRect().centre();
    world.system<UiInput>().pointerDown(world, at);
    world.system<UiInput>().pointerUp(world, at);
  }

  World world;
  std::vector<GameObject*> built;
  AdCard* card = nullptr;
  ConsentDialog* dialog = nullptr;
};

TEST_F(ServiceLayoutTest, TheCardCountsDownOnRealTimeAndCompletesAtTheEnd) {
  std::vector<bool> results;
  world.clock().timeScale = 0;  // a paused battle does not stop the advertisement
  card->Present(3, [&](bool watched) { results.push_back(watched); });
  // 1.05 of 3 seconds leaves 1.95, shown rounded up as 2. The extra 0.05 keeps the check clear of
  // the change of digit, and the next two seconds pass the end at 3.05.
  world.stepSeconds(1.05f);
  EXPECT_EQ(card->countdown->text, "Reward in 2");
  EXPECT_TRUE(results.empty());
  world.stepSeconds(2);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(built[0]->activeSelf());
}

TEST_F(ServiceLayoutTest, ClosingTheCardEarlyEndsItWithoutTheReward) {
  std::vector<bool> results;
  card->Present(5, [&](bool watched) { results.push_back(watched); });
  world.stepSeconds(1);
  tap("Close");
  // Seven seconds in all, past the card's five: a countdown still running after the close would
  // add a second result.
  world.stepSeconds(6);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(built[0]->activeSelf());
}

TEST_F(ServiceLayoutTest, TheConsentDialogAnswersOnceByItsButtons) {
  // Both rounds use the same dialog, which shows that it can be asked again after it has closed.
  for (auto [button, expected] : {std::pair{"Accept", true}, {"Decline", false}}) {
    std::vector<bool> answers;
    dialog->Ask([&](bool accepted) { answers.push_back(accepted); });
    world.step();
    tap(button);
    world.step();
    EXPECT_EQ(answers, std::vector<bool>{expected}) << button;
    EXPECT_FALSE(built[1]->activeSelf());
  }
}

}  // namespace
}  // namespace lh::test
