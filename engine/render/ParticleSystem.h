#pragma once
// ParticleSystem: a pooled cloud of short-lived billboards (sparks, smoke, dust, coins of
// light). It emits a burst at the start of each cycle and a steady stream of `rate` per
// second while playing; each particle flies from the emitter's shape, slows with drag,
// falls with gravity and blends from its start size and colour to its end ones over its
// life. The pool never grows past maxParticles: at the cap new particles are dropped.
// Randomness is the system's own, so effects never shift the game's random sequence.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"

#include <vector>

namespace lh {

enum class EmitterShape { Point, Sphere, Hemisphere, Cone, Circle };
LH_ENUM_NAMES(EmitterShape, Point, Sphere, Hemisphere, Cone, Circle)

// What one particle looks like: a soft blob, a crisp disc, a square, a ring or a 4-point spark.
enum class ParticleLook { SoftDisc, Disc, Square, Ring, Spark };
LH_ENUM_NAMES(ParticleLook, SoftDisc, Disc, Square, Ring, Spark)

enum class ParticleBlend { Alpha, Additive };
LH_ENUM_NAMES(ParticleBlend, Alpha, Additive)

struct Particle {
  glm::vec3 position{0};  // world (or local, see worldSpace) units
  glm::vec3 velocity{0};  // units per second
  float age = 0;          // seconds lived
  float life = 1;         // seconds it lives, > 0
  float sizeScale = 1;    // this particle's random size factor
  float spin = 0;         // radians, unused by flat looks
};

class ParticleSystem : public Component {
  LH_COMPONENT(ParticleSystem, Component)
 public:
  int maxParticles = 64;     // pool size, 1..4096
  bool playOnEnable = true;
  bool looping = false;      // cycles of `duration` again and again; else one cycle
  float duration = 1;        // seconds per cycle, > 0
  float rate = 0;            // particles per second during a cycle, >= 0
  int burst = 12;            // particles at the start of each cycle, >= 0
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  // seconds
  float speedMin = 1, speedMax = 3;              // units per second at emission
  float sizeStart = 0.35f, sizeEnd = 0.05f;      // world units across
  float sizeJitter = 0.3f;                       // 0..1: random spread of a particle's size
  Colour colourStart{1, 0.9f, 0.5f, 1};
  Colour colourEnd{1, 0.4f, 0.1f, 0};
  float gravity = 0;     // units per second², pulling down (negative: rising smoke)
  float drag = 0;        // per second: the share of speed lost, >= 0
  EmitterShape shape = EmitterShape::Sphere;
  float shapeRadius = 0.1f;  // units
  float coneAngle = 30;      // degrees from the emitter's +Y (Cone)
  bool worldSpace = true;    // particles stay where they were born when the emitter moves
  ParticleLook look = ParticleLook::SoftDisc;
  ParticleBlend blend = ParticleBlend::Alpha;

  static void describe(FieldTable<ParticleSystem>& f);

  void play();                       // starts a new cycle (a burst now)
  void stop(bool clear = false);     // no more emission; `clear` removes live particles too
  void emit(int count);              // extra particles now, whether playing or not
  bool isPlaying() const { return playing_; }
  // Playing or still showing particles: the effect is not over yet.
  bool isAlive() const { return playing_ || !live_.empty(); }
  const std::vector<Particle>& particles() const { return live_; }
  // Simulates `dt` seconds (update() calls it with the frame's scaled time).
  void simulate(float dt);

  // Size and colour of a particle now.
  float sizeOf(const Particle& p) const;
  glm::vec4 colourOf(const Particle& p) const;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  float random01();
  void spawnOne();

  std::vector<Particle> live_;
  bool playing_ = false;
  float cycleTime_ = 0;   // seconds into the current cycle
  float emitDebt_ = 0;    // particles owed by the rate, fractional
  uint64_t rng_ = 0;
  int slot_ = -1;
};

}  // namespace lh
