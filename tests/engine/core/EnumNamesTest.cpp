/*
 * Checks that enum values turn into names and back through a table that a macro or a hand-written
 * function supplies for each enum. Lookups in both directions go by that table, so values it lacks
 * have no name, and listings follow its order rather than the declaration's.
 */
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace lh::enumtest {

enum class Fruit { Apple = 0, Pear = 2, Plum = 5, None = 9 };
LH_ENUM_NAMES(Fruit, Plum, Apple, Pear)  // None deliberately left unnamed

struct Basket {
  enum class Size { Small, Large };
};
LH_ENUM_NAMES(Basket::Size, Small, Large)

enum class Colour { Red, DarkBlue };
// The two arrays pair up by index, and their length has to match the 2 in the type. Writing the
// table by hand allows names that are not identifiers, such as "dark blue".
constexpr auto lhEnumTable(Colour) {
  return EnumTable<Colour, 2>{{Colour::Red, Colour::DarkBlue}, {"red", "dark blue"}};
}

static_assert(enumName(Fruit::Pear) == "Pear");
static_assert(enumFromName<Fruit>("Plum") == Fruit::Plum);

TEST(EnumNamesTest, NamesGoBothWaysAndListInTableOrder) {
  EXPECT_EQ(enumName(Fruit::Apple), "Apple");
  EXPECT_EQ(enumName(Fruit::None), "");
  EXPECT_EQ(enumName(static_cast<Fruit>(1)), "");
  EXPECT_EQ(enumFromName<Fruit>("Pear"), Fruit::Pear);
  EXPECT_EQ(enumFromName<Fruit>("pear"), std::nullopt);  // exact spelling only
  EXPECT_EQ(enumFromName<Fruit>("None"), std::nullopt);
  // None's name comes out empty, yet an empty string must not find it.
  EXPECT_EQ(enumFromName<Fruit>(""), std::nullopt);

  const auto& values = enumValues<Fruit>();
  EXPECT_EQ(std::vector<Fruit>(values.begin(), values.end()),
            (std::vector<Fruit>{Fruit::Plum, Fruit::Apple, Fruit::Pear}));
  const auto& names = enumNames<Fruit>();
  EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()),
            (std::vector<std::string_view>{"Plum", "Apple", "Pear"}));
}

TEST(EnumNamesTest, NestedEnumerationsAndHandWrittenTablesWork) {
  EXPECT_EQ(enumName(Basket::Size::Large), "Large");
  EXPECT_EQ(enumFromName<Basket::Size>("Small"), Basket::Size::Small);
  EXPECT_EQ(enumName(Colour::DarkBlue), "dark blue");
  EXPECT_EQ(enumFromName<Colour>("red"), Colour::Red);
  EXPECT_EQ(enumValues<Colour>().size(), 2u);
}

}  // namespace lh::enumtest
