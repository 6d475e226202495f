#pragma once
// The save as the command line sees it (lanehold --print-save, --reset-save).

#include <string>

namespace lh {

class PreferenceStore;

// The stored save document, indented. False when there is nothing to show as JSON: no save
// yet (out is empty), or text that is not JSON (out holds the raw text); `problem` says which.
bool printableSaveDocument(const PreferenceStore& store, std::string& out, std::string& problem);

// What PlayerProfile::ResetProfile does to the store: the save becomes empty, so the next
// start makes a new profile. A stored save that cannot be read is first copied aside, as the
// game does; copies of unreadable saves are left alone. False (with the
// store's error in `problem`) when the store refused the write.
bool resetSavedProfile(PreferenceStore& store, std::string& problem);

}  // namespace lh
