// The settings popup from the main menu: the privacy button is there from the first start, and
// the reset the command line's --reset-save stands beside asks for a second tap before it
// starts a new profile. Beside it, the main menu's squad line.

#include "engine/ui/Text.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/MainMenuUI.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/UIController.h"
#include "tests/game/startup/FlowFixture.h"

namespace lh::test {
namespace {

using SettingsTest = FlowFixture;

TEST_F(SettingsTest, ResetAsksForASecondTapThenStartsANewProfile) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  PlayerProfile* profile = PlayerProfile::Instance();
  profile->SetCoin(1234);
  profile->UserData().currentProgress = 5;
  profile->OnSaveDataModified();
  ASSERT_TRUE(tap("SettingButton"));
  ASSERT_TRUE(until(MenuName::Setting, 2));
  game->world().stepSeconds(1);
  EXPECT_TRUE(game->world().findObject("Privacy")) << "privacy is offered from the first start";

  ASSERT_TRUE(tap("Reset"));
  game->world().stepSeconds(0.2f);
  auto* popup = UIController::Instance()->GetMenu<PopUpSetting>(MenuName::Setting);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->resetLabel->text, PopUpSetting::kConfirmText);
  EXPECT_EQ(profile->Coin(), 1234) << "one tap resets nothing";

  game->world().stepSeconds(PopUpSetting::kConfirmSeconds + 1);  // too late: asks again
  ASSERT_TRUE(tap("Reset"));
  game->world().stepSeconds(0.2f);
  EXPECT_EQ(profile->Coin(), 1234);
  ASSERT_TRUE(tap("Reset"));
  game->world().stepSeconds(2);
  profile = PlayerProfile::Instance();
  EXPECT_EQ(profile->UserData().currentProgress, 0);
  EXPECT_NE(profile->Coin(), 1234) << "a new profile";
}

// The main menu names the squad as the shop names its kinds.
TEST_F(SettingsTest, TheMainMenuNamesTheSquadAsTheShopDoes) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  auto* menu = game->world().findObjectOfType<MainMenuUI>();
  ASSERT_TRUE(menu && menu->squadText);
  const std::string shown = menu->squadText->text;
  EXPECT_NE(shown.find("Punch Combo"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("PunchCombo"), std::string::npos) << shown;
}

}  // namespace
}  // namespace lh::test
