/*
 * Registers the component types and ties operation names to methods of AdCard and ConsentDialog. A
 * static flag makes each call after the first return at once, so the entries are made once per
 * process.
 */
#include "game/services/ServiceTypes.h"

#include "engine/ui/UiActions.h"
#include "engine/ui/UiTypes.h"
#include "game/services/AdCard.h"
#include "game/services/AdsBridge.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConsentDialog.h"
#include "game/services/GDPRScript.h"
#include "game/services/OstrelBridge.h"

namespace lh {

void registerServiceTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerUiTypes();
  TypeInfo::registerType<OstrelBridge>();
  TypeInfo::registerType<AnalyticsManager>();
  TypeInfo::registerType<GDPRScript>();
  TypeInfo::registerType<AdsManager>();
  TypeInfo::registerType<AdsBridge>();
  TypeInfo::registerType<AdCard>();
  TypeInfo::registerType<ConsentDialog>();
  // The string argument is ignored; Accept and Decline differ only in the bool they pass to
  // ConsentDialog::Answer.
  UiActions::define<AdCard>("Close", [](AdCard& c, const std::string&) { c.Close(); });
  UiActions::define<ConsentDialog>("Accept", [](ConsentDialog& c, const std::string&) { c.Accept(); });
  UiActions::define<ConsentDialog>("Decline", [](ConsentDialog& c, const std::string&) { c.Decline(); });
}

}  // namespace lh
