#pragma once
// IEffectable: something whose hits others react to: the start of a hit (a flash, a health
// bar moving) and its end a moment later.

#include "game/units/IMono.h"
#include "game/units/Multicast.h"

namespace lh {

class IEffectable : public virtual IMono {
 public:
  // Told when a hit lands.
  virtual Multicast<>& GetON_EFFECT_START() = 0;
  // Told when the hit's effect ends.
  virtual Multicast<>& GetON_EFFECT_END() = 0;
};

}  // namespace lh
