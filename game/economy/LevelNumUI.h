#pragma once
// LevelNumUI: one level button of the unit information popup: the level's number on the
// level's colour; a click shows that level's statistics and model.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/ExtendButton.h"

#include <functional>
#include <string>

namespace lh {

class LevelNumUI : public ExtendButton {
  LH_COMPONENT(LevelNumUI, ExtendButton)
 public:
  Ref<Text> levelNumText;  // found among its children when created
  Ref<Image> bgImage;      // its own image, found when created
  int32_t levelIndex = 0;  // the level it shows, from 1

  static void describe(FieldTable<LevelNumUI>&) {}

  void Setup(glm::vec2 pos, const std::string& color, int levelIndex, std::function<void()> action);

  void awake() override;
};

}  // namespace lh
