#pragma once
// RewardLook: how a reward reads on a wheel slot or the reward panel besides its picture: a
// short caption ("COINS", "NUKE", the kind's name) and the colour of the disc it sits on
// (gold for coins, red for the nuke, blue for the unit booster, teal for a unit kind).

#include "game/data/RewardData.h"

#include <glm/vec4.hpp>

#include <string>

namespace lh {

class Image;
class Text;

struct RewardLook {
  static std::string Caption(const RewardData& reward);
  static glm::vec4 Colour(const RewardData& reward);
  // The picture: the record's own icon, or the kind's or the booster's.
  static std::string Icon(const RewardData& reward);
  // Puts the reward's picture on `icon` and, where it has one, hides `caption` (either may be
  // null). True when a picture shows.
  static bool ShowIcon(const RewardData& reward, Image* icon, Text* caption);
};

}  // namespace lh
