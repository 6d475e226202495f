#pragma once
// Helper: the short form of large numbers on labels ("1.5K", "-2M"), and a unit kind's name
// as the player reads it.
//
// Numbers are always written with "." as the decimal separator and no digit grouping: the
// game runs in the C locale, so a label reads the same on every system.

#include <string>
#include <string_view>

namespace lh {

class Helper {
 public:
  // `number` with at most `digitCount` decimals (trailing zeros and a bare point dropped:
  // 1234.5, 7, 0.46). When that is longer than `lengthCap` characters, it is divided by the
  // largest of 1000000000 "B", 1000000 "M", 1000 "K" that its absolute value reaches and
  // written the same way with the suffix; when none is reached, the long form is kept.
  // Floats carry about seven significant digits, so the number is read at seven digits and
  // then rounded half away from zero, as a person would round it (0.125 -> 0.13).
  static std::string AbbreviateNumber(float number, int digitCount, int lengthCap);

  // The first step alone: `number` with at most `digitCount` decimals.
  static std::string FormatNumber(float number, int digitCount);

  // A kind's name for the player: its identifier without the side's prefix, words apart
  // ("P_PunchCombo" -> "Punch Combo"). Saves and analytics keep the identifier itself.
  static std::string KindDisplayName(std::string_view kind);
};

}  // namespace lh
