#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lh {
namespace {

std::vector<std::string> calls;

// Records every life-cycle call as "<name>.<hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string n = "r") : name(std::move(n)) {}
  std::string name;
  void awake() override { calls.push_back(name + ".awake"); }
  void onEnable() override { calls.push_back(name + ".enable"); }
  void start() override { calls.push_back(name + ".start"); }
  void fixedUpdate() override { calls.push_back(name + ".fixed"); }
  void update() override { calls.push_back(name + ".update"); }
  void lateUpdate() override { calls.push_back(name + ".late"); }
  void onDisable() override { calls.push_back(name + ".disable"); }
  void onDestroy() override { calls.push_back(name + ".destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  World world;
};

TEST_F(LifecycleTest, FullOrderOverAFrameAndDestruction) {
  GameObject* go = world.createObject("a");
  go->addComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.enable"}));
  calls.clear();
  world.step(0.02f);  // exactly one physics step
  EXPECT_EQ(calls, (std::vector<std::string>{"r.start", "r.fixed", "r.update", "r.late"}));
  calls.clear();
  world.destroy(go);  // outside a frame: at once
  EXPECT_EQ(calls, (std::vector<std::string>{"r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectSleepsUntilActivatedThroughItsParent) {
  GameObject* parent = world.createObject("p");
  parent->setActive(false);
  GameObject* child = world.createObject("c", &parent->transform());
  child->addComponent<Recorder>("c");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  world.step();
  EXPECT_TRUE(calls.empty());

  parent->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable"}));
  calls.clear();
  parent->setActive(false);
  parent->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.disable", "c.enable"}));  // awake only once
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotRunUntilEnabled) {
  GameObject* go = world.createObject("a");
  go->setActive(false);
  auto* r = go->addComponent<Recorder>();
  r->setEnabled(false);
  go->setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.awake"}));
  world.step();
  EXPECT_EQ(calls.size(), 1u);
  r->setEnabled(true);
  world.step(0.001f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.late"}));
}

// Spawns a second recorder from its own update; the new one must wait for the next frame.
class Spawner : public Component {
 public:
  void update() override {
    if (done) return;
    done = true;
    world().createObject("late")->addComponent<Recorder>("n");
  }
  bool done = false;
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNextFrame) {
  world.createObject("s")->addComponent<Spawner>();
  world.step(0.001f);
  EXPECT_EQ(calls, (std::vector<std::string>{"n.awake", "n.enable"}));
  calls.clear();
  world.step(0.001f);
  EXPECT_EQ(calls, (std::vector<std::string>{"n.start", "n.update", "n.late"}));
}

// Every kind of work a frame does, each writing its name when it runs.
class FrameProbe : public Component {
 public:
  void fixedUpdate() override { calls.push_back("fixedUpdate"); }
  void update() override {
    calls.push_back("update");
    if (GameObject* doomed = world().findObject("doomed"); doomed && doom) world().destroy(doomed);
  }
  bool doom = false;  // destroys the object "doomed" in the next update
  void lateUpdate() override { calls.push_back("lateUpdate"); }
  Routine AfterPhysics() {
    co_await NextPhysicsStep();
    calls.push_back("routine: physics step");
  }
  Routine NextFrameRoutine() {
    co_await NextFrame();
    calls.push_back("routine: next frame");
  }
  Routine SecondsRoutine() {
    co_await Seconds(0.01f);
    calls.push_back("routine: seconds");
  }
};

class Goner : public Component {
 public:
  void onDestroy() override { calls.push_back("destruction"); }
};

class LateProbe : public WorldSystem {
 public:
  void lateFrame(World&) override { calls.push_back("late system"); }
};

TEST_F(LifecycleTest, AFrameRunsItsWorkInItsOneOrder) {
  GameObject* go = world.createObject("probe");
  auto* probe = go->addComponent<FrameProbe>();
  world.createObject("doomed")->addComponent<Goner>();
  world.system<LateProbe>();
  world.step(0.02f);  // started
  probe->startRoutine(probe->AfterPhysics());
  probe->startRoutine(probe->NextFrameRoutine());
  probe->startRoutine(probe->SecondsRoutine());
  tweens::moveX(go->transform(), 5, 1).onUpdate([] { calls.push_back("tween"); });
  probe->doom = true;
  calls.clear();
  world.step(0.02f);  // one physics step
  EXPECT_EQ(calls, (std::vector<std::string>{"fixedUpdate", "routine: physics step", "update", "routine: next frame",
                                             "routine: seconds", "tween", "lateUpdate", "late system",
                                             "destruction"}));
}

// An object made during a physics step (in a fixedUpdate, or a trigger callback, which the
// physics step sends) joins the frame it was made in: it wakes and is enabled at once, but
// runs nothing of that frame, not even the frame's later physics steps; it starts with the
// next frame's first physics step.
class PhysicsSpawner : public Component {
 public:
  void fixedUpdate() override {
    calls.push_back("spawner.fixed");
    if (made) return;
    made = true;
    world().createObject("made")->addComponent<Recorder>("n");
  }
  bool made = false;
};

TEST_F(LifecycleTest, ObjectsMadeInAPhysicsStepStartWithTheNextFramesFirstStep) {
  world.createObject("s")->addComponent<PhysicsSpawner>();
  world.step(0.04f);  // two physics steps in this frame
  EXPECT_EQ(calls, (std::vector<std::string>{"spawner.fixed", "n.awake", "n.enable", "spawner.fixed"}));
  calls.clear();
  world.step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"spawner.fixed", "n.start", "n.fixed", "n.update", "n.late"}));
}

// Components using one per-frame hook, another or none, switched off and on and destroyed
// among each other over many frames (the frame skips the hooks a component has no use for):
// each still starts once, before its first hook, and runs exactly the hooks it has, every
// frame it is live, in the order the components joined.
TEST_F(LifecycleTest, EachComponentRunsTheHooksItHasWhileOthersComeAndGo) {
  struct Counted : Component {
    int starts = 0, fixed = 0, updates = 0, lates = 0;
    std::string name;
    void start() override { ++starts; }
  };
  struct Fixed : Counted {
    void fixedUpdate() override { ++fixed, calls.push_back(name); }
  };
  struct Updated : Counted {
    void update() override { ++updates, calls.push_back(name); }
  };
  struct Late : Counted {
    void lateUpdate() override { ++lates, calls.push_back(name); }
  };
  struct Idle : Counted {};
  struct Slot {
    Counted* c;
    int kind;  // 0 fixed, 1 update, 2 late, 3 none
    int live = 0;
    int joined = 0;  // when it last joined the live components
    bool gone = false;
  };
  std::vector<Slot> slots;
  int joins = 0;
  auto add = [&](int kind) {
    GameObject* g = world.createObject("x");
    Counted* c = kind == 0 ? static_cast<Counted*>(g->addComponent<Fixed>())
                 : kind == 1 ? static_cast<Counted*>(g->addComponent<Updated>())
                 : kind == 2 ? static_cast<Counted*>(g->addComponent<Late>())
                             : static_cast<Counted*>(g->addComponent<Idle>());
    c->name = std::to_string(slots.size());
    slots.push_back({c, kind, 0, ++joins});
  };
  for (int i = 0; i < 40; ++i) add(i % 4);
  uint32_t r = 12345;
  for (int frame = 0; frame < 30; ++frame) {
    for (int k = 0; k < 6; ++k) {  // switch some off or on, destroy one, add one
      r = r * 1103515245u + 12345u;
      Slot& s = slots[(r >> 8) % slots.size()];
      if (s.gone) continue;
      if (k == 0) {
        world.destroy(&s.c->gameObject());
        s.gone = true;
      } else {
        s.c->setEnabled(!s.c->enabled());
        if (s.c->enabled()) s.joined = ++joins;
      }
    }
    add(static_cast<int>(r >> 20) % 4);
    calls.clear();
    world.step(0.02f);  // one physics step
    std::vector<Slot*> byJoin;
    for (Slot& s : slots) byJoin.push_back(&s);
    std::sort(byJoin.begin(), byJoin.end(), [](Slot* a, Slot* b) { return a->joined < b->joined; });
    std::vector<std::string> expected;
    for (int hook = 0; hook < 3; ++hook)
      for (Slot* s : byJoin)
        if (!s->gone && s->c->enabled() && s->kind == hook) expected.push_back(s->c->name);
    EXPECT_EQ(calls, expected) << "frame " << frame;
    for (Slot& s : slots) {
      if (s.gone || !s.c->enabled()) continue;
      ++s.live;
      EXPECT_EQ(s.c->starts, 1) << s.c->name;
      EXPECT_EQ(s.c->fixed + s.c->updates + s.c->lates, s.kind == 3 ? 0 : s.live) << s.c->name;
    }
  }
}

TEST_F(LifecycleTest, DestroyInsideAFrameHappensAtItsEndAndHandlesReadEmpty) {
  GameObject* go = world.createObject("a");
  GameObject* child = world.createObject("b", &go->transform());
  auto* r = child->addComponent<Recorder>();
  Ref<GameObject> ref = go;
  Ref<Recorder> cref = r;

  class Killer : public Component {
   public:
    Ref<GameObject> victim;
    void update() override {
      world().destroy(victim.get());
      seenAfter = bool(victim);
    }
    bool seenAfter = false;
  };
  auto* k = world.createObject("k")->addComponent<Killer>();
  k->victim = go;
  world.step(0.001f);
  EXPECT_TRUE(k->seenAfter);  // still there until the frame ends
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(calls.back(), "r.destroy");
}

TEST_F(LifecycleTest, HandleToAReusedSlotStaysEmpty) {
  Ref<GameObject> old = world.createObject("a");
  world.destroy(old.get());
  GameObject* fresh = world.createObject("b");  // likely takes the freed slot
  EXPECT_FALSE(old);
  EXPECT_NE(old, Ref<GameObject>(fresh));
}

TEST_F(LifecycleTest, TypeLookUpFindsOnlyActiveObjectsEvenBeforeAwake) {
  struct Service : Component {};
  GameObject* off = world.createObject("off");
  off->setActive(false);
  off->addComponent<Service>();
  EXPECT_EQ(world.findObjectOfType<Service>(), nullptr);

  // A service asked for from another object's awake is found though its own awake is later.
  struct Asker : Component {
    Service* found = nullptr;
    void awake() override { found = world().findObjectOfType<Service>(); }
  };
  GameObject* root = world.createObject("root");
  root->setActive(false);
  auto* asker = root->addComponent<Asker>();
  auto* svc = world.createObject("svc", &root->transform())->addComponent<Service>();
  root->setActive(true);
  EXPECT_EQ(asker->found, svc);
  EXPECT_FALSE(svc->hasStarted());
}

// The search for every object of a type finds derived types and interfaces held as a second
// base (whose pointer is not the component's), and leaves out inactive and destroyed ones.
TEST_F(LifecycleTest, SearchForAllOfATypeFindsDerivedTypesAndInterfaces) {
  struct Hurtable {
    virtual ~Hurtable() = default;
    int health = 7;
  };
  struct Unit : Component {
    int id = 0;
  };
  struct Soldier : Unit {};
  struct Wall : Component, Hurtable {};
  struct Tank : Unit, Hurtable {};
  struct Prop : Component {};
  std::vector<Component*> units, hurtables;
  for (int i = 0; i < 3; ++i) {
    units.push_back(world.createObject("u")->addComponent<Unit>());
    units.push_back(world.createObject("s")->addComponent<Soldier>());
    Tank* tank = world.createObject("t")->addComponent<Tank>();
    units.push_back(tank);
    hurtables.push_back(tank);
    hurtables.push_back(world.createObject("w")->addComponent<Wall>());
    world.createObject("p")->addComponent<Prop>();
  }
  GameObject* off = world.createObject("off");
  off->addComponent<Tank>();
  off->setActive(false);
  world.destroy(&units.back()->gameObject());  // a tank
  units.pop_back();
  hurtables.erase(hurtables.end() - 2);

  auto sorted = [](auto found) {
    std::vector<Component*> out;
    for (auto* f : found) out.push_back(dynamic_cast<Component*>(f));
    std::sort(out.begin(), out.end());
    return out;
  };
  std::sort(units.begin(), units.end());
  std::sort(hurtables.begin(), hurtables.end());
  EXPECT_EQ(sorted(world.findObjectsOfType<Unit>()), units);
  const std::vector<Hurtable*> found = world.findObjectsOfType<Hurtable>();
  EXPECT_EQ(sorted(found), hurtables);
  for (Hurtable* h : found) {
    EXPECT_EQ(h->health, 7);  // a usable pointer to the interface
  }
  EXPECT_EQ(world.countObjectsOfType<Unit>(), units.size());
  EXPECT_EQ(world.countObjectsOfType<Hurtable>(true), hurtables.size() + 1);  // with the inactive tank
  EXPECT_EQ(world.countObjectsOfType<Soldier>(), 3u);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndFollowsActivation) {
  GameObject* a = world.createObject("a");
  a->transform().setPosition({10, 0, 0});
  a->transform().setEulerAngles({0, 90, 0});
  GameObject* b = world.createObject("b");
  b->transform().setPosition({10, 0, 5});
  b->transform().setParent(&a->transform());
  EXPECT_NEAR(b->transform().position().z, 5, 1e-4);
  EXPECT_NEAR(b->transform().localPosition().x, -5, 1e-4);  // a faces +X, so world +Z is its left
  a->transform().setPosition({0, 0, 0});
  EXPECT_NEAR(b->transform().position().x, 0, 1e-4);
  EXPECT_NEAR(b->transform().position().z, 5, 1e-4);  // moved with a, same offset

  GameObject* off = world.createObject("off");
  off->setActive(false);
  b->addComponent<Recorder>("b");
  calls.clear();
  b->transform().setParent(&off->transform());
  EXPECT_EQ(calls, (std::vector<std::string>{"b.disable"}));
}

// A change anywhere above a transform moves its version on and its world pose with it; a change
// below or beside it does neither. Whichever transforms were read (and so made clean) before.
TEST_F(LifecycleTest, ChangesAboveATransformMoveItsVersionAndPose) {
  struct Case {
    const char* changed;  // which of root, mid, leaf, side moves by +1 on x
    const char* readFirst;  // the transforms whose pose was read before the change
    bool leafMoves;
  };
  const Case cases[] = {
      {"root", "", true},      {"root", "leaf", true},      {"root", "mid", true},
      {"mid", "leaf", true},   {"mid", "root mid leaf", true}, {"leaf", "leaf", true},
      {"side", "leaf side", false}, {"root", "root", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.changed) + " after reading " + c.readFirst);
    World w;
    GameObject* root = w.createObject("root");
    GameObject* mid = w.createObject("mid", &root->transform());
    GameObject* leaf = w.createObject("leaf", &mid->transform());
    GameObject* side = w.createObject("side", &root->transform());
    GameObject* below = w.createObject("below", &leaf->transform());
    mid->transform().setLocalPosition({0, 1, 0});
    leaf->transform().setLocalPosition({0, 0, 2});
    const std::string read = c.readFirst;
    for (GameObject* o : {root, mid, leaf, side})
      if (read.find(o->name()) != std::string::npos) (void)o->transform().position();
    const uint64_t leafBefore = leaf->transform().version(), belowBefore = below->transform().version();
    const uint64_t rootBefore = root->transform().version();
    const glm::vec3 before = leaf->transform().position();
    GameObject* moved = std::string(c.changed) == "root" ? root
                        : std::string(c.changed) == "mid"  ? mid
                        : std::string(c.changed) == "leaf" ? leaf
                                                           : side;
    moved->transform().setLocalPosition(moved->transform().localPosition() + glm::vec3(1, 0, 0));
    const glm::vec3 after = leaf->transform().position();
    EXPECT_EQ(leaf->transform().version() != leafBefore, c.leafMoves);
    EXPECT_EQ(below->transform().version() != belowBefore, c.leafMoves);
    EXPECT_NEAR(after.x - before.x, c.leafMoves ? 1.0f : 0.0f, 1e-5f);
    EXPECT_NEAR(below->transform().position().x, after.x, 1e-5f);
    if (moved != root) EXPECT_EQ(root->transform().version(), rootBefore);
  }
}

TEST_F(LifecycleTest, FindByPathAndSiblingOrder) {
  GameObject* a = world.createObject("a");
  GameObject* b = world.createObject("b", &a->transform());
  GameObject* c = world.createObject("c", &b->transform());
  world.createObject("d", &a->transform());
  EXPECT_EQ(a->transform().find("b/c"), &c->transform());
  EXPECT_EQ(a->transform().find("b/x"), nullptr);
  b->transform().setAsLastSibling();
  EXPECT_EQ(b->transform().siblingIndex(), 1);
  EXPECT_EQ(a->transform().child(0)->gameObject().name(), "d");
}

}  // namespace
}  // namespace lh
