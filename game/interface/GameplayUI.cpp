/*
 * Drives the battle screen: energy bar, unit buttons, boosters, speed control and wave counter.
 * Init rebuilds the row and subscribes to the energy manager, whose changes then flow through
 * OnEnergyChange to the bar, the buttons and the refill offer. It runs when the screen is enabled
 * and can run many times, so each step first clears what an earlier run left. onDisable ends the
 * subscription. Spawn progress comes in from outside through SetSpawnProgress.
 */
#include "game/interface/GameplayUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/TimeManager.h"
#include "game/data/PlayerProfile.h"
#include "game/battle/SpawnUnitController.h"
#include "game/interface/MenuServices.h"
#include "game/interface/UIController.h"
#include "game/units/BattleData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(GameplayUI)

void GameplayUI::describe(FieldTable<GameplayUI>& f) {
  f.field("energySlider", &GameplayUI::energySlider)
      .field("energyText", &GameplayUI::energyText)
      .field("levelText", &GameplayUI::levelText)
      .field("speedUpText", &GameplayUI::speedUpText)
      .field("unitParent", &GameplayUI::unitParent)
      .field("unitButton", &GameplayUI::unitButton)
      .field("unitBooster", &GameplayUI::unitBooster)
      .field("kitBooster", &GameplayUI::kitBooster)
      .field("warningItems", &GameplayUI::warningItems)
      .field("energyIcon", &GameplayUI::energyIcon)
      .field("adsIcon", &GameplayUI::adsIcon)
      .field("energyBtn", &GameplayUI::energyBtn)
      .field("speedUpArrow", &GameplayUI::speedUpArrow)
      .field("arrow", &GameplayUI::arrow)
      .field("spawnProgress", &GameplayUI::spawnProgress)
      .field("waveText", &GameplayUI::waveText)
      .field("arrowAngles", &GameplayUI::arrowAngles)
      .field("speedUps", &GameplayUI::speedUps);
}

std::string GameplayUI::SpeedNotice(float factor) { return fmt::format("Speed Up {}x", factor); }

void GameplayUI::Init() {
  // 1. A fresh row of unit buttons (the template stays when it lives in the row).
  if (GameObject* parent = unitParent.get()) {
    // A copy of the child list, because destroying objects while walking the parent's own list
    // could disturb the loop.
    std::vector<Transform*> kids = parent->transform().children();
    for (Transform* k : kids)
      if (!unitButton || &k->gameObject() != &unitButton->gameObject()) world().destroy(&k->gameObject());
  }
  unitButtons.clear();

  InitSpeedUp();

  auto level = BattleData::currentLevel();
  // A negative energy counts as 0, since the clamp in OnEnergyChange needs an upper bound that is
  // not below 0.
  maxEnergy = level ? std::max(level->energy, 0) : 0;
  energyThresshold = maxEnergy / 2;

  if (Text* t = levelText.get()) {
    t->setText("Level " + std::to_string(BattleData::currentProgress() + 1));
    // An earlier title fade may still be running; it is stopped and the colour reset before a new
    // one starts.
    tweens::kill(t->gameObject());
    t->colour = kLevelTitleColour;
    Ref<Text> text(t);
    // Five yoyo passes, an odd number, end at half alpha, so a last fade brings the title back to
    // full.
    uiTweens::fade(*t, 0.5f, 1).loops(5, LoopType::Yoyo).onComplete([text] {
      if (Text* l = text.get()) uiTweens::fade(*l, 1, 1);
    });
  }

  if (EnergyManager* energy = EnergyManager::Instance()) {
    // Removed by the same key before adding, so a repeated Init leaves one listener and not two.
    energy->OnEnergyChange.remove(this);
    Ref<GameplayUI> self(this);
    energy->OnEnergyChange.add(
        [self](int amount) {
          if (GameplayUI* ui = self.get()) ui->OnEnergyChange(amount);
        },
        this);
  }

  // The equipped kinds in the configuration's order, then cheapest first.
  std::vector<std::shared_ptr<PlayerUnitDataDetail>> kinds;
  const PlayerUnitConfig* players = BattleData::playerUnitConfig();
  PlayerProfile* profile = BattleData::profile();
  if (players && profile) {
    const auto& equipped = profile->UserData().equippedUnits;
    for (const auto& d : players->dataDetails)
      if (d && std::find(equipped.begin(), equipped.end(), d->id) != equipped.end()) kinds.push_back(d);
  }
  // Stable, so kinds of equal cost keep the configuration's order.
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a->energyCost < b->energyCost; });

  SpawnUnitController* spawner = world().findObjectOfType<SpawnUnitController>();
  const UnitType selected = spawner ? spawner->unitSpawn : UnitType::Count;
  UnitButton* tmpl = unitButton.get();
  GameObject* parent = unitParent.get();
  if (tmpl && parent) {
    for (const auto& kind : kinds) {
      GameObject* copy = world().instantiate(tmpl->gameObject(), &parent->transform(), true);
      UnitButton* b = copy ? copy->getComponent<UnitButton>() : nullptr;
      if (!b) continue;
      b->pData = kind;
      b->SetUp(UnitButton::kStartEnergy);
      unitButtons.push_back(b);
      // The new button of the kind the spawner already has selected is clicked, so the selection
      // survives the rebuilt row.
      if (kind->id == selected) b->OnClickUnit();
    }
  } else if (!kinds.empty()) {
    log::warn("{} has no unit button template or row to put unit buttons in", gameObject().name());
  }

  SpreadInRow();
  // Comes after the row is built, so the new buttons also receive this amount in place of their
  // starting one.
  OnEnergyChange(maxEnergy);

  if (const BoosterConfig* boosters = BattleData::boosterConfig()) {
    if (BoosterItemUI* b = unitBooster.get()) b->Init(boosters->units);
    // One kit is picked at random at each Init; with no kits the button keeps what it had.
    if (BoosterItemUI* b = kitBooster.get(); b && !boosters->kits.empty())
      b->Init(boosters->kits[static_cast<size_t>(Random::range(0, static_cast<int>(boosters->kits.size())))]);
  }

  SetSpawnProgress(0);
}

void GameplayUI::onEnable() {
  UIController* ui = world().findObjectOfType<UIController>();
  // While a UIController exists, being enabled counts as opening only if this screen is on its
  // menu stack. Without a controller Init runs at once.
  if (ui && std::find(ui->menuStack.begin(), ui->menuStack.end(), Ref<MenuBase>(this)) == ui->menuStack.end()) return;
  Init();
}

void GameplayUI::SpreadInRow() {
  GameObject* row = unitParent.get();
  RectTransform* rowRect = row ? row->getComponent<RectTransform>() : nullptr;
  if (!rowRect) return;
  const float width = rowRect->size().x;
  // Noted even for an empty row, so that lateUpdate does not call this again every frame.
  rowWidth_ = width;
  const size_t n = unitButtons.size();
  if (n == 0) return;
  // Evenly across a narrow row; on a wide (landscape) row they keep together in the middle.
  const float spacing = std::min(width / static_cast<float>(n), kMaxButtonSpacing);
  for (size_t i = 0; i < n; ++i)
    if (UnitButton* b = unitButtons[i].get())
      if (RectTransform* rt = b->gameObject().getComponent<RectTransform>()) {
        // Both horizontal anchors go to the row's middle, so x is an offset from the centre: four
        // buttons at a spacing of 200 stand at -300, -100, 100 and 300.
        rt->anchorMin = {0.5f, rt->anchorMin.y};
        rt->anchorMax = {0.5f, rt->anchorMax.y};
        rt->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * spacing;
      }
}

void GameplayUI::lateUpdate() {
  GameObject* row = unitParent.get();
  RectTransform* rowRect = row ? row->getComponent<RectTransform>() : nullptr;
  if (rowRect && rowRect->size().x != rowWidth_) SpreadInRow();  // the window was resized
}

void GameplayUI::onDisable() {
  if (EnergyManager* energy = EnergyManager::Instance()) energy->OnEnergyChange.remove(this);
}

// Finds the entry of speedUps equal to the clock's current factor, so the text and needle agree
// with it. The comparison is exact; a factor that is not in the list falls back to the first
// entry.
void GameplayUI::InitSpeedUp() {
  int index = 0;
  if (TimeManager* clock = TimeManager::Instance()) {
    clock->UseSpeedUp();
    for (size_t i = 0; i < speedUps.size(); ++i)
      if (speedUps[i] == clock->speedUpFactor()) {
        index = static_cast<int>(i);
        break;
      }
  }
  SpeedUp(index);
}

void GameplayUI::SpeedUp(int index) {
  // An index outside the list changes nothing, which also covers an empty list.
  if (index < 0 || static_cast<size_t>(index) >= speedUps.size()) return;
  speedUpIndex = index;
  const float factor = speedUps[static_cast<size_t>(index)];
  if (TimeManager* clock = TimeManager::Instance()) clock->ChangeTimeScale(factor);
  if (Text* t = speedUpText.get()) t->setText(fmt::format("{}x", factor));
  // arrowAngles is authored apart from speedUps and may be shorter; the needle then stays where it
  // is.
  if (GameObject* a = arrow.get(); a && static_cast<size_t>(index) < arrowAngles.size()) {
    tweens::kill(a->transform());
    tweens::localRotate(a->transform(), arrowAngles[static_cast<size_t>(index)], kNeedleTime);
  }
  if (GameObject* hint = speedUpArrow.get()) hint->setActive(index < 2);
  // The first entry is applied without a notice, so opening the screen at that speed stays quiet.
  if (index != 0) MenuServices::Notice(SpeedNotice(factor));
}

void GameplayUI::ClickSpeedUp() {
  // An empty list would make the remainder below divide by zero. With three speeds the index runs
  // 0, 1, 2 and back to 0.
  if (speedUps.empty()) return;
  speedUpIndex = (speedUpIndex + 1) % static_cast<int>(speedUps.size());
  SpeedUp(speedUpIndex);
}

void GameplayUI::OnEnergyChange(int amount) {
  // The battle's energy sets the maximum: it moves to the next level's as soon as a battle is
  // won, and the count must never read above the bar's end.
  if (EnergyManager* energy = EnergyManager::Instance()) {
    maxEnergy = energy->maxEnergy();
    energyThresshold = maxEnergy / 2;
  }
  amount = std::clamp(amount, 0, maxEnergy);
  if (Text* t = energyText.get()) t->setText(fmt::format("{}/{}", amount, maxEnergy));
  if (Slider* s = energySlider.get())
    uiTweens::sliderValue(*s, maxEnergy > 0 ? static_cast<float>(amount) / static_cast<float>(maxEnergy) : 0.0f,
                          kEnergyTweenTime);
  for (auto& b : unitButtons)
    if (UnitButton* button = b.get()) button->SetUp(amount);
  if (GameObject* o = energyIcon.get()) o->setActive(amount >= kEnergyIconAt);
  // Half is rounded down and itself not low: with a maximum of 15 the threshold is 7, so 6 is low
  // and 7 is not. With a maximum of 0 it is never low.
  const bool low = amount < energyThresshold;
  if (GameObject* o = adsIcon.get()) o->setActive(low);
  if (GameObject* btn = energyBtn.get()) {
    if (low) {
      // One pulse at a time: every change of energy while low must not stack another.
      if (!tweens::isTweening(btn->transform()))
        tweens::scale(btn->transform(), kPulseScale, kPulseTime).loops(-1, LoopType::Yoyo);
    } else {
      // The pulse loops without end, so it has to be stopped here, and the scale reset from
      // wherever the pulse left it.
      tweens::kill(btn->transform());
      btn->transform().setLocalScale(glm::vec3(1));
    }
  }
}

// Adds up the waves' enemies until the total covers `spawned`, and returns that wave counted from
// 1. With waves of 3 and 5, 3 spawned is still wave 1 and 4 is wave 2; 9 runs past the end and
// gives the last wave. No waves at all gives 1.
int GameplayUI::RunningWave(const std::vector<Wave>& waves, int spawned) {
  int upTo = 0;  // enemies of the waves so far
  for (size_t i = 0; i < waves.size(); ++i) {
    for (const UnitsInWave& group : waves[i].unitsInWave) upTo += std::max(group.count, 0);
    if (spawned <= upTo) return static_cast<int>(i) + 1;
  }
  return std::max(static_cast<int>(waves.size()), 1);
}

void GameplayUI::SetSpawnProgress(float progress) {
  if (Slider* s = spawnProgress.get()) {
    // A new progress replaces the slide still running, so two tweens do not pull the slider to
    // different values.
    tweens::kill(*s);
    uiTweens::sliderValue(*s, progress, kSpawnTweenTime).ease(Ease::InCubic);
  }
  // The live level's waves: beyond the authored levels they are generated, not the record's.
  LevelManager* levels = LevelManager::Instance();
  Level* level = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  Text* t = waveText.get();
  if (!t || !level || !level->data) return;
  const auto& waves = level->data->waves;
  // Rounded and not cut off, because a fraction times the total can land just under a whole
  // number. Progress 0.5 of 8 enemies gives 4.
  const int spawned = static_cast<int>(std::lround(progress * static_cast<float>(level->totalEnemiesNum)));
  t->setText(fmt::format("Wave {}/{}", RunningWave(waves, spawned), std::max<size_t>(waves.size(), 1)));
}

void GameplayUI::ResetEnergy() {
  // The refill and the event wait for the reward callback. It captures nothing of this screen, so
  // it still works if the screen has closed by then.
  MenuServices::ShowRewarded([] {
    if (EnergyManager* energy = EnergyManager::Instance()) energy->Refill();
    MenuServices::LogEvent("watch_ads_for_energy");
  });
}

void GameplayUI::ClickPause() {
  if (UIController* ui = UIController::Instance()) ui->ShowPopupSetting(false);
}

void GameplayUI::WarningAtPortal() {
  // Only the first warning item is used, whichever portal is meant.
  if (!warningItems.empty())
    if (WarningItem* w = warningItems.front().get()) w->ActiveWarning();
}

}  // namespace lh
