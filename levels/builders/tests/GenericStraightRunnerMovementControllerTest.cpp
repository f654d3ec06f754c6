// The lane mover: forward motion per fixed step between Setup and Stop, sideways moves clamped
// to the range with the normalised x event, the owner-driven step, and an empty range.
#include "levels/builders/GenericStraightRunnerMovementController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/ListenerKey.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace {

using Mover = GenericStraightRunnerMovementController;

// The fixture builds a mover on a rigidbody and collects the values of its x event in `raised`, in
// the order they arrive.
class LaneMover : public engine::testing::EngineTest {
 protected:
  engine::GameObject* player = nullptr;
  engine::Rigidbody* body = nullptr;
  Mover* mover = nullptr;
  std::vector<float> raised;

  void SetUp() override {
    player = Make("Player");
    body = player->AddComponent<engine::Rigidbody>();
    // A kinematic body without gravity leaves the mover as the source of motion, so positions can
    // be compared with plain speed times time.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    mover = player->AddComponent<Mover>();
    mover->OnXPositionChangedNormalized.AddListener([this](float v) { raised.push_back(v); },
                                                    ListenerKey::Owned(player));
  }
  // `n` frames of exactly one fixed step each.
  void FixedSteps(int n) {
    // Stepping by the fixed delta itself keeps frames and fixed steps equal in number, which the
    // distance sums below depend on.
    for (int i = 0; i < n; ++i) Step(engine::Time::fixedDeltaTime());
  }
  float Z() const { return player->transform()->position().z; }
};

TEST_F(LaneMover, RunsForwardFromSetupUntilStop) {
  EXPECT_EQ(mover->_rigidbody.get(), body);
  EXPECT_EQ(mover->_transform.get(), player->transform());
  FixedSteps(5);
  // Five steps before `Setup` leave z at 0: adding the component does not start the run.
  EXPECT_FLOAT_EQ(Z(), 0.0f);

  // With the range -2 to 2, x 1.5 would normalise to (1.5 + 2) / 4 = 0.875, yet `Setup` is
  // expected to report 0.5.
  body->set_position(engine::Vector3(1.5f, 0, 0));
  mover->Setup();
  EXPECT_EQ(raised, std::vector<float>{0.5f});  // whatever the x
  // No speed has been set yet, so the factor 5 is the mover's default in units per second.
  const float perStep = engine::Time::fixedDeltaTime() * 5.0f;
  FixedSteps(10);
  EXPECT_NEAR(Z(), 10 * perStep, 1e-4f);
  EXPECT_NEAR(mover->PositionZ(), Z(), 1e-6f);

  mover->SetSpeed(10);
  EXPECT_EQ(mover->Speed(), 10.0f);
  mover->Move(-1.0f);  // sideways while running
  FixedSteps(10);
  // Speed 10 is twice the default, so the last ten steps add 2 * `perStep` apiece to the first
  // ten. The sideways move takes x from 1.5 to 0.5 without disturbing z.
  EXPECT_NEAR(Z(), 10 * perStep + 10 * 2 * perStep, 1e-4f);
  EXPECT_NEAR(player->transform()->position().x, 0.5f, 1e-5f);

  mover->Stop();
  const float stoppedAt = Z();
  FixedSteps(10);
  EXPECT_FLOAT_EQ(Z(), stoppedAt);
  mover->Move(1.0f);  // sideways still works
  FixedSteps(1);
  EXPECT_NEAR(player->transform()->position().x, 1.5f, 1e-5f);
  EXPECT_EQ(Problems(), "");
}

// One row: `delta` is multiplied by `factor`, added to `startX` and clamped to give `endX`.
// `raised` is the full list of events expected, empty when x stays put.
struct MoveCase {
  float factor;
  float startX;
  float delta;
  float endX;
  std::vector<float> raised;
};

TEST_F(LaneMover, MovesClampToTheRangeAndReportOnlyChanges) {
  // With factor 2, start -1 and delta 0.25, x becomes -0.5 and the event carries (-0.5 + 2) / 4 =
  // 0.375. Starting at 2 and moving by 1 clamps back to 2, so no event is raised.
  const MoveCase cases[] = {
      {1, 1.5f, 1, 2, {1.0f}},         {1, 2, 1, 2, {}}, {1, 0, -10, -2, {0.0f}}, {0.5f, 0, 2, 1, {0.75f}},
      {2, -1, 0.25f, -0.5f, {0.375f}}, {1, 0, 0, 0, {}},
  };
  for (const MoveCase& c : cases) {
    mover->_moveFactor = c.factor;
    body->set_position(engine::Vector3(c.startX, 3, 7));
    // `Setup` is not called in this test, so these steps carry the body's position over to the
    // transform without adding forward motion; z must stay 7.
    FixedSteps(1);
    raised.clear();
    mover->Move(c.delta);
    // `PositionX` must give the new x straight after `Move`, whereas the transform is checked
    // after one more fixed step.
    EXPECT_NEAR(mover->PositionX(), c.endX, 1e-5f) << c.startX << " + " << c.delta;
    EXPECT_EQ(raised, c.raised) << c.startX << " + " << c.delta;
    FixedSteps(1);
    const engine::Vector3 p = player->transform()->position();
    EXPECT_NEAR(p.x, c.endX, 1e-5f);
    EXPECT_NEAR(p.y, 3, 1e-5f);
    EXPECT_NEAR(p.z, 7, 1e-5f);
  }
  body->set_position(engine::Vector3(1, 0, 0));
  FixedSteps(1);
  EXPECT_FLOAT_EQ(mover->PositionXNormalized(), 0.75f);
}

TEST_F(LaneMover, OwnerDrivesTheStepWhenSelfCallIsOff) {
  mover->_selfCallFixedUpdate = false;
  mover->Setup();
  FixedSteps(5);
  EXPECT_FLOAT_EQ(Z(), 0.0f);
  // One call by the owner gives one step of motion; the fixed step after it lets the transform
  // show the result.
  mover->CustomFixedUpdate();
  FixedSteps(1);
  EXPECT_NEAR(Z(), engine::Time::fixedDeltaTime() * 5.0f, 1e-5f);
}

TEST_F(LaneMover, EmptyRangeNeverGivesNaN) {
  mover->_xRange = engine::Vector2(1, 1);
  body->set_position(engine::Vector3(0, 0, 0));
  FixedSteps(1);
  // Both ends are 1, so the plain formula would divide by a zero width; the mover must answer 0
  // instead.
  EXPECT_EQ(mover->PositionXNormalized(), 0.0f);
  mover->Move(3);
  EXPECT_NEAR(mover->PositionX(), 1.0f, 1e-6f);
  // The move takes x from 0 to 1 and raises an event although the normalised value is 0 before and
  // after: the change of x decides, not the change of the reported value.
  EXPECT_EQ(raised, std::vector<float>{0.0f});
}

TEST_F(LaneMover, WithoutABodyNothingMoves) {
  // With the body reference cleared, `Setup`, `Move` and the steps must all pass quietly, and
  // `PositionX` falls back to 0.
  mover->_rigidbody = nullptr;
  mover->Setup();
  mover->Move(1);
  FixedSteps(3);
  EXPECT_EQ(mover->PositionX(), 0.0f);
  EXPECT_FLOAT_EQ(Z(), 0.0f);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
