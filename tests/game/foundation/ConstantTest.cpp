/*
 * Checks how the game's collision layers relate to its teams. One test maps a layer or a team to
 * the opposing side, with 0 as the answer where there is none. The other registers the layer
 * names, looks them up in both directions and ties them to the spelling of the team names.
 */
#include "game/foundation/Constant.h"

#include "engine/core/Layers.h"

#include <gtest/gtest.h>

#include <cctype>

namespace lh {
namespace {

TEST(ConstantTest, TheOppositeLayerIsTheOtherSideOrZero) {
  // Beyond the two sides, even 31 and the invalid -1 must give 0 and not a stray index.
  const std::pair<int, int> byLayer[] = {
      {Constant::PLAYER_LAYER, Constant::ENEMY_LAYER}, {Constant::ENEMY_LAYER, Constant::PLAYER_LAYER},
      {Constant::MAP_LAYER, 0},   {Constant::DEFAULT_LAYER, 0}, {Constant::IGNORE_RAYCAST_LAYER, 0},
      {Constant::UNIT_BOX_LAYER, 0}, {31, 0}, {-1, 0}};
  for (auto [layer, opposite] : byLayer) EXPECT_EQ(Constant::OpositeLayer(layer), opposite) << layer;

  EXPECT_EQ(Constant::OPPOSITE_LAYER(Team::PLAYER), Constant::ENEMY_LAYER);
  EXPECT_EQ(Constant::OPPOSITE_LAYER(Team::ENEMY), Constant::PLAYER_LAYER);
  EXPECT_EQ(Constant::OPPOSITE_LAYER(Team::DEFAULT), 0);
}

TEST(ConstantTest, TheGameNamesItsLayersAndATeamsLayerIsItsLowerCaseName) {
  // The lookups below rest on this registration, so it comes first.
  Constant::registerLayerNames();
  const std::pair<const char*, int> names[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
      {"player", 6},  {"enemy", 7},         {"map", 8},            {"preview", 9}, {"prop", 10},
      {"unitBox", 11}};
  for (auto [name, layer] : names) {
    EXPECT_EQ(layerFromName(name), layer) << name;
    EXPECT_EQ(layerName(layer), name);
  }
  const std::pair<Team, int> teams[] = {{Team::PLAYER, Constant::PLAYER_LAYER},
                                        {Team::ENEMY, Constant::ENEMY_LAYER}};
  for (auto [team, layer] : teams) {
    std::string lower(enumName(team));
    // tolower is undefined for negative values, and a plain char may be negative, hence the cast
    // to unsigned first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(layerFromName(lower), layer) << lower;
  }
}

}  // namespace
}  // namespace lh
