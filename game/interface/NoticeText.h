#pragma once
// NoticeText: one floating notice on screen: a short message that rises and shrinks away.
// Notices are reused once they have gone.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"

#include <string>

namespace lh {

class NoticeText : public Component {
  LH_COMPONENT(NoticeText, Component)

 public:
  Ref<Text> text;  // the message

  static void describe(FieldTable<NoticeText>& f) { f.field("text", &NoticeText::text); }

  void SetText(const std::string& message);
  void onEnable() override { transform().setLocalScale(glm::vec3(1)); }
};

}  // namespace lh
