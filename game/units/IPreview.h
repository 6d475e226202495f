#pragma once
// IPreview: something the shop can show on its preview stage: first made inert, then posed.

#include "game/units/IMono.h"

namespace lh {

class IPreview : public virtual IMono {
 public:
  virtual void PrePreview() = 0;
  virtual void Preview() = 0;
};

}  // namespace lh
