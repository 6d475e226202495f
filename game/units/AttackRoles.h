#pragma once
// The smaller roles an attack may play besides striking: launching projectiles, exploding,
// showing its effect and drawing a trail.

#include "game/units/IMono.h"

namespace lh {

class IProjectileGenerator {
 public:
  virtual ~IProjectileGenerator() = default;
  virtual void GenerateProjectile() = 0;
};

class IExplodable : public virtual IMono {
 public:
  virtual void Explode() = 0;
};

class IPlayFxable {
 public:
  virtual ~IPlayFxable() = default;
  virtual void ActiveFx() = 0;
  virtual void StopFx() = 0;
};

class ITrail {
 public:
  virtual ~ITrail() = default;
  virtual void ActiveTrail() = 0;
  virtual void DisableTrail() = 0;
};

}  // namespace lh
