/*
 * CallGDPR asks the consent SDK for an update; the answer arrives in OnConsentInfoUpdated, which
 * may lead on to the form. Both callbacks end in InitADS, after a failure too, and
 * ShowGDPRPopupDone lets only the first call through. The callbacks hold a Ref instead of a bare
 * pointer, so an answer that comes after the component is gone does nothing.
 */
#include "game/services/GDPRScript.h"

#include "engine/core/Log.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdsBridge.h"
#include "game/services/OstrelBridge.h"

namespace lh {
namespace {

// Looks the component up again after the wait, since it may be destroyed during that frame.
Routine InitAdsAfterFrame(Ref<GDPRScript> self) {
  co_await NextFrame();
  if (GDPRScript* g = self.get()) g->InitADS();
}

}  // namespace

LH_DEFINE_COMPONENT(GDPRScript)

void GDPRScript::CallGDPR() {
  if (!services_) {
    log::error("The consent step has no SDK attached");
    return;
  }
  const ServiceSettings& settings = services_->settings();
  ConsentRequest request;
  request.tagForUnderAgeOfConsent = false;
  if (test) {
    request.debug = true;
    request.debugGeographyEea = true;
    request.testDeviceIds = settings.testDeviceIds;
  }
  Ref<GDPRScript> self(this);
  services_->consent().requestInfoUpdate(request, [self](const std::optional<std::string>& error) {
    if (GDPRScript* g = self.get()) g->OnConsentInfoUpdated(error);
  });
  // Read now, before the update has answered: on a first start it tells what the last start
  // learnt, so the privacy button may only show from the next start on.
  const bool required = services_->consent().privacyOptionsStatus() == PrivacyOptionsStatus::Required;
  if (OstrelBridge* bridge = OstrelBridge::Instance()) bridge->isHaveGDPR = required;
  log::info("{}", required ? "GDPR require" : "Not GDPR require");
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<std::string>& error) {
  if (error) {
    log::error("Consent information update failed: {}", *error);
    InitAdsNextFrame();
    return;
  }
  Ref<GDPRScript> self(this);
  services_->consent().loadAndShowFormIfRequired([self](const std::optional<std::string>& formError) {
    GDPRScript* g = self.get();
    if (!g) return;
    if (formError) log::error("Consent form failed: {}", *formError);
    g->InitAdsNextFrame();
  });
}

// An inactive or disabled component starts the advertisements at once, without the routine and its
// one-frame wait.
void GDPRScript::InitAdsNextFrame() {
  if (isActiveAndEnabled()) startRoutine(InitAdsAfterFrame(Ref<GDPRScript>(this)));
  else InitADS();
}

void GDPRScript::InitADS() {
  if (ShowGDPRPopupDone) return;
  // Set before the manager is looked up, so a missing manager is logged once and a later call does
  // not try again.
  ShowGDPRPopupDone = true;
  AdsBridge* bridge = AdsBridge::instance();
  if (AdsManager* ads = bridge ? bridge->adsManager.get() : nullptr) ads->InitAdsSdk();
  else log::error("No advertisement manager to start");
}

}  // namespace lh
