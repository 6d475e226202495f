#pragma once
// AdsBridge: the one holder, for the whole process, through which the services facade finds
// the rewarded-advertisement manager. A second bridge (a scene loaded again) removes itself
// and the first stays.

#include "engine/core/TypeInfo.h"
#include "game/services/AdsManager.h"

namespace lh {

class AdsBridge : public Component {
  LH_COMPONENT(AdsBridge, Component)

 public:
  Ref<AdsManager> adsManager;

  static void describe(FieldTable<AdsBridge>& f) { f.field("adsManager", &AdsBridge::adsManager); }

  // The bridge of the process, or nullptr before one was created.
  static AdsBridge* instance() { return instance_.get(); }

  void awake() override;

 private:
  static inline Ref<AdsBridge> instance_;
};

}  // namespace lh
