/*
 * Checks a hand-built enemy through its life (setup, hits, death, team layers) and then the
 * registry that turns authored records into unit templates. The enemy tests get a unit whose data
 * is set but whose life has not begun, so they call SetupData before hurting it. The registry
 * tests work in a fixed order: write template files, mount the store again, fill the record lists,
 * build the scene, then run the registry's init. Expected numbers follow from the records, scaled
 * by a power factor for enemies or picked by level for players.
 */
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "tests/game/battle/BattleFixture.h"

namespace lh::test {
namespace {

class UnitTest : public BattleFixture {
 protected:
  // A live enemy made by hand: a unit object with its body part below it.
  Enemy* makeEnemy(float health = 50) {
    GameObject* root = world.createObject("Enemy");
    GameObject* body = world.createObject("Body", &root->transform());
    body->addComponent<BodyPart>();
    auto* unit = root->addComponent<Enemy>();
    auto record = std::make_shared<UnitDataDetail>();
    record->id = UnitType::E_Punching;
    record->health = health;
    record->energyToGain = 3;
    // SetupData is left to the tests, since some of them begin a second life or need none.
    unit->InitData(record);
    return unit;
  }
};

TEST_F(UnitTest, DeathIsToldOncePerLifeAndDropsEveryListener) {
  world.makeCurrent();
  Enemy* unit = makeEnemy();
  ASSERT_TRUE(unit->SetupData());
  EXPECT_EQ(unit->EnergyToGain, 3);
  EXPECT_EQ(unit->currentHealth(), 50);

  int told = 0, lateTold = 0;
  // The listener registers another one while the notification is running, which must neither
  // disturb the running call nor survive it.
  unit->OnUnitDied.add([&](Unit& u) {
    EXPECT_EQ(&u, unit);
    ++told;
    // Added during the notification: dropped with the rest.
    u.OnUnitDied.add([&](Unit&) { ++lateTold; });
  });
  unit->TakeDamageObject()->TakeDamage(DamageInfo(80, AttackType::Normal));  // health -30
  EXPECT_EQ(unit->TakeDamageObject()->Health(), -30);
  // The body part keeps the raw negative value while the unit reads as 0. Reading it three times
  // must not announce the death again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(unit->currentHealth(), 0);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(unit->OnUnitDied.empty());

  // A new life can die again, telling only its own listeners.
  ASSERT_TRUE(unit->SetupData());
  // The first life's counting listener is gone, so told goes from 1 to 2 through this one alone.
  // Had the old one survived, the count would be 3, and a surviving late listener would show in
  // lateTold.
  unit->OnUnitDied.add([&](Unit&) { ++told; });
  unit->ForceDie();
  unit->currentHealth();
  EXPECT_EQ(told, 2);
  EXPECT_EQ(lateTold, 0);
}

TEST_F(UnitTest, RemovingAnOwnersListenersLeavesTheOthers) {
  Enemy* unit = makeEnemy();
  unit->SetupData();
  int mine = 0, theirs = 0;
  // The owners' values are not used; their addresses are the keys that remove goes by.
  int ownerA = 0, ownerB = 0;
  unit->OnUnitDied.add([&](Unit&) { ++mine; }, &ownerA);
  unit->OnUnitDied.add([&](Unit&) { ++theirs; }, &ownerB);
  unit->OnUnitDied.remove(&ownerA);
  kill(unit);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
}

TEST_F(UnitTest, HitsRaiseTheirEffectAndItsEndOneTenthOfASecondLaterEach) {
  Enemy* unit = makeEnemy();
  unit->SetupData();
  BodyPart* part = unit->TakeDamageObject();
  std::vector<double> starts, ends;
  part->ON_EFFECT_START.add([&] { starts.push_back(world.clock().time); });
  part->ON_EFFECT_END.add([&] { ends.push_back(world.clock().time); });
  world.step(0.01f);
  part->TakeDamage(DamageInfo(1, AttackType::Normal));
  // The second hit lands halfway through the first one's 0.1 s, so the two effects overlap. If a
  // hit restarted a shared timer, there would be one end instead of two.
  world.stepFrames(3, 0.05f / 3);  // 0.05 s later
  part->TakeDamage(DamageInfo(1, AttackType::Normal));
  world.stepFrames(30, 0.01f);
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  // An end can be noticed only on a frame, so the tolerance is one 0.01 s frame plus a little for
  // rounding.
  EXPECT_NEAR(ends[0] - starts[0], 0.1, 0.011);
  EXPECT_NEAR(ends[1] - starts[1], 0.1, 0.011);
  EXPECT_EQ(part->Health(), 48);
}

TEST_F(UnitTest, SetTeamKeepsTheFootprintAndRayIgnoringSubtreesOnTheirLayers) {
  Enemy* unit = makeEnemy();
  GameObject& root = unit->gameObject();
  GameObject* footprint = world.createObject("Footprint", &root.transform());
  footprint->setLayer(Constant::UNIT_BOX_LAYER);
  // This child keeps the layer it was created with, which shows whether SetTeam skips the whole
  // subtree or just its top object.
  GameObject* underFootprint = world.createObject("Mark", &footprint->transform());
  GameObject* ignored = world.createObject("Ray", &root.transform());
  ignored->setLayer(Constant::IGNORE_RAYCAST_LAYER);
  GameObject* gun = world.createObject("Gun", &root.transform());
  GameObject* barrel = world.createObject("Barrel", &gun->transform());

  unit->SetTeam(Team::ENEMY);
  EXPECT_EQ(root.layer(), Constant::ENEMY_LAYER);
  EXPECT_EQ(gun->layer(), Constant::ENEMY_LAYER);
  EXPECT_EQ(barrel->layer(), Constant::ENEMY_LAYER);
  EXPECT_EQ(unit->TakeDamageObject()->gameObject().layer(), Constant::ENEMY_LAYER);
  EXPECT_EQ(footprint->layer(), Constant::UNIT_BOX_LAYER);
  // Still 0 although the root changed: the walk stops at the footprint and does not go on to its
  // children.
  EXPECT_EQ(underFootprint->layer(), 0);
  EXPECT_EQ(ignored->layer(), Constant::IGNORE_RAYCAST_LAYER);

  unit->SetTeam(Team::PLAYER);
  EXPECT_EQ(barrel->layer(), Constant::PLAYER_LAYER);
  // A preview takes the unit out of play as well as changing its layer: it is no longer ready and
  // its root is switched off.
  unit->PrePreview();
  EXPECT_FALSE(unit->ready);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(gun->layer(), Constant::PREVIEW_LAYER);
}

TEST_F(UnitTest, InitDataRefusesANullRecordAndCopiesTheMeshList) {
  Enemy* unit = makeEnemy();
  // Kept to show that a refused record leaves the earlier data in place rather than clearing it.
  auto before = unit->data;
  LogCapture log;
  unit->InitData(nullptr);
  EXPECT_TRUE(log.contains("UnitDataDetail is null. Cannot initialize."));
  EXPECT_EQ(unit->data, before);

  auto record = std::make_shared<UnitDataDetail>();
  record->unitMesh.Meshes = std::vector<std::string>{"Body", "Hat"};
  unit->InitData(record);
  // The record changes after InitData, so a mesh list shared with it would now hold three names
  // instead of two.
  record->unitMesh.Meshes->push_back("Later");
  EXPECT_EQ(*unit->meshList.Meshes, (std::vector<std::string>{"Body", "Hat"}));
}

using RegistryTest = BattleFixture;

TEST_F(RegistryTest, EnemyTemplatesTakeTheLevelsPowerAndTheFirstRecordOfAKindWins) {
  // A second record of E_Punching with a template of its own.
  folder.write("templates/Enemy_Punching2.json", unitTemplate("Punching2", "Enemy").dump());
  // Mounting again after the write lets the store take in the new template file before the scene
  // is built.
  ResourceStore::shared().unmount();
  ContentError error;
  ASSERT_TRUE(ResourceStore::shared().mount(folder.path().string(), &error));
  auto second = enemyRecord(UnitType::E_Punching, "Enemy_Punching2", 9);
  second->health = 40;
  enemies.dataDetails.push_back(second);
  buildScene();

  registry->InitEnemyUnitData(2.5f);
  Unit* first = registry->EnemyUnits.at(UnitType::E_Punching).get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Punching");
  EXPECT_EQ(registry->AllUnits.at(UnitType::E_Punching).get(), first);
  // The authored health of 10 times the power of 2.5. The second record's 40 becomes 100 in the
  // same way.
  EXPECT_EQ(first->data->health, 25);
  EXPECT_EQ(first->data->attackData, AttackData(5, 2.5f, 1.5f, 0.2f));
  EXPECT_EQ(first->data->energyToGain, 5);
  EXPECT_FALSE(first->data->unitMesh.Meshes.has_value());
  // The map by kind has room for one E_Punching, so the second record's template is reached
  // through its prefab name.
  Unit* other = registry->TemplateOf("Enemy_Punching2");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->data->health, 100);  // its own record, strengthened too
  // The authored records are untouched.
  EXPECT_EQ(enemies.dataDetails[0]->health, 10);
}

TEST_F(RegistryTest, PlayerTemplatesTakeThePlayersLevelAndKeepTheFirstFootprintScale) {
  // The template refers to its footprint by name, and the child added on the next line carries
  // that name and the scale the registry records.
  nlohmann::json swat = unitTemplate("Swat", "Enemy", {{"ignoreSetLayer", "Footprint"}});
  swat["children"].push_back({{"name", "Footprint"}, {"layer", Constant::UNIT_BOX_LAYER}, {"scale", {2, 1, 3}}});
  folder.write("templates/Unit_Swat.json", swat.dump());
  ResourceStore::shared().unmount();
  ContentError error;
  ASSERT_TRUE(ResourceStore::shared().mount(folder.path().string(), &error));
  auto record = std::make_shared<PlayerUnitDataDetail>();
  record->id = UnitType::P_Swat;
  record->prefab = "Unit_Swat";
  record->upgradeDataDetails.hpPerLevels = {100, 150, 200};
  record->upgradeDataDetails.atkPerLevels = {10, 15, 20};
  record->upgradeDataDetails.atkSpeedPerLevels = {1, 1, 1};
  record->upgradeDataDetails.atkRangePerLevels = {5, 5, 5};
  players.dataDetails = {record};
  buildScene();
  // Levels count from 1 and the per-level lists from 0, so level 2 picks the second entry, 150
  // health. It must be set before the init that reads it.
  profile->UserData().unitLevelData[UnitType::P_Swat] = 2;

  registry->InitPlayerUnitData();
  Unit* tmpl = registry->PlayerUnits.at(UnitType::P_Swat).get();
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->data->health, 150);
  EXPECT_EQ(registry->UnitIgnoreSetLayers.at(UnitType::P_Swat), glm::vec3(2, 1, 3));

  // Changing the template's own footprint before a second init shows that the recorded scale is
  // not read from it again.
  tmpl->ignoreSetLayer->transform().setLocalScale({9, 9, 9});
  registry->InitPlayerUnitData();
  EXPECT_EQ(registry->UnitIgnoreSetLayers.at(UnitType::P_Swat), glm::vec3(2, 1, 3));
}

}  // namespace
}  // namespace lh::test
