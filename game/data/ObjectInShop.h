#pragma once
// ObjectInShop: anything that can be shown and obtained in the shop (unit kinds, boosters,
// coin offers).

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lh {

struct ObjectInShop {
  std::string icon;  // sprite name: picture in lists, buttons, popups and reward panels
  float price = 0;   // coin price, >= 0; a player unit's per-level price comes from its tables
  int ads = 0;       // rewarded advertisements that obtain the thing, >= 0

  virtual ~ObjectInShop() = default;
};

void from_json(const nlohmann::json& j, ObjectInShop& r);

}  // namespace lh
