#pragma once
// GDPRScript: the consent step of every start. It updates the player's consent information,
// notes whether a privacy-options button is needed, shows the consent form when the player
// must still answer, and then (answered, not needed, or failed alike) starts the
// advertisements.

#include "engine/core/TypeInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace lh {

class OutsideServices;

class GDPRScript : public Component {
  LH_COMPONENT(GDPRScript, Component)

 public:
  bool ShowGDPRPopupDone = false;  // the step has ended and the advertisements were started
  bool test = false;               // send the consent SDK's debug settings with the request

  static void describe(FieldTable<GDPRScript>& f) { f.field("test", &GDPRScript::test); }

  void attach(std::shared_ptr<OutsideServices> services) { services_ = std::move(services); }

  void CallGDPR();
  void OnConsentInfoUpdated(const std::optional<std::string>& error);
  void InitADS();

 private:
  void InitAdsNextFrame();

  std::shared_ptr<OutsideServices> services_;
};

}  // namespace lh
