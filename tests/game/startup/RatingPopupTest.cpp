// The rating popup as a player reaches it from the main menu's settings: its stars are
// pictures that light up to the one tapped, and RATE always answers: the store page opens,
// or, when this desktop has no way to open a link, a notice says so.

#include "engine/core/World.h"
#include "engine/render/Screenshot.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/GameIcons.h"
#include "game/interface/NoticeText.h"
#include "game/interface/PopupRateUs.h"
#include "game/interface/Star.h"
#include "tests/game/startup/FlowFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lh::test {
namespace {

class RatingPopupTest : public FlowFixture {
 protected:
  // The game on services whose link opener is `opener`, at the rating popup.
  void openRating(const std::string& opener) {
    ServiceSettings s;
    s.adLoadDelay = 0;
    s.consentRegion = false;
    s.linkOpener = opener;
    AutoplayOptions options;
    options.seed = 5;
    options.services = std::make_shared<OutsideServices>(s, dir.path().string());
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    game->world().stepSeconds(1.5f);
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("SettingButton"));
    ASSERT_TRUE(until(MenuName::Setting, 2));
    game->world().stepSeconds(1);
    ASSERT_TRUE(tap("Rate"));
    ASSERT_TRUE(until(MenuName::RateUs, 2));
    game->world().stepSeconds(1);
  }
  std::string shownNotice() {
    for (NoticeText* n : game->world().findObjectsOfType<NoticeText>())
      if (n->gameObject().activeInHierarchy() && n->text) return n->text->text;
    return "";
  }
  std::vector<Star*> stars() {
    std::vector<Star*> out;
    for (int i = 1; i <= 5; ++i) {
      GameObject* o = game->world().findObject("Star" + std::to_string(i));
      out.push_back(o ? o->getComponent<Star>() : nullptr);
    }
    return out;
  }
  TempFolder dir;
};

TEST_F(RatingPopupTest, StarsArePicturesThatLightUpToTheOneTapped) {
  openRating("true");
  ASSERT_TRUE(tap("Star3"));
  std::vector<bool> lit;
  for (Star* s : stars()) lit.push_back(s && s->isGold());
  EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));

  // Drawn, a lit star is gold in its middle and the panel shows at its box's corner: a star's
  // shape, not a square of colour.
  game->world().frame(Autoplay::kFrameSeconds);
  const Picture picture = renderToImageWithUi(game->world(), nullptr, 576, 1024);
  ASSERT_FALSE(picture.empty());
  const UiRect box = stars()[0]->gameObject().getComponent<RectTransform>()->screenRect();
  const glm::u8vec4 middle = picture.pixel(int(box.centre().x), int(box.centre().y + box.h * 0.05f));
  const glm::u8vec4 corner = picture.pixel(int(box.x + 3), int(box.y + 3));
  auto gold = [](glm::u8vec4 p) { return p.r > 200 && p.g > 150 && p.b < 120; };
  EXPECT_TRUE(gold(middle)) << "middle " << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);
  EXPECT_FALSE(gold(corner)) << "corner " << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);

  for (Star* s : stars()) {
    Image* unlit = s->gameObject().getComponent<Image>();
    ASSERT_TRUE(unlit && s->goldStar);
    EXPECT_TRUE(GameIcons::HasPicture(unlit->sprite)) << s->gameObject().name() << " shows " << unlit->sprite;
    EXPECT_TRUE(GameIcons::HasPicture(s->goldStar->sprite)) << s->gameObject().name() << " lit shows " << s->goldStar->sprite;
    std::vector<Text*> texts;
    s->gameObject().getComponentsInChildren(texts);
    for (Text* t : texts) ADD_FAILURE() << "a star drawn as the text \"" << t->text << "\"";
  }
}

struct RateCase {
  const char* what;
  bool openerWorks;
  const char* star;
  bool notice;
};

TEST_F(RatingPopupTest, RateAnswersWithTheStorePageOrANotice) {
  const RateCase cases[] = {
      {"five stars, no opener", false, "Star5", true},
      {"four stars, no opener", false, "Star4", true},
      {"five stars, a working opener", true, "Star5", false},
      // A low rating never goes to the store, so there is nothing to fail.
      {"two stars, no opener", false, "Star2", false},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.what);
    game.reset();
    std::string opener = "lanehold-no-such-opener";
    if (c.openerWorks) {
      opener = dir.write("opener.sh", "#!/bin/sh\nexit 0\n");
      std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    openRating(opener);
    ASSERT_TRUE(tap(c.star));
    ASSERT_TRUE(tap("RateButton"));
    game->world().frame(Autoplay::kFrameSeconds);
    if (c.notice)
      EXPECT_EQ(shownNotice(), PopupRateUs::kNoStoreNotice);
    else
      EXPECT_NE(shownNotice(), PopupRateUs::kNoStoreNotice);
    game->session().services().linkOpener().waitAll();
  }
}

}  // namespace
}  // namespace lh::test
