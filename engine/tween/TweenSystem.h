#pragma once
// TweenSystem: the world's tweens. It holds every tween, shake and sequence in one pool of
// reusable slots and advances them once a frame, after update and routines and before
// lateUpdate. Slots and the list of running tweens keep their memory when tweens end, so a
// steady game allocates nothing here per frame.
//
// Callers normally go through the tweens:: functions (Tweens.h) and the Tween handles they
// return; `world.system<TweenSystem>()` reaches the system itself.
//
// Rules the game relies on:
// * A tween whose target (an entity: a scene object or a component) has been destroyed ends
//   silently at its next step: nothing is written, no callback runs.
// * Scaled tweens advance by the clock's deltaTime (frozen at time scale 0); real-time
//   tweens by unscaledDeltaTime.
// * Tweens made during the tween phase (in a callback) first advance on the next frame;
//   tweens made earlier in a frame advance in that frame's tween phase.
// * Callbacks may make, kill or complete any tween, their own included.

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

#include <deque>
#include <vector>

namespace lh {

class Transform;

class TweenSystem : public WorldSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void frame(World& world) override;
  // One tween phase: scaled tweens advance by `scaledDt`, real-time ones by `realDt` seconds.
  void advance(float scaledDt, float realDt);

  // --- making tweens (the tweens:: functions wrap these) -----------------------------------
  // A tween of one of the transform's values; `axisMask` picks the components written
  // (bit 0 = x) for positions, scales and Euler angles.
  Tween transformTween(Transform& transform, TweenProperty property, const glm::vec4& end, float duration,
                       uint8_t axisMask = 0x7);
  // A tween of any value through a getter and a setter; it ends silently when `owner` dies
  // (no owner: it runs to its end whatever happens, so capture nothing that may die).
  Tween valueTween(EntityId owner, TweenValueType type, std::function<glm::vec4()> getter,
                   std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration);
  // Shakes LocalPosition, LocalRotation (strength in degrees) or LocalScale and ends where it
  // started. `vibrato`: swings per second; `randomness`: degrees (0..180) a swing may stray
  // from straight back and forth; `snapping`: whole numbers; `fadeOut`: swings shrink to 0.
  Tween shakeTween(Transform& transform, TweenProperty property, const glm::vec3& strength, float duration,
                   int vibrato, float randomness, bool snapping, bool fadeOut);
  Sequence sequence();

  // --- by target ------------------------------------------------------------------------------
  // Ends every tween of `target` (and every sequence holding one), completing each first when
  // asked. Returns how many ended.
  int kill(EntityId target, bool complete = false);
  void killAll(bool complete = false);
  bool isTweening(EntityId target) const;

  size_t activeCount() const { return activeCount_; }  // running tweens and sequences (not their parts)
  size_t poolSize() const { return slots_.size() - 1; }  // slots made so far

  // The live system with this serial, or nullptr (the world that owned it is gone).
  static TweenSystem* bySerial(uint32_t serial);
  // Every live system (one per world).
  static const std::vector<TweenSystem*>& all();
  uint32_t serial() const { return serial_; }

 private:
  friend class Tween;
  friend class Sequence;

  struct Entry {
    uint32_t index;
    uint32_t generation;
  };

  TweenRecord* lookup(uint32_t index, uint32_t generation);
  const TweenRecord* lookup(uint32_t index, uint32_t generation) const;
  bool same(uint32_t index, uint32_t generation) const {
    const TweenRecord& r = slots_[index];
    return r.generation == generation && !r.killed;
  }
  Tween handle(uint32_t index) const { return Tween(serial_, index, slots_[index].generation); }
  uint32_t allocate(TweenKind kind);
  void activate(uint32_t index);

  // Playback.
  void step(uint32_t index, float dt);
  void prime(uint32_t index);
  bool seek(uint32_t index, double position, bool callbacks);
  bool playTimeline(uint32_t index, double from, double to, bool firstPlay, bool callbacks);
  bool runSegment(uint32_t index, float from, float to, bool includeStart, bool callbacks);
  void rewind(uint32_t index);
  bool targetsAlive(uint32_t index) const;
  bool involves(uint32_t index, EntityId target) const;

  // Ends.
  void finish(uint32_t index);          // onComplete, then gone
  void completeNow(uint32_t index);     // jump to the end, then finish
  void end(uint32_t index);             // gone, silently
  void release(uint32_t index);
  void flushFreed();
  void compactActive();

  // Sequences.
  bool place(uint32_t sequence, float at, uint32_t child, bool setJoinPoint);
  void addCallback(uint32_t sequence, float at, std::function<void()> fn);
  void prependInterval(uint32_t sequence, float seconds);

  std::deque<TweenRecord> slots_;  // slot 0 unused; addresses stay put while callbacks run
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;  // ended while a callback ran; freed when none does
  std::vector<Entry> active_;          // running top-level tweens, in the order they were made
  size_t activeCount_ = 0;
  int depth_ = 0;                      // > 0 while playback or a callback is under way
  bool endedSinceCompact_ = false;     // some entry of active_ is stale
  uint32_t serial_ = 0;
};

}  // namespace lh
