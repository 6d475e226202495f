#include "game/data/SaveCommands.h"

#include "engine/storage/PreferenceStore.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveDocument.h"

namespace lh {

bool printableSaveDocument(const PreferenceStore& store, std::string& out, std::string& problem) {
  const std::string text = store.getString(PlayerProfile::saveKey);
  if (text.empty()) {
    out.clear();
    problem = "No save is stored yet; the next start makes a new profile.";
    return false;
  }
  std::string error;
  if (!SaveDocument::Pretty(text, out, &error)) {
    out = text;
    problem = "The stored save is not JSON (" + error + "); its text is shown as it is.";
    return false;
  }
  problem.clear();
  return true;
}

bool resetSavedProfile(PreferenceStore& store, std::string& problem) {
  if (store.setString(PlayerProfile::saveKey, "")) {
    problem.clear();
    return true;
  }
  problem = store.lastError();
  return false;
}

}  // namespace lh
