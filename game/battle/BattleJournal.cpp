/*
 * Records a battle as a random seed plus timed inputs, or plays a queued recording back and notes
 * where the two part. begin() picks the mode, and both modes share the counters: fixedStep()
 * advances steps_ and emits or compares checksums, while lateFrame() advances frames_, applies the
 * inputs that have fallen due and closes the battle once the game is neither playing nor paused.
 * Touches take another road in a replay: they wait until nextTouch() is asked for them in their
 * own frame.
 */
#include "game/battle/BattleJournal.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/BoosterManager.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/TimeManager.h"
#include "game/battle/UnitManager.h"
#include "game/units/BodyPart.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace lh {

namespace {

// FNV-1a: the same on every machine, cheap enough for every half second of a battle.
struct Hash {
  uint64_t value = 14695981039346656037ull;
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void add(int64_t v) { bytes(&v, sizeof v); }
  // Rounded to 1/`per` first, so that -0 and +0 (and the last bit of a sum) read alike.
  void add(float v, float per) { add(static_cast<int64_t>(std::llround(static_cast<double>(v) * per))); }
  void add(const std::string& s) { bytes(s.data(), s.size()); }
};

Level* currentLevel(World& world) {
  LevelManager* levels = world.findObjectOfType<LevelManager>();
  Map* map = levels ? levels->map() : nullptr;
  return map ? map->curLv.get() : nullptr;
}

float healthOf(Unit& u) {
  BodyPart* body = u.TakeDamageObject();
  return body ? body->Health() : 0.0f;
}

// Splits the inputs by how a replay delivers them: touches are handed out by nextTouch(), the rest
// are carried out by applyDue().
bool isTouch(BattleInput::Kind k) {
  return k == BattleInput::Kind::Select || k == BattleInput::Kind::Place || k == BattleInput::Kind::Release;
}

}  // namespace

void BattleJournal::play(uint64_t battleSeed, double stepPhase, std::vector<BattleInput> inputs,
                         std::vector<BattleCheck> checks) {
  // Recordings queue up and each begin() takes one. The old divergence is cleared only when none
  // is running or waiting, so a mismatch early in a chain is still there at its end.
  if (!replay_ && queued_.empty()) divergence_.clear();
  queued_.push_back(Replay{battleSeed, stepPhase, std::move(inputs), std::move(checks), 0, 0});
}

void BattleJournal::begin(World& world) {
  // A battle still open is closed first, while the counters and replay_ still belong to it.
  if (active_) finish(world);
  active_ = true;
  begunByRetry_ = retryNext_;
  retryNext_ = false;
  frames_ = steps_ = 0;
  boostersSpent_ = 0;
  if (!queued_.empty()) {
    replay_ = std::move(queued_.front());
    queued_.pop_front();
    Random::seed(replay_->seed);
    world.clock().setStepPhase(replay_->stepPhase);
    return;
  }
  // A live battle draws its seed from the running generator and reseeds with it, so this one
  // number is enough to restart the same random sequence.
  const uint64_t seed = Random::next();
  Random::seed(seed);
  if (onBegin) onBegin(seed, world.clock().stepPhase());
}

void BattleJournal::started(World& world) {
  // Inputs of frame 0 other than touches must go in here: lateFrame() first applies any when
  // frames_ is already 1.
  if (active_ && replay_) applyDue(world);
}

void BattleJournal::note(World& world, BattleInput input) {
  if (!active_ || replay_) return;  // a replay's own calls are the recording's, already noted
  input.step = steps_;
  // Placements are made inside a frame's update and replayed there; anything else said during
  // a frame takes effect from the next one, said between frames from the coming one.
  input.frame = frames_ + (!isTouch(input.kind) && world.insideFrame() ? 1 : 0);
  // Counts each booster noted while recording; in a replay apply() does the counting, as note()
  // has returned by then.
  if (input.kind == BattleInput::Kind::Booster) ++boostersSpent_;
  if (onInput) onInput(input);
}

std::optional<BattleInput> BattleJournal::nextTouch() {
  if (!active_ || !replay_) return std::nullopt;
  Replay& r = *replay_;
  if (r.nextInput >= r.inputs.size()) return std::nullopt;
  const BattleInput& next = r.inputs[r.nextInput];
  // Only the head of the list is looked at, so an earlier input that is not a touch holds back the
  // touches behind it until applyDue() has taken it.
  if (!isTouch(next.kind) || next.frame != frames_) return std::nullopt;
  // A wrong step is only noted; the touch is still handed out and the replay goes on.
  if (next.step != steps_)
    mismatch(fmt::format("the placement recorded at step {} comes at step {}", next.step, steps_));
  ++r.nextInput;
  if (onReplayed) onReplayed(next);
  return next;
}

void BattleJournal::applyDue(World& world) {
  Replay& r = *replay_;
  // Relies on the inputs being sorted by frame, as the walk stops at the first later one. With
  // frames_ at 41, a touch of frame 41 is left for nextTouch(), and one of frame 40 is noted as
  // missed and dropped.
  while (r.nextInput < r.inputs.size()) {
    const BattleInput& next = r.inputs[r.nextInput];
    if (next.frame > frames_) break;
    if (isTouch(next.kind)) {
      // A placement's frame went by without the placement controller taking it (the battle
      // was not playing where the recording says it was).
      if (next.frame >= frames_) break;
      mismatch(fmt::format("the placement recorded at step {} was never made", next.step));
      ++r.nextInput;
      continue;
    }
    // The input is used up even when apply() finds no manager to carry it out.
    ++r.nextInput;
    apply(world, next);
    if (onReplayed) onReplayed(next);
  }
}

void BattleJournal::apply(World& world, const BattleInput& input) {
  auto* game = world.findObjectOfType<GameController>();
  switch (input.kind) {
    case BattleInput::Kind::Speed:
      if (auto* clock = world.findObjectOfType<TimeManager>()) clock->ChangeTimeScale(input.speed);
      break;
    case BattleInput::Kind::Pause:
      if (game) game->PauseGame();
      break;
    case BattleInput::Kind::Resume:
      if (game) game->BackToGame();
      break;
    case BattleInput::Kind::Booster:
      if (auto* boosters = world.findObjectOfType<BoosterManager>(); boosters && boosters->CallBooster(input.booster))
        ++boostersSpent_;
      break;
    case BattleInput::Kind::Refill:
      if (auto* energy = world.findObjectOfType<EnergyManager>()) energy->Refill();
      break;
    default:
      break;
  }
}

void BattleJournal::mismatch(std::string why) {
  // The first mismatch is kept, as it lies nearest the cause; later ones often just follow from
  // it.
  if (divergence_.empty()) divergence_ = std::move(why);
}

uint64_t BattleJournal::checksum(World& world, int64_t step) {
  Hash h;
  h.add(step);
  if (auto* energy = world.findObjectOfType<EnergyManager>()) h.add(static_cast<int64_t>(energy->CurrentEnergy()));
  if (auto* units = world.findObjectOfType<UnitManager>()) {
    h.add(static_cast<int64_t>(units->totalEnemiesDied));
    for (const auto* list : {&units->players(), &units->enemies()}) {
      // The list size goes in with dead references included, although the loop then skips them.
      // The order of the units matters too: the same units listed differently give another sum.
      h.add(static_cast<int64_t>(list->size()));
      for (const Ref<Unit>& ref : *list) {
        Unit* u = ref.get();
        if (!u) continue;
        const glm::vec3 p = u->transform().position();
        h.add(static_cast<int64_t>(u->id()));
        // Positions are compared to a thousandth of a unit: 1.23449 is hashed as 1234.
        h.add(p.x, 1000);
        h.add(p.y, 1000);
        h.add(p.z, 1000);
        h.add(healthOf(*u), 100);
      }
    }
  }
  return h.value;
}

BattleEnd BattleJournal::endOf(World& world) {
  BattleEnd end;
  Level* level = currentLevel(world);
  Turret* turret = level ? level->curTurret.get() : nullptr;
  auto* units = world.findObjectOfType<UnitManager>();
  auto* game = world.findObjectOfType<GameController>();
  end.turretHealth = turret ? std::round(healthOf(*turret) * 100.0f) / 100.0f : 0.0f;
  end.kills = units ? units->totalEnemiesDied : 0;
  const bool ended = game && game->GameState() == GameState::EndGame;
  // The loss is tested first, so a turret that falls together with the last enemy counts as lost.
  // Without a turret the health reads 0, but that alone is not a loss.
  if (ended && turret && end.turretHealth <= 0) end.result = "lost";
  else if (ended && units && units->IsThereNoEnemies()) end.result = "won";
  else end.result = "stopped";
  auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
  if (units)
    for (const auto* list : {&units->players(), &units->enemies()})
      for (const Ref<Unit>& ref : *list)
        if (Unit* u = ref.get()) {
          const glm::vec3 p = u->transform().position();
          // Adding 0.0f turns a negative zero into a plain one: -0.003 rounds to -0 and is stored
          // as 0.
          end.units.push_back({u->id(), list == &units->enemies(), round2(p.x) + 0.0f, round2(p.z) + 0.0f});
        }
  Hash h;
  h.add(end.result);
  h.add(static_cast<int64_t>(end.kills));
  h.add(end.turretHealth, 100);
  for (const BattleEnd::LiveUnit& u : end.units) {
    h.add(static_cast<int64_t>(u.kind));
    h.add(static_cast<int64_t>(u.enemy));
    h.add(u.x, 100);
    h.add(u.z, 100);
  }
  end.digest = h.value;
  return end;
}

void BattleJournal::fixedStep(World& world) {
  if (!active_) return;
  ++steps_;
  if (steps_ % kCheckEvery != 0) return;
  const BattleCheck check{steps_, checksum(world, steps_)};
  if (!replay_) {
    if (onCheck) onCheck(check);
    return;
  }
  // Recorded checks older than this step are passed over uncompared, so a gap in the list cannot
  // pair a sum with the wrong step.
  Replay& r = *replay_;
  while (r.nextCheck < r.checks.size() && r.checks[r.nextCheck].step < steps_) ++r.nextCheck;
  if (r.nextCheck < r.checks.size() && r.checks[r.nextCheck].step == steps_) {
    if (r.checks[r.nextCheck].sum != check.sum)
      mismatch(fmt::format("the field differs from the recording at step {}", steps_));
    ++r.nextCheck;
  }
}

void BattleJournal::lateFrame(World& world) {
  if (!active_) return;
  // Frames go on counting through a pause, which is what lets a recorded resume fall due. The
  // count rises before applyDue(), so inputs take effect ahead of the frame they are numbered for.
  ++frames_;
  auto* game = world.findObjectOfType<GameController>();
  // With no controller in the world the state reads as Pregame, which ends the battle.
  const GameState state = game ? game->GameState() : GameState::Pregame;
  if (state != GameState::Playing && state != GameState::Pause) {
    finish(world);
    return;
  }
  if (replay_) applyDue(world);
}

void BattleJournal::finish(World& world) {
  BattleEnd end = endOf(world);
  end.frames = frames_;
  end.steps = steps_;
  // Cleared before onEnd runs, so a listener that begins the next battle does not finish this one
  // again.
  active_ = false;
  lastEnd_ = end;
  if (replay_) {
    // Leftover inputs are counted before the reset, since r refers into replay_. A replay's end is
    // kept in lastEnd_ but not sent to onEnd.
    const Replay& r = *replay_;
    if (r.nextInput < r.inputs.size())
      mismatch(fmt::format("the battle ended at step {} with {} recorded inputs still to come (the next at step {})",
                           steps_, r.inputs.size() - r.nextInput, r.inputs[r.nextInput].step));
    replay_.reset();
    return;
  }
  if (onEnd) onEnd(end);
}

}  // namespace lh
