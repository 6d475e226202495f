/*
 * Turns numbers and kind names into short display text. FormatNumber works on a string of decimal
 * digits, which it splits, rounds and trims, and AbbreviateNumber calls it again on a scaled value
 * when the plain text is too long.
 */
#include "game/foundation/Helper.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace lh {

std::string Helper::FormatNumber(float number, int digitCount) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  if (digitCount < 0) digitCount = 0;
  const bool negative = std::signbit(number);

  // Seven significant digits, "d.dddddde±x": the digits a float really holds.
  const std::string sci = fmt::format("{:.6e}", std::fabs(static_cast<double>(number)));
  const size_t e = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);  // 7 digits, no point
  const int exponent = std::atoi(sci.c_str() + e + 1);
  // For 1234.5 the digits are "1234500" and the exponent 3, so four digits go before the point.
  // For 0.05 the count is -1, which puts one zero ahead of the digits in the fraction.
  const int intCount = exponent + 1;  // digits before the point (may be <= 0)

  std::string intPart;
  std::string fracPart;
  if (intCount <= 0) {
    intPart = "0";
    fracPart = std::string(static_cast<size_t>(-intCount), '0') + digits;
  } else if (intCount >= static_cast<int>(digits.size())) {
    intPart = digits + std::string(static_cast<size_t>(intCount) - digits.size(), '0');
  } else {
    intPart = digits.substr(0, static_cast<size_t>(intCount));
    fracPart = digits.substr(static_cast<size_t>(intCount));
  }

  // Round half away from zero at `digitCount` decimals, on the decimal digits themselves.
  if (fracPart.size() > static_cast<size_t>(digitCount)) {
    const bool roundUp = fracPart[static_cast<size_t>(digitCount)] >= '5';
    fracPart.resize(static_cast<size_t>(digitCount));
    if (roundUp) {
      std::string all = intPart + fracPart;
      int i = static_cast<int>(all.size()) - 1;
      while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++all[static_cast<size_t>(i)];
      } else {
        // Every digit was a nine: 9.99 at one decimal goes from "99" to "00" to "100". Splitting
        // from the back then gives "10" and "0", shown as "10".
        all.insert(all.begin(), '1');
      }
      const size_t split = all.size() - fracPart.size();
      intPart = all.substr(0, split);
      fracPart = all.substr(split);
    }
  }
  while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
  const size_t lead = intPart.find_first_not_of('0');
  intPart = lead == std::string::npos ? "0" : intPart.substr(lead);

  std::string text = intPart;
  if (!fracPart.empty()) text += "." + fracPart;
  // A value that rounds to zero is shown as "0", never "-0".
  if (negative && text != "0") text.insert(text.begin(), '-');
  return text;
}

// The cap decides whether to shorten and is not applied to the result. With one decimal and a cap
// of 5, 1500000 becomes "1.5M"; a long text below 1000 stays whole.
std::string Helper::AbbreviateNumber(float number, int digitCount, int lengthCap) {
  std::string text = FormatNumber(number, digitCount);
  if (static_cast<int>(text.size()) <= lengthCap || !std::isfinite(number)) return text;
  struct Suffix {
    float divisor;
    const char* letter;
  };
  static constexpr Suffix kSuffixes[] = {{1000000000.0f, "B"}, {1000000.0f, "M"}, {1000.0f, "K"}};
  // Largest divisor first, or millions would stop at "K".
  for (const Suffix& s : kSuffixes) {
    if (s.divisor <= std::fabs(number)) return FormatNumber(number / s.divisor, digitCount) + s.letter;
  }
  return text;
}

// "A_BigRed_Car" becomes "Big Red Car": the prefix goes, capitals open a new word, and the
// underscore's space is not doubled.
std::string Helper::KindDisplayName(std::string_view kind) {
  if (kind.size() > 2 && kind[1] == '_') kind.remove_prefix(2);
  std::string out;
  for (char c : kind) {
    if (c >= 'A' && c <= 'Z' && !out.empty() && out.back() != ' ') out += ' ';
    out += c == '_' ? ' ' : c;
  }
  return out;
}

}  // namespace lh
