// A runner-style scene end to end: a kinematic player moved by code slides down a lane of
// trigger pickups and solid obstacles; the whole contact trace is compared at once.
#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsTestKit.h"

namespace engine::testing {
namespace {

// Moves the player 0.5 units along +Z each fixed step, as a runner controller would.
class RunnerController : public Behaviour {
 public:
  void FixedUpdate() override {
    Vector3 p = transform()->position();
    transform()->set_position({p.x, p.y, p.z + 0.5f});
  }
};

// Collects pickups (destroying them) and logs hits, as game code does.
class RunnerContacts : public Behaviour {
 public:
  void OnTriggerEnter(Collider* other) override {
    Trace("enter " + other->name() + "[" + other->tag() + "] z=" + std::to_string(Z()));
    if (other->CompareTag("Coin")) Destroy(other->gameObject());
  }
  void OnTriggerExit(Collider* other) override {
    Trace("exit " + other->name() + " z=" + std::to_string(Z()));
  }
  void OnCollisionEnter(const Collision& c) override { Trace("hit " + c.gameObject()->name()); }

 private:
  int Z() const { return static_cast<int>(std::lround(transform()->position().z * 10.0f)); }
};

class RunnerContactTraceTest : public PhysicsTest {};

TEST_F(RunnerContactTraceTest, PlayerSlidingDownTheLaneProducesTheExpectedTrace) {
  Box("Lane", {0, -0.5f, 20}, {3, 1, 50});
  GameObject* coinA = Box("CoinA", {0, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, true);
  coinA->set_tag("Coin");
  GameObject* gate = Box("Gate", {0, 0.5f, 6}, {3, 2, 1}, true);
  gate->set_tag("Finish");
  GameObject* coinB = Box("CoinB", {2, 0.5f, 8}, {0.5f, 0.5f, 0.5f}, true);  // off the lane: never touched
  coinB->set_tag("Coin");
  // A dynamic obstacle resting on the lane: the kinematic player hits it.
  GameObject* barrel = Box("Barrel", {0, 0.5f, 11});
  Body(barrel);
  struct BarrelLog : Behaviour {
    void OnCollisionEnter(const Collision& c) override {
      if (c.gameObject()->name() == "Player") Trace("barrel hit by Player");
    }
  };
  barrel->AddComponent<BarrelLog>();

  GameObject* player = Box("Player", {0, 0.6f, 0}, {0.8f, 1, 0.8f});
  Body(player, true);
  player->AddComponent<RunnerController>();
  player->AddComponent<RunnerContacts>();
  Steps(1);  // starts the controller
  TraceText(true);
  Steps(21);
  // Player z after each step: 1.0, 1.5, ... 11.0. Boxes touch while their centres are closer along z than
  // their half sizes summed: the coin (collected, so destroyed: no exit) at z 2.5, the gate from 5.5 to 6.5,
  // the barrel at 10.5, whose own callback comes first (its collider is older).
  EXPECT_EQ(TraceText(),
            "enter CoinA[Coin] z=25 "
            "enter Gate[Finish] z=55 "
            "exit Gate z=70 "
            "barrel hit by Player hit Barrel");
}

}  // namespace
}  // namespace engine::testing
