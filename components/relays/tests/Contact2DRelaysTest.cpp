// 2D relays between real 2D bodies in a game scene: any 2D collision or trigger entry loses the
// level while it is played, and a 2D trigger makes entering objects destroy themselves.
#include <gtest/gtest.h>

#include <string>

#include "components/relays/OnCollision2DGameOver.h"
#include "components/relays/OnTrigger2DCustomDestroy.h"
#include "components/relays/tests/RelaysTestSupport.h"
#include "core/testing/GameSceneTest.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace relays_testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;

// Sets up small 2D scenes from boxes with or without a body and moves one into another. Rect and
// Body build the objects, Steps advances time, and tests that need the manager call Load before
// they listen to it. The results are read from the trace, the manager's state and the logged
// problems.
class Contact2DRelaysTest : public core_testing::GameSceneTest {
 protected:
  Contact2DRelaysTest() {
    traceEvents = false;
    behaviourCount = 0;
  }
  // Adds a collider but no body; objects that are to move get one from Body.
  GameObject* Rect(const std::string& name, engine::Vector2 at, engine::Vector2 size, bool trigger = false) {
    GameObject* go = Make(name);
    go->transform()->set_position(at);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return go;
  }
  Rigidbody2D* Body(GameObject* go, RigidbodyType2D type) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->set_bodyType(type);
    // Without gravity a body keeps its height, so only the velocity or position set by the test
    // brings it into contact.
    rb->set_gravityScale(0);
    return rb;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step(0.02f);
  }
  // Uses the manager, so Load has to come first; a test without a manager must not call this.
  void TraceGameOver() {
    manager->OnGameOver.AddListener([](int level) { Trace("GameOver(" + std::to_string(level) + ")"); },
                                    Key(1));
  }
};

// A solid contact and a trigger entry must both end a running level. In the menu the same contact
// happens, but the state and the trace have to stay as they were.
TEST_F(Contact2DRelaysTest, AnyTouchLosesTheLevelWhilePlaying) {
  struct Case {
    const char* name;
    bool wallIsTrigger;
    bool playing;
    const char* expected;
    const char* state;
  };
  const Case cases[] = {
      {"2D collision while playing", false, true, "GameOver(0)", "GameOver"},
      {"2D trigger entry while playing", true, true, "GameOver(0)", "GameOver"},
      {"2D collision in the menu: ignored by the manager", false, false, "", "Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    TraceGameOver();
    // Without this call the game stays in the menu, which is what the third case needs.
    if (c.playing) manager->GoToSetup();
    ASSERT_EQ(Current(), c.playing ? "Gameplay" : "Menu");
    GameObject* wall = Rect("Wall", {3, 0}, {1, 4}, c.wallIsTrigger);
    wall->AddComponent<OnCollision2DGameOver>();
    GameObject* ball = Rect("Ball", {0, 0}, {1, 1});
    // At 10 units per second and 0.02 s per step the ball moves 0.2 a step. Its front edge goes
    // from x = 0.5 to the wall's face at 2.5 in about 10 steps, so 30 leave room.
    Body(ball, RigidbodyType2D::Dynamic)->set_velocity({10, 0});
    Steps(30);
    EXPECT_EQ(TraceText(true), c.expected);
    EXPECT_EQ(Current(), c.state);
    EXPECT_EQ(Problems(), "");
  }
}

// Does not call Load, so the relay finds no manager; the contact must then end in one warning.
TEST_F(Contact2DRelaysTest, GameOverRelayWithoutManagerWarnsAndGoesOn) {
  GameObject* wall = Rect("Wall", {3, 0}, {1, 4}, true);
  wall->AddComponent<OnCollision2DGameOver>();
  GameObject* ball = Rect("Ball", {0, 0}, {1, 1});
  Body(ball, RigidbodyType2D::Kinematic);
  // This step runs with the ball still outside the wall, so the move that follows is a real entry.
  Steps(1);
  ball->transform()->set_position({3, 0});
  Steps(1);
  EXPECT_EQ(Problems(), "OnCollision2DGameOver - no GameplayManager in the scene; contact ignored\n");
}

// Moves two objects into the zone: one whose parent can destroy itself and one without such a
// component, which must survive.
TEST_F(Contact2DRelaysTest, Trigger2DMakesTheEnteringObjectsParentDestroyItself) {
  GameObject* zone = Rect("Zone", {3, 0}, {1, 4}, true);
  zone->AddComponent<OnTrigger2DCustomDestroy>();
  GameObject* car = Make("Car");
  car->AddComponent<SelfDestroyer>();
  GameObject* wheel = Rect("Wheel", {0, 0}, {1, 1});
  // The collider and body are on the wheel while the destroyer is on the car, so the zone has to
  // search upwards from what entered.
  wheel->transform()->SetParent(car->transform());
  Body(wheel, RigidbodyType2D::Kinematic);
  GameObject* plain = Rect("Plain", {0, 5}, {1, 1});
  Body(plain, RigidbodyType2D::Kinematic);
  Ref<GameObject> carRef(car), plainRef(plain);
  Steps(1);
  wheel->transform()->set_position({3, 0});
  // The zone covers y from -2 to 2, so this box is inside it as well; its survival is not due to a
  // miss.
  plain->transform()->set_position({3, 1});
  Steps(2);
  EXPECT_FALSE(carRef);
  EXPECT_TRUE(plainRef);
  // The exact text also shows that the car was told only once.
  EXPECT_EQ(TraceText(), "Car.CustomDestroy(false)");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace relays_testing
