/*
 * Turns a dependency status into its text; a value outside the enumerators falls past the switch
 * and reads as UnavailableOther.
 */
#include "engine/services/Analytics.h"

namespace lh {

const char* analyticsDependenciesName(AnalyticsDependencies status) {
  switch (status) {
    case AnalyticsDependencies::Available: return "Available";
    case AnalyticsDependencies::UnavailableMissing: return "UnavailableMissing";
    case AnalyticsDependencies::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

}  // namespace lh
