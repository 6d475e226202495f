#pragma once
// EventHandler: a stand-in click target for authoring: it only notes the click in the log.

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace lh {

class EventHandler : public Component {
  LH_COMPONENT(EventHandler, Component)

 public:
  static void describe(FieldTable<EventHandler>&) {}

  template <class T>
  void OnClick(T) { log::info("Clicked"); }
};

}  // namespace lh
