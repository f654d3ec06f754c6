// Worlds: a scene made at run time gets its own, automatic stepping can be switched off globally
// or per world while a world is stepped by hand, roots moved between scenes take their bodies
// along, and an unloaded scene's world is invalid.
#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/scene/Scene.h"

namespace engine::testing {
namespace {

// Builds a second scene beside the active one and checks that each has its own physics world with
// its own queries, steps and contacts. Objects are created in the active scene first and then
// moved, since the builders take no scene. Physics acts on the default world, while a PhysicsScene
// made from a Scene addresses that scene's world and can outlive it, turning invalid when the
// scene is unloaded. Steps runs whole frames with automatic stepping; Simulate advances one world
// by hand.
class PhysicsSceneTest : public PhysicsTest {
 protected:
  // A falling ball in `scene` (the active scene when null).
  Rigidbody* FallingBall(const std::string& name, Scene* scene = nullptr) {
    GameObject* go = Ball(name, {0, 10, 0});
    // The move comes before Body, so the rigidbody is added when the object is already in its
    // final scene.
    if (scene) SceneManager::MoveGameObjectToScene(go, scene);
    return Body(go);
  }
};

TEST_F(PhysicsSceneTest, SceneCreatedAtRunTimeHasItsOwnWorld) {
  Box("Here", {0, 0, 5});
  Scene* other = SceneManager::CreateScene("Prediction");
  GameObject* there = Box("There", {0, 0, 3});
  SceneManager::MoveGameObjectToScene(there, other);
  PhysicsScene world(other);
  ASSERT_TRUE(world.IsValid());
  EXPECT_NE(world, Physics::defaultPhysicsScene());
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->name(), "There");
  // "There" was nearer to the origin than "Here". Had it stayed behind in the default world, this
  // ray would have returned it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->name(), "Here") << "the moved root left the default world at once";
  std::array<Collider*, 4> found{};
  EXPECT_EQ(world.OverlapSphere({0, 0, 3}, 1, found), 1);
  // "Here" stands exactly at this place, but in the other world, so the count is 0.
  EXPECT_EQ(world.OverlapBox({0, 0, 5}, {1, 1, 1}, found), 0);
  // Nothing of one world touches the other.
  GameObject* ghost = Box("Ghost", {0, 0, 3});
  Body(ghost, true);
  // The ghost has the same position as "There" in the other scene and a body that would allow
  // contacts; only the separate worlds keep the trace empty. Both are plain colliders, not
  // triggers.
  Record(ghost, "ghost");
  Steps(2);
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(PhysicsSceneTest, ManualSteppingWhileAutomaticSteppingIsOff) {
  struct Counter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Scene* prediction = SceneManager::CreateScene("Prediction");
  Rigidbody* main = FallingBall("Main");
  Rigidbody* predicted = FallingBall("Predicted", prediction);
  // The floor's top is at y 8.5, so a ball of radius 0.5 lands with its centre at 9.0 after a fall
  // of 1 m.
  GameObject* floor = Box("Floor", {0, 8, 0}, {4, 1, 4});
  SceneManager::MoveGameObjectToScene(floor, prediction);
  Record(predicted->gameObject(), "predicted");
  auto* counter = Make("Counter")->AddComponent<Counter>();
  Steps(1);
  float mainY = main->transform()->position().y;
  float predictedY = predicted->transform()->position().y;
  EXPECT_LT(mainY, 10.0f);
  EXPECT_LT(predictedY, 10.0f);

  // The global switch stops the default world and the prediction world alike, but not the frames
  // themselves, as the counter shows.
  Physics::set_autoSimulation(false);
  int fixedBefore = counter->fixed;
  Steps(5);
  // Exact equality is meant here: with no step taken, nothing may have written the pose.
  EXPECT_EQ(main->transform()->position().y, mainY);
  EXPECT_EQ(predicted->transform()->position().y, predictedY);
  EXPECT_EQ(counter->fixed - fixedBefore, 5) << "FixedUpdate still runs";
  // Stepping the prediction world by hand: poses and contacts arrive before Simulate returns.
  PhysicsScene world(prediction);
  // TraceText without an argument looks at the trace without emptying it, so the entry is still
  // there for the check below. The limit of 100 steps ends the loop even if the ball never lands.
  for (int i = 0; i < 100 && TraceText().empty(); ++i) world.Simulate(0.02f);
  EXPECT_EQ(TraceText(true), "predicted.CollisionEnter(Floor)");
  EXPECT_NEAR(predicted->transform()->position().y, 9.0f, 0.1f);
  EXPECT_EQ(main->transform()->position().y, mainY);

  Physics::set_autoSimulation(true);
  // Now the global switch is on and only this world is off, so the main ball falls again while the
  // predicted one keeps its height.
  world.set_autoSimulation(false);
  EXPECT_FALSE(world.autoSimulation());
  float restY = predicted->transform()->position().y;
  Steps(5);
  EXPECT_LT(main->transform()->position().y, mainY);
  EXPECT_EQ(predicted->transform()->position().y, restY);
  world.set_autoSimulation(true);
  // The contact from the manual steps was kept through the pause, so it goes on as a stay and does
  // not begin again.
  Steps(1);
  EXPECT_EQ(TraceText(true), "predicted.CollisionStay(Floor)");
}

TEST_F(PhysicsSceneTest, UnloadedSceneIsInvalid) {
  Scene* temp = SceneManager::CreateScene("Temp");
  PhysicsScene world(temp);
  EXPECT_TRUE(world.IsValid());
  EXPECT_TRUE(world.IsEmpty());
  GameObject* box = Box("Box", {0, 0, 0});
  SceneManager::MoveGameObjectToScene(box, temp);
  EXPECT_FALSE(world.IsEmpty());
  SceneManager::UnloadScene(temp);
  EXPECT_FALSE(world.IsValid());
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({0, 0, -5}, {0, 0, 1}, hit));
  // Stepping an invalid world is allowed to do nothing except leave a message, which the next line
  // looks for.
  world.Simulate(0.02f);
  EXPECT_NE(Problems().find("not valid"), std::string::npos);
  // A PhysicsScene built without a scene counts as invalid too.
  EXPECT_FALSE(PhysicsScene().IsValid());
}

TEST_F(PhysicsSceneTest, PersistentObjectsKeepTheirContacts) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* player = Box("Player", {0, 0, 0});
  Body(player, true);
  Record(player, "player");
  Steps(1);
  // The object changes its keeper between two steps while it overlaps the zone. The second entry
  // must be a stay: an exit, or a new enter, would mean that the contact was lost on the way.
  DontDestroyOnLoad(player);
  Steps(1);
  EXPECT_EQ(TraceText(true), "player.TriggerEnter(Zone) player.TriggerStay(Zone)");
}

TEST_F(PhysicsSceneTest, ReparentingIntoAnotherSceneMovesTheCollider) {
  Scene* other = SceneManager::CreateScene("Other");
  GameObject* anchor = Make("Anchor");
  SceneManager::MoveGameObjectToScene(anchor, other);
  GameObject* box = Box("Box", {0, 0, 5});
  // The box is never moved to the other scene directly. It gets there by taking a parent that
  // lives there, and its collider must leave the default world without a step.
  box->transform()->SetParent(anchor->transform());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  RaycastHit hit;
  EXPECT_TRUE(PhysicsScene(other).Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsSceneTest, SimulateInsideItsOwnCallbacksIsRefused) {
  struct Reentrant : Behaviour {
    void OnTriggerEnter(Collider*) override {
      // The call is made while the same world is sending out callbacks. It returns after logging,
      // so the trace line after it is still reached, once.
      Physics::Simulate(0.02f);
      Trace("called");
    }
  };
  Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* player = Box("Player", {0, 0, 0});
  Body(player, true);
  player->AddComponent<Reentrant>();
  Steps(1);
  EXPECT_EQ(TraceText(true), "called");
  EXPECT_NE(Problems().find("can't be called from inside"), std::string::npos);
}

TEST_F(PhysicsSceneTest, UnloadingAWorldFromItsOwnCallbackIsSafe) {
  struct Unloader : Behaviour {
    void OnTriggerEnter(Collider*) override {
      Trace("unload");
      SceneManager::UnloadScene(gameObject()->scene());
    }
  };
  Scene* temp = SceneManager::CreateScene("Temp");
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* a = Box("A", {0, 0, 0});
  GameObject* b = Box("B", {0, 0, 0});
  Body(a, true);
  Body(b, true);
  // B also overlaps the zone and has a recorder, so without the unloading it would report an enter
  // of its own.
  a->AddComponent<Unloader>();
  Record(b, "b");
  // The objects are moved only after bodies and behaviours are in place, and before the first
  // step, so their contacts belong to the temporary world.
  for (GameObject* go : {zone, a, b}) SceneManager::MoveGameObjectToScene(go, temp);
  // The first step unloads the world in the middle of its callbacks, which must drop B's enter.
  // The second step shows that later frames run without that world.
  Steps(2);
  EXPECT_EQ(TraceText(true), "unload");
}

}  // namespace
}  // namespace engine::testing
