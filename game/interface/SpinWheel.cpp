/*
 * Fills the wheel's slots and runs the claims that follow. InitWheel must come first: it deals
 * shuffled copies of the rewards into the slots and enables the buttons. A spin picks its prize
 * and angle before the coroutine turns the wheel, so the animation only shows a result already
 * decided. A doubled spin and take-all queue records on rewardStack, which TakeSequenseReward
 * empties one confirmed panel at a time until FinishRewards moves on.
 */
#include "game/interface/SpinWheel.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/interface/MenuServices.h"
#include "game/battle/GameController.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/RewardClaim.h"
#include "game/interface/UIController.h"

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(SpinWheel)

void SpinWheel::describe(FieldTable<SpinWheel>& f) {
  f.field("rewardItems", &SpinWheel::rewardItems)
      .field("spinBtn", &SpinWheel::spinBtn)
      .field("takeAllBtn", &SpinWheel::takeAllBtn)
      .field("curve", &SpinWheel::curve)
      .field("timeSpin", &SpinWheel::timeSpin);
}

const std::vector<UnitType>& SpinWheel::TakeUnitExclusions() {
  static const std::vector<UnitType> kinds{UnitType::P_DeathVader,   UnitType::P_Saitama,    UnitType::P_Goku,
                                           UnitType::P_ClownPomni,   UnitType::P_StormTrooper,
                                           UnitType::P_SuperSpeakerMan, UnitType::P_Tank};
  return kinds;
}

void SpinWheel::InitWheel() {
  GameDataManager* data = GameDataManager::Instance();
  if (!data) {
    log::error("The win wheel has no game data to fill its slots from");
    return;
  }
  auto level = data->GetPrevLevelData();
  InitWheel(data->GetRewards(), data->GetUnitRewards(), level && level->isTakeUnit);
}

void SpinWheel::InitWheel(std::vector<std::shared_ptr<RewardData>> rewards, const std::vector<UnitType>& unitRewards,
                          bool takeUnit) {
  // A spin turns relative to the current angle, so the prize lands under the pointer only if the
  // wheel starts from zero.
  transform().setLocalEulerAngles(glm::vec3(0));
  std::vector<std::pair<float, std::shared_ptr<RewardData>>> keyed;
  for (auto& r : rewards)
    if (r) keyed.emplace_back(Random::value(), std::move(r));
  // Sorting by random keys shuffles the rewards; when there are more of them than slots, chance
  // decides which are left out.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  isTakeUnit = takeUnit;
  unitRewards_ = unitRewards;
  rewardStack.clear();
  spinDone = false;
  setButtons(true);
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    SpinRewardItem* slot = rewardItems[i].get();
    if (!slot) continue;
    if (i >= keyed.size()) {
      log::warn("The win wheel has {} slots but only {} rewards", rewardItems.size(), keyed.size());
      break;
    }
    // The slot gets its own copy: preparing it must not change the configuration's record.
    auto reward = std::make_shared<RewardData>(*keyed[i].second);
    switch (reward->rewardType) {
      // The upper bound is exclusive, so this draws 0 or 1, and the result replaces the configured
      // booster.
      case RewardType::Booster: reward->boosterId = Random::range(0, 2) == 0 ? BoosterType::Nuke : BoosterType::Unit; break;
      case RewardType::Unit:
        reward->amount = 1;
        reward->unitId = UnitPrize(unitRewards_);
        break;
      case RewardType::Gold: break;
    }
    slot->InitItem(std::move(reward));
  }
}

UnitType SpinWheel::UnitPrize(const std::vector<UnitType>& unitRewards) const {
  PlayerProfile* profile = PlayerProfile::Instance();
  std::vector<UnitType> pool;
  const auto& excluded = TakeUnitExclusions();
  for (UnitType kind : unitRewards) {
    if (profile && profile->IsUnitObtained(kind)) continue;
    if (isTakeUnit && std::find(excluded.begin(), excluded.end(), kind) != excluded.end()) continue;
    pool.push_back(kind);
  }
  if (pool.empty()) return UnitType::P_ClownPomni;
  return pool[static_cast<size_t>(Random::range(0, static_cast<int>(pool.size())))];
}

void SpinWheel::SetupPrize() {
  std::vector<int> units, others;
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    SpinRewardItem* slot = rewardItems[i].get();
    if (!slot || !slot->data()) continue;
    (slot->data()->rewardType == RewardType::Unit ? units : others).push_back(static_cast<int>(i));
  }
  if (isTakeUnit && !units.empty()) {
    prizeNumber = units.front();
    return;
  }
  // A wheel of units only still stops somewhere rather than nowhere.
  const std::vector<int>& from = others.empty() ? units : others;
  // With no filled slot the index is 0; Spin then finds no reward there and finishes without a
  // claim.
  prizeNumber = from.empty() ? 0 : from[static_cast<size_t>(Random::range(0, static_cast<int>(from.size())))];
}

float SpinWheel::CurveAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  // Cubic ease-out: halfway through the time, 1 - 0.5^3 = 0.875 of the turn is done.
  if (curve.empty()) return 1 - std::pow(1 - t, 3.0f);
  if (t <= curve.front().x) return curve.front().y;
  for (size_t i = 1; i < curve.size(); ++i)
    if (t <= curve[i].x) {
      const glm::vec2 a = curve[i - 1], b = curve[i];
      const float span = b.x - a.x;
      // Straight line between neighbouring keys: from (0, 0) to (0.5, 0.8), t = 0.25 gives 0.4.
      return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
  return curve.back().y;
}

void SpinWheel::setButtons(bool interactable) {
  if (ExtendButton* b = spinBtn.get()) b->setInteractableState(interactable);
  if (ExtendButton* b = takeAllBtn.get()) b->setInteractableState(interactable);
}

void SpinWheel::StartSpin(bool twice) {
  // Disabled before anything else, so a second press cannot start another spin over this one.
  setButtons(false);
  SetupPrize();
  const int turns = Random::range(kMinTurns, kMaxTurns + 1);
  const int jitter = Random::range(kMinJitter, kMaxJitter + 1);
  // Stopping short of whole turns by the prize's offset plus the jitter puts the pointer inside
  // its slot. With 10 turns, jitter 20 and prize 2 this is -(3600 - 20 - 120) = -3460, which rests
  // like +140 degrees; slot 2 covers 120 to 180, so the pointer is 20 degrees in. A jitter of 20
  // to 39 stays clear of both edges.
  finalAngle = -(static_cast<float>(turns) * 360 - static_cast<float>(jitter) - static_cast<float>(prizeNumber) * kSlotDegrees);
  MenuServices::PlaySound(UISound::Spin);
  startRoutine(Spin(twice));
}

Routine SpinWheel::Spin(bool twice) {
  spinDone = false;
  float timer = 0;
  const float start = transform().localEulerAngles().z;
  const float end = start + finalAngle;
  const float length = std::max(timeSpin, 0.01f);
  while (timer < length) {
    transform().setLocalEulerAngles(glm::vec3(0, 0, start + (end - start) * std::clamp(CurveAt(timer / length), 0.0f, 1.0f)));
    timer += time().fixedDeltaTime;
    co_await NextPhysicsStep();
  }
  // The loop's last sample falls short of the full time, so the exact resting angle is set here.
  transform().setLocalEulerAngles(glm::vec3(0, 0, end));
  spinDone = true;
  SpinRewardItem* slot = prizeNumber < static_cast<int>(rewardItems.size()) ? rewardItems[prizeNumber].get() : nullptr;
  if (!slot || !slot->data()) {
    log::error("The win wheel stopped on slot {}, which holds no reward", prizeNumber);
    // The buttons are disabled by now, so moving on keeps the player from being stuck on this
    // screen.
    FinishRewards();
    co_return;
  }
  if (twice) {
    // Queued twice, so the prize is shown and granted in two panels rather than one doubled.
    rewardStack.push_back(slot->data());
    rewardStack.push_back(slot->data());
    TakeSequenseReward();
  } else {
    RewardClaim::ClaimReward(*slot->data(), 1, &SpinWheel::FinishRewards, true, false);
  }
}

void SpinWheel::SpinNormal() { StartSpin(false); }
void SpinWheel::X2Reward() { StartSpin(true); }

void SpinWheel::TakeAll() {
  setButtons(false);
  rewardStack.clear();
  int sum = 0, best = -1;
  std::string icon;
  for (auto& s : rewardItems) {
    SpinRewardItem* slot = s.get();
    if (!slot || !slot->data()) continue;
    const auto& r = slot->data();
    if (r->rewardType == RewardType::Gold) {
      sum += r->amount;
      // The merged coin reward takes the icon of the largest coin slot: 100, 250 and 50 become 400
      // with the icon of the 250.
      if (r->amount > best) {
        best = r->amount;
        icon = r->icon;
      }
    } else {
      rewardStack.push_back(r);
    }
  }
  auto coins = std::make_shared<RewardData>();
  coins->rewardType = RewardType::Gold;
  coins->icon = icon;
  coins->amount = sum;
  // Pushed last because the stack is taken from the back, which puts the coins first.
  rewardStack.push_back(std::move(coins));
  TakeSequenseReward();
}

void SpinWheel::TakeSequenseReward() {
  if (rewardStack.empty()) return;
  std::shared_ptr<RewardData> next = rewardStack.back();
  rewardStack.pop_back();
  // A Ref rather than a raw pointer, since the wheel may be gone when the panel is confirmed; the
  // callback then finishes directly.
  Ref<SpinWheel> self(this);
  auto after = [self] {
    SpinWheel* w = self.get();
    if (!w || w->rewardStack.empty()) {
      FinishRewards();
      return;
    }
    w->startRoutine(w->NextOfSequence());
  };
  RewardClaim::ClaimReward(*next, 1, after, true, false);
}

Routine SpinWheel::NextOfSequence() {
  co_await Seconds(kNextRewardDelay);
  TakeSequenseReward();
}

void SpinWheel::FinishRewards() {
  if (GameController* game = GameController::Instance()) game->NextLevel();
  if (UIController* ui = UIController::Instance()) ui->ShowMainMenu();
}

}  // namespace lh
