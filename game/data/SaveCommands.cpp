/*
 * Shows or empties the stored save straight in a preference store, without building a
 * PlayerProfile. Both functions work on PlayerProfile::saveKey, return success as a bool and clear
 * `problem` when they succeed. Showing only reads the store. Emptying first copies an unreadable
 * save to a free key and gives up if that copy fails.
 */
#include "game/data/SaveCommands.h"

#include "engine/storage/PreferenceStore.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveDocument.h"

namespace lh {

bool printableSaveDocument(const PreferenceStore& store, std::string& out, std::string& problem) {
  std::string text;
  switch (store.lookupString(PlayerProfile::saveKey, text)) {
    case PreferenceStore::Lookup::Missing:
    case PreferenceStore::Lookup::Found: break;
    case PreferenceStore::Lookup::OtherKind:
      out.clear();
      problem = "The stored save is damaged: its value is not a text.";
      return false;
    case PreferenceStore::Lookup::Failed:
      out.clear();
      problem = "The stored save cannot be read: " + store.lastReason() + ".";
      return false;
  }
  // A missing key and the empty text that a reset stores both count as no save.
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
  // A save the game cannot read is kept aside first, as the game itself would at start-up.
  std::string text;
  PlayerPersistentData scratch;
  const PreferenceStore::Lookup found = store.lookupString(PlayerProfile::saveKey, text);
  // A value of another kind or a failed lookup counts as unreadable, just like text that
  // SaveDocument::Read refuses. The record parsed into `scratch` is dropped; only the verdict
  // matters.
  const bool readable = found == PreferenceStore::Lookup::Missing ||
                        (found == PreferenceStore::Lookup::Found && (text.empty() || SaveDocument::Read(text, scratch)));
  if (!readable && !store.copyToFreeKey(PlayerProfile::saveKey, PlayerProfile::unreadableKey, nullptr)) {
    problem = "the stored save cannot be read and could not be kept aside (" + store.lastReason() +
              "), so it is left as it is";
    return false;
  }
  if (store.setString(PlayerProfile::saveKey, "")) {
    problem.clear();
    return true;
  }
  problem = store.lastError();
  return false;
}

}  // namespace lh
