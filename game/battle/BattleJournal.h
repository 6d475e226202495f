#pragma once
// BattleJournal: the battle's record of what the player did, and the same record played back.
// The places where the player's hand enters a battle (placement, the kind chosen, the battle
// speed, pause, boosters, the energy refill) tell the journal as they act, so a bot and a
// player are recorded alike. Every battle begins on a fresh random seed drawn from the game's
// sequence, so what came before it (menus, the wheel, earlier battles) cannot change it.
// Every kCheckEvery physics steps the journal takes a checksum of the field, and at the end a
// digest of how the battle ended.
//
// Played back, the journal gives the battle the recorded seed, hands the placement controller
// the recorded placements at the frame they were made, and applies every other input before the
// frame it took effect on; it compares its checksums with the recorded ones and names the first
// step where they part. Each world keeps one journal; the session's wiring sets where a
// recording goes. Main thread only.

#include "engine/core/World.h"
#include "game/battle/BattleInput.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lh {

class BattleJournal : public WorldSystem {
 public:
  static constexpr int kCheckEvery = 25;  // physics steps between two checksums (half a game second)

  // Where a recording goes (the session's wiring); each may be empty.
  // A battle began, on this seed, with the clock owing `stepPhase` scaled seconds to its
  // next physics step.
  std::function<void(uint64_t battleSeed, double stepPhase)> onBegin;
  std::function<void(const BattleInput&)> onInput;
  std::function<void(const BattleCheck&)> onCheck;
  std::function<void(const BattleEnd&)> onEnd;
  // Told every input a replay feeds, as it feeds it (a window shows where the finger landed).
  std::function<void(const BattleInput&)> onReplayed;

  static BattleJournal& of(World& world) { return world.system<BattleJournal>(); }

  // The next battle begun is played back from these, not recorded; called again before that,
  // the battle after it is queued (a replay of a session's battles in turn).
  void play(uint64_t battleSeed, double stepPhase, std::vector<BattleInput> inputs, std::vector<BattleCheck> checks);
  bool replaying() const { return replay_.has_value(); }
  // During a replay: the placement controller's input for this frame, one at a time (placements
  // and lifts of the finger); nullopt when there is none left for now.
  std::optional<BattleInput> nextTouch();
  // After a replay's battle: the first step whose checksum differs from the recording's, and
  // the recorded inputs that were never reached. Empty while all agree.
  const std::string& divergence() const { return divergence_; }
  // Boosters spent in the current (or last) battle, recorded or replayed.
  int boostersSpent() const { return boostersSpent_; }
  // Tells of a replay's first disagreement with its recording (later ones are consequences).
  void mismatch(std::string why);

  // Entry points, from the battle's own code.
  // Play was pressed: the battle's seed is set and the counts start again.
  void begin(World& world);
  // The end of the play call: inputs due at the very start of a replay are applied.
  void started(World& world);
  // Something the player did. Frame and step are filled in here.
  void note(World& world, BattleInput input);
  bool active() const { return active_; }
  // The lose screen's retry begins the next battle straight from the battle lost, the field
  // not left for the menus; told just before that battle begins.
  void retryNext() { retryNext_ = true; }
  // Whether the current (or last) battle was begun by that retry rather than by PLAY.
  bool begunByRetry() const { return begunByRetry_; }
  int64_t frame() const { return frames_; }
  int64_t step() const { return steps_; }
  // How the last battle that ended ended; kept until the next one ends.
  const std::optional<BattleEnd>& lastEnd() const { return lastEnd_; }

  // The state fingerprint and the end digest, as the journal takes them.
  static uint64_t checksum(World& world, int64_t step);
  static BattleEnd endOf(World& world);

  void fixedStep(World& world) override;
  void lateFrame(World& world) override;

 private:
  struct Replay {
    uint64_t seed = 0;
    double stepPhase = 0;
    std::vector<BattleInput> inputs;
    std::vector<BattleCheck> checks;
    size_t nextInput = 0;
    size_t nextCheck = 0;
  };
  void applyDue(World& world);
  void apply(World& world, const BattleInput& input);
  void finish(World& world);

  std::optional<Replay> replay_;  // the battle being played back
  std::deque<Replay> queued_;     // the battles to play back next, in order
  bool active_ = false;  // a battle is being recorded or played back
  bool retryNext_ = false;
  bool begunByRetry_ = false;
  int64_t frames_ = 0;   // battle frames completed
  int64_t steps_ = 0;    // battle physics steps taken
  int boostersSpent_ = 0;
  std::string divergence_;
  std::optional<BattleEnd> lastEnd_;
};

}  // namespace lh
