#pragma once
// EnumNames: the spelled names of an enumeration's values, both ways. Names that are saved,
// logged or shown must survive renumbering, so they come from one table per enumeration.
//
// Declare the table once, right after the enumeration, in the same namespace:
//
//   enum class Fruit { Apple = 0, Pear = 2, None = 3 };
//   LH_ENUM_NAMES(Fruit, Apple, Pear, None)
//
// The listed identifiers are the names ("Apple"); their order is the order enumValues()
// gives. Values left out of the list have no name. For names that are not identifiers
// (spaces, another spelling), write the table function by hand instead:
//
//   constexpr auto lhEnumTable(Fruit) {
//     return lh::EnumTable<Fruit, 2>{{Fruit::Apple, Fruit::Pear}, {"apple", "pear tree"}};
//   }
//
// Then, for any such enumeration E:
//   lh::enumName(E::X)            -> std::string_view "X" ("" for a value without a name)
//   lh::enumFromName<E>("X")      -> std::optional<E>   (exact, case-sensitive match)
//   lh::enumValues<E>()           -> the named values, in table order
//   lh::enumNames<E>()            -> their names, in the same order
// Look-ups are linear: these tables are short.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lh {

template <class E, size_t N>
struct EnumTable {
  std::array<E, N> values;
  std::array<std::string_view, N> names;  // names[i] belongs to values[i]
};

namespace detail {

// Splits the macro's stringified list "A, B, C" into its identifiers.
template <size_t N>
constexpr std::array<std::string_view, N> splitEnumNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  size_t at = 0;
  for (size_t i = 0; i < N; ++i) {
    while (at < list.size() && (list[at] == ',' || list[at] == ' ')) ++at;
    size_t end = at;
    while (end < list.size() && list[end] != ',' && list[end] != ' ') ++end;
    names[i] = list.substr(at, end - at);
    at = end;
  }
  return names;
}

template <class E, size_t N>
constexpr EnumTable<E, N> makeEnumTable(const E (&values)[N], std::string_view list) {
  EnumTable<E, N> table{};
  for (size_t i = 0; i < N; ++i) table.values[i] = values[i];
  table.names = splitEnumNames<N>(list);
  return table;
}

}  // namespace detail

// The table of E, found by argument-dependent look-up of lhEnumTable next to E.
template <class E>
inline constexpr auto enumTable = lhEnumTable(E{});

template <class E>
concept NamedEnum = requires { lhEnumTable(E{}); };

template <NamedEnum E>
constexpr std::string_view enumName(E value) {
  const auto& t = enumTable<E>;
  for (size_t i = 0; i < t.values.size(); ++i) {
    if (t.values[i] == value) return t.names[i];
  }
  return {};
}

template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  const auto& t = enumTable<E>;
  for (size_t i = 0; i < t.names.size(); ++i) {
    if (t.names[i] == name) return t.values[i];
  }
  return std::nullopt;
}

template <NamedEnum E>
constexpr const auto& enumValues() { return enumTable<E>.values; }

template <NamedEnum E>
constexpr const auto& enumNames() { return enumTable<E>.names; }

}  // namespace lh

// Names the listed values of enumeration `E` after their identifiers. Use at namespace
// scope, in E's namespace (for an enumeration nested in a class, in the class's namespace,
// written Outer::Inner).
#define LH_ENUM_NAMES(E, ...)                                          \
  constexpr auto lhEnumTable(E) {                                      \
    using enum E;                                                      \
    constexpr E lhValues[] = {__VA_ARGS__};                            \
    return ::lh::detail::makeEnumTable(lhValues, #__VA_ARGS__);        \
  }
