/*
 * Puts a message into the notice's label, or does nothing without one.
 */
#include "game/interface/NoticeText.h"

namespace lh {

LH_DEFINE_COMPONENT(NoticeText)

void NoticeText::SetText(const std::string& message) {
  Text* t = text.get();
  if (!t) return;
  t->setText("");
  t->setText(message);
}

}  // namespace lh
