#pragma once
// PortraitBaker: the portraits of unit kinds, drawn by the game's own renderer from each
// kind's model as the battle camera sees it, onto a team-coloured disc ringed in the kind's
// accent colour, and kept in one atlas of square cells. A portrait is
// baked the first time the interface draws its name ("Icon_P_Swat", "Icon_E_Witch"), so start-up
// pays nothing and a screen pays only for the kinds it shows. Baking needs a current GL
// context; without one nothing is baked and the name draws as a plain colour until one exists.

#include "engine/render/Picture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lh {

class SpriteLibrary;

class PortraitBaker {
 public:
  static constexpr int kCell = 128;   // pixels per portrait, square
  static constexpr int kColumns = 8;  // the atlas is kColumns x kRows cells
  static constexpr int kRows = 8;
  static constexpr const char* kMakerKey = "portraits";

  // The model a portrait name shows: "Icon_P_Swat" -> "Model_P_Swat", "Icon_E_Witch" ->
  // "Model_E_Witch_City" (enemies in their city look); "" for a name that is no portrait.
  static std::string ModelFor(std::string_view sprite);
  // The same, written into `into` (whose room is reused).
  static void ModelFor(std::string_view sprite, std::string& into);
  // A portrait name whose model is in the content.
  bool Claims(std::string_view sprite) const;

  // The cell a name is baked into: the same for the same name, a fresh one for each new name;
  // -1 once the atlas is full.
  int CellOf(const std::string& sprite);
  // Its pixel rectangle in the atlas (x, y, w, h, rows from the top).
  static glm::ivec4 CellRect(int cell);

  // Bakes the portrait and adds it to `library`; false (logged once per name) when its model
  // cannot be built or nothing can be drawn.
  bool Bake(SpriteLibrary& library, std::string_view sprite);

  // Lets `library` bake portraits on demand.
  void Install(SpriteLibrary& library);

  const std::shared_ptr<Picture>& atlas() const { return atlas_; }
  double bakeSeconds() const { return bakeSeconds_; }  // spent baking so far
  int baked() const { return baked_; }

  static PortraitBaker& shared();

 private:
  // The model drawn alone into a transparent picture of kCell pixels, framed to fit.
  static Picture Draw(const std::string& model);

  std::shared_ptr<Picture> atlas_;
  std::map<std::string, int, std::less<>> cells_;
  std::map<std::string, bool, std::less<>> failed_;
  double bakeSeconds_ = 0;
  int baked_ = 0;
};

}  // namespace lh
