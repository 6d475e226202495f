#pragma once
// Unit kinds built by hand on the battle's small battlefield: a unit object with its body part
// and an attack below it, statistics given, placed on its team and set up as the unit manager
// does it.

#include "tests/game/battle/BattleFixture.h"
#include "tests/game/units/UnitStubs.h"

#include <string>

namespace lh::test {

class UnitKindFixture : public BattleFixture {
 protected:
  template <class U>
  U* makeUnit(const std::string& name, UnitType kind, float health, Team team, const glm::vec3& at = glm::vec3(0)) {
    GameObject* root = world.createObject(name);
    root->transform().setPosition(at);
    GameObject* body = world.createObject("Body", &root->transform());
    body->addComponent<BodyPart>();
    GameObject* gun = world.createObject("Attack", &root->transform());
    gun->addComponent<StubAttack>();
    auto* unit = root->addComponent<U>();
    auto record = std::make_shared<EnemyUnitDataDetail>();
    record->id = kind;
    record->health = health;
    record->attackData = AttackData(10, 2, 5, 0);
    unit->InitData(record);
    unit->SetTeam(team);
    return unit;
  }
  static StubAttack* attackOf(Unit* unit) { return unit->gameObject().getComponentInChildren<StubAttack>(true); }
  // Writes a one-box model asset under `name` and indexes the folder again.
  void addModels(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      folder.write("models/" + name + ".json",
                   R"({"name": ")" + name + R"(", "parts": [{"name": "P", "shape": "box", "size": [1, 1, 1], "colour": "#ffffff"}]})");
    ResourceStore::shared().unmount();
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(folder.path().string(), &error)) << error.text();
  }
};

}  // namespace lh::test
