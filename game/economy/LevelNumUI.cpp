/*
 * Fills a level button in two steps: waking finds the label and background if they were left
 * unset, then Setup writes one level's position, sprite, number and click action into them.
 */
#include "game/economy/LevelNumUI.h"

#include "engine/ui/RectTransform.h"

namespace lh {

LH_DEFINE_COMPONENT(LevelNumUI)

namespace {

Text* findText(Transform& t) {
  for (Transform* k : t.children()) {
    if (Text* text = k->gameObject().getComponent<Text>()) return text;
    if (Text* deeper = findText(*k)) return deeper;
  }
  return nullptr;
}

}  // namespace

void LevelNumUI::awake() {
  ExtendButton::awake();
  if (!levelNumText) levelNumText = findText(transform());
  if (!bgImage) bgImage = gameObject().getComponent<Image>();
}

void LevelNumUI::Setup(glm::vec2 pos, const std::string& color, int level, std::function<void()> action) {
  levelIndex = level;
  if (auto* rt = gameObject().getComponent<RectTransform>())
    rt->anchoredPosition = pos;
  else
    transform().setLocalPosition({pos.x, pos.y, 0});
  if (Image* bg = bgImage.get()) bg->sprite = color;
  if (Text* t = levelNumText.get()) t->setText(std::to_string(level));
  // Earlier listeners go first, so a button that is set up again runs just the newest action.
  RemoveAllListeners();
  AddListener(std::move(action));
}

}  // namespace lh
