/*
 * Turns a reward's type and id into the caption, colour and picture the interface shows. ShowIcon
 * resolves the sprite name through Icon, then leaves it to GameIcons whether a picture shows in
 * place of the caption.
 */
#include "game/interface/RewardLook.h"

#include "game/data/GameDataManager.h"
#include "game/interface/GameIcons.h"

#include "engine/ui/Image.h"

namespace lh {

std::string RewardLook::Caption(const RewardData& reward) {
  switch (reward.rewardType) {
    case RewardType::Gold: return "COINS";
    case RewardType::Booster: return reward.boosterId == BoosterType::Nuke ? "NUKE" : "UNIT BOOST";
    case RewardType::Unit: {
      std::string name(enumName(reward.unitId));
      // Drops the enumerator's prefix, so P_Tank reads "Tank".
      return name.rfind("P_", 0) == 0 ? name.substr(2) : name;
    }
  }
  return {};
}

glm::vec4 RewardLook::Colour(const RewardData& reward) {
  switch (reward.rewardType) {
    case RewardType::Gold: return {1.0f, 0.78f, 0.18f, 1};
    case RewardType::Booster:
      return reward.boosterId == BoosterType::Nuke ? glm::vec4(0.93f, 0.33f, 0.27f, 1) : glm::vec4(0.2f, 0.52f, 0.9f, 1);
    case RewardType::Unit: return {0.12f, 0.7f, 0.66f, 1};
  }
  return glm::vec4(1);
}

std::string RewardLook::Icon(const RewardData& reward) {
  GameDataManager* data = GameDataManager::Instance();
  switch (reward.rewardType) {
    case RewardType::Unit:
      if (data) return data->GetPlayerUnitSpr(reward.unitId);
      break;
    case RewardType::Booster:
      if (auto b = data ? data->GetBoosterData(reward.boosterId) : nullptr) return b->icon;
      break;
    case RewardType::Gold: break;
  }
  // Coins come straight here; a unit without game data or a booster without a record falls back to
  // the reward's own icon.
  return reward.icon;
}

bool RewardLook::ShowIcon(const RewardData& reward, Image* icon, Text* caption) {
  // With no image to draw on, the caption is left as it was.
  if (!icon) return false;
  icon->sprite = Icon(reward);
  return GameIcons::Show(icon, caption);
}

}  // namespace lh
