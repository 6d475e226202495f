#include "game/units/Turret.h"

#include "engine/anim/Model.h"
#include "engine/core/Log.h"
#include "game/data/PlayerProfile.h"
#include "game/units/BattleData.h"

namespace lh {

LH_DEFINE_COMPONENT(Turret)

void Turret::onEnable() { SetShields(true); }

void Turret::SetShields(bool active) {
  for (const Ref<GameObject>& piece : shields)
    if (GameObject* g = piece.get()) g->setActive(active);
}

void Turret::start() {
  Unit::start();
  Ref<Turret> self(this);
  OnUnitDied.add([self](Unit&) { if (Turret* t = self.get()) t->SetShields(false); }, this);
  const int progress = BattleData::currentProgress();
  const MapID map = PlayerProfile::ProgressId(progress).mapId;
  Wear(headRender.get(), turretHeads, map);
  Wear(baseRender.get(), turretBases, map);
}

bool Turret::SetupData() {
  // A record given from outside (the template's, or a new one) is the authored base; the
  // raised record is this copy's own, made again when the progress has moved since.
  if (data && data != raised_) base_ = data;
  if (base_) {
    const int progress = BattleData::currentProgress();
    if (!raised_ || raisedFor_ != progress) {
      raised_ = std::make_shared<UnitDataDetail>(*base_);
      raised_->health += kHealthPerProgress * static_cast<float>(progress);
      raisedFor_ = progress;
    }
    data = raised_;
  }
  // Health is filled after the raise, so every life starts at the raised maximum.
  return Unit::SetupData();
}

void Turret::Wear(GameObject* holder, const std::vector<MeshByMap>& meshes, MapID map) {
  if (!holder || meshes.empty()) return;
  Model* look = holder->getComponent<Model>();
  if (!look) return;
  for (const MeshByMap& entry : meshes)
    if (entry.mapID == map) {
      look->wear(entry.mesh);
      return;
    }
  log::warn("Turret part {} has no look for {}: it keeps {}", holder->name(), enumName(map), look->model);
}

void Turret::OnTakedDamage() {
  if (!data || shields.empty()) return;
  const float health = currentHealth();
  const size_t n = shields.size();
  for (size_t i = 0; i < n; ++i)
    if (health <= data->health * static_cast<float>(i + 1) / static_cast<float>(n))
      if (GameObject* g = shields[i].get()) g->setActive(false);
}

}  // namespace lh
