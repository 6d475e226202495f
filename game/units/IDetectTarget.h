#pragma once
// IDetectTarget: a unit's way of choosing whom to fight.

namespace lh {

class Unit;

class IDetectTarget {
 public:
  virtual ~IDetectTarget() = default;
  // The target now, or nullptr when nobody is seen.
  virtual Unit* FindTarget() = 0;
};

}  // namespace lh
