/*
 * Checks how services are found through Instance. A scene service has to be active to be found and
 * is replaced along with its scene, while a travelling service outlives the reload with its data.
 * Both tests build their own World, so nothing is carried from one to the other.
 */
#include "game/foundation/Singleton.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace lh {

class SceneService : public Singleton<SceneService> {};
class LongService : public TravellerSingleton<LongService> {
 public:
  int value = 0;
};

namespace {

const char* kWarning = "There is no object of type SceneService in the scene, Please create new one";

TEST(SingletonTest, InactiveServiceIsNotFoundAndWarnsOnEveryAsk) {
  World world;
  LogCapture log;
  GameObject* go = world.createObject("svc");
  go->addComponent<SceneService>();
  go->setActive(false);
  EXPECT_EQ(SceneService::Instance(), nullptr);
  EXPECT_EQ(SceneService::Instance(), nullptr);
  // Two asks give two warnings: a failed search is neither remembered nor reported just once.
  EXPECT_EQ(log.count(kWarning), 2u);
  go->setActive(true);
  EXPECT_EQ(SceneService::Instance(), go->getComponent<SceneService>());
}

TEST(SingletonTest, AfterASceneReloadTheNewObjectIsFoundAndTravellersKeepTheirState) {
  World world;
  // Run for the first build and again for the reload, so each scene gets a SceneService of its
  // own.
  world.setSceneBuilder([](World& w, const std::string&) {
    w.createObject("svc")->addComponent<SceneService>();
    return true;
  });
  LongService* traveller = world.createObject("long")->addComponent<LongService>();
  traveller->value = 42;
  ASSERT_TRUE(world.buildScene("Game"));
  // A Ref, not a raw pointer, so that it can be tested after its object is destroyed.
  Ref<SceneService> first = SceneService::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(LongService::Instance(), traveller);

  world.loadScene("Game");
  // The step lets the requested reload take place before the service is looked up again.
  world.step();
  SceneService* second = SceneService::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first);
  EXPECT_NE(Ref<SceneService>(second), first);
  EXPECT_EQ(LongService::Instance(), traveller);
  EXPECT_EQ(LongService::Instance()->value, 42);
}

}  // namespace
}  // namespace lh
