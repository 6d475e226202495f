/*
 * Holds what the shop's card kinds share: the selection frame and the shortening of kind names
 * into captions and initials.
 */
#include "game/economy/ShopItemUI.h"

#include "game/foundation/Helper.h"

#include <cctype>

namespace lh {

LH_DEFINE_COMPONENT(ShopItemUI)

void ShopItemUI::describe(FieldTable<ShopItemUI>& f) {
  f.field("itemImage", &ShopItemUI::itemImage).field("nameText", &ShopItemUI::nameText).field("selectedMark", &ShopItemUI::selectedMark)
      .field("iconLabel", &ShopItemUI::iconLabel);
}

namespace {

// Drops a one-letter prefix and its underscore. The size test keeps a bare two-character name
// whole instead of leaving nothing.
std::string_view withoutTeam(std::string_view kind) {
  if (kind.size() > 2 && kind[1] == '_') kind.remove_prefix(2);
  return kind;
}

bool upper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string ShopItemUI::DisplayName(std::string_view kind) { return Helper::KindDisplayName(kind); }

std::string ShopItemUI::Initials(std::string_view kind) {
  const std::string_view name = withoutTeam(kind);
  std::string out;
  for (char c : name)
    if (upper(c)) out += c;
  // Names with fewer than two capitals use their first two letters instead. A name of three
  // capitals, such as "P_BigCameraMan", gives "BCM" and is cut to "BC" below.
  if (out.size() < 2 && name.size() >= 2) out = std::string{name[0], static_cast<char>(std::toupper(name[1]))};
  return out.substr(0, 2);
}

void ShopItemUI::SetSelected(bool on) {
  if (GameObject* m = selectedMark.get()) m->setActive(on);
}

}  // namespace lh
