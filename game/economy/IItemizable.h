#pragma once
// ItemState and IItemizable<T>: a card in a list of rewards (a day of the daily reward, a slot
// of the win wheel) and the state it is shown in.

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <functional>

namespace lh {

enum class ItemState : int32_t {
  Locked = 0,    // a day not yet reached
  Unlocked = 1,  // a day already claimed
  Selected = 2,  // the day to claim now
};
LH_ENUM_NAMES(ItemState, Locked, Unlocked, Selected)

template <class T>
class IItemizable {
 public:
  virtual ~IItemizable() = default;
  virtual void InitItem(const T& info, ItemState state, bool isUsing, std::function<void()> onClick) = 0;
};

}  // namespace lh
