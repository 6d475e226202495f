#pragma once
// SaveDocument: the text form of the player's save, kept under one preference-store key.
//
// A compact JSON object whose members are the fields of PlayerPersistentData, named and
// ordered as there: kind lists as arrays of UnitType numbers, kind- and booster-keyed
// objects with the value names as keys ("P_Barrie", "Nuke"), date-times in ISO 8601 (see
// DateTime), numbers as 32-bit integers. The reader takes members in any order, ignores
// members it does not know, and keeps the record's default for a member that is absent or
// null; anything else it cannot take (broken JSON, a wrong type, a number out of range, a bad
// date) makes the whole document unreadable, with the member at fault named. Kinds this game
// does not know are left out (and logged), so that no unknown kind reaches the squad.

#include "game/data/PlayerPersistentData.h"

#include <string>
#include <string_view>

namespace lh {

class SaveDocument {
 public:
  static std::string Write(const PlayerPersistentData& data);
  // Reads `text` into `out` (which starts from the record's defaults). On failure returns
  // false, leaves `out` untouched and says why in `error` ("coin: expected a whole number...").
  static bool Read(std::string_view text, PlayerPersistentData& out, std::string* error = nullptr);
  // The stored text pretty-printed (members in stored order), or false with the parse error.
  static bool Pretty(std::string_view text, std::string& out, std::string* error = nullptr);

  // Deeper nesting than this is refused before anything is built from it.
  static constexpr int kMaxDepth = 64;
};

}  // namespace lh
