// The 2D movers: the wake-time position, the teleport between its two events, the limits taken from
// the horizontal range, straight steps as physics moves, the wrap from the upper limit onto the
// lower one plus the overshoot, and the axes and limits that must not move or wrap.
#include "components/motion/Movement2DAxisStraightWrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/device/Format.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string P(Vector2 v) { return "(" + R(v.x) + "," + R(v.y) + ")"; }

class Movement2DAxisStraightWrapTest : public engine::testing::EngineTest {
 protected:
  // The order matters: the position is set and the body added before the mover, because the mover
  // records its initial position and picks up its body as it is added. A kinematic body isn't
  // pulled by gravity, so only the mover changes its position.
  Movement2DAxisStraightWrap* Mover(Vector2 at) {
    engine::GameObject* go = Make("Mover");
    go->transform()->set_position(Vector3(at.x, at.y, 0));
    go->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Kinematic);
    return go->AddComponent<Movement2DAxisStraightWrap>();
  }
};

TEST_F(Movement2DAxisStraightWrapTest, WakeRemembersThePositionAndMoveToJumpsBetweenItsEvents) {
  Movement2DAxisStraightWrap* mover = Mover(Vector2(2, 3));
  ASSERT_TRUE(mover->RB);
  EXPECT_EQ(mover->RB.get(), mover->GetComponent<engine::Rigidbody2D>());  // its own when first placed
  EXPECT_EQ(mover->InitialPosition, Vector3(2, 3, 0));

  std::string trace;
  engine::Rigidbody2D* body = mover->RB.get();
  mover->OnBeforeMove.AddListener([&] { trace += "before" + P(body->position()) + " "; },
                                  ListenerKey::Address(this, 1));
  mover->OnAfterMove.AddListener([&] { trace += "after" + P(body->position()); },
                                 ListenerKey::Address(this, 2));
  mover->MoveTo(Vector3(5, 6, 9));
  // The body already reads (5,6) in the second event, with no physics step between. The z of 9 has
  // no place in a 2D position.
  EXPECT_EQ(trace, "before(2,3) after(5,6)");
  EXPECT_EQ(mover->InitialPosition, Vector3(2, 3, 0));
}

TEST_F(Movement2DAxisStraightWrapTest, StepsStraightAndWrapsOnlyAtTheUpperLimit) {
  struct Case {
    const char* name;
    Vector2 start;
    Vector2 axis;
    float speed;
    // x is the lower limit and y the upper, both measured along the axis direction.
    Vector2 limits;
    float dt;
    const char* after;
  };
  // A step is axis times speed times dt. From 7.5 it reaches 8.5, 0.5 past the limit, and lands on
  // -8 + 0.5 = -7.5. With axis (-1,0), x = -7.5 counts as 7.5 along the axis, so the wrap to -7.5
  // there is x = 7.5. Axis (2,0) covers 2 units: 7 becomes 9, then -8 + 1 = -7.
  const Case cases[] = {
      {"inside the limits", {0, 0}, {1, 0}, 2, {-8, 8}, 0.5f, "(1,0)"},
      {"exactly at the upper limit: no wrap", {7, 0}, {1, 0}, 2, {-8, 8}, 0.5f, "(8,0)"},
      {"past the upper limit: lower limit plus the overshoot",
       {7.5f, 1},
       {1, 0},
       2,
       {-8, 8},
       0.5f,
       "(-7.5,1)"},
      {"an overshoot beyond the span wraps again", {0, 0}, {1, 0}, 2, {-8, 8}, 10.0f, "(4,0)"},
      {"backwards past the lower limit: no wrap", {-7.5f, 0}, {1, 0}, -2, {-8, 8}, 0.5f, "(-8.5,0)"},
      {"a leftward axis wraps at its own upper end", {-7.5f, 0}, {-1, 0}, 2, {-8, 8}, 0.5f, "(7.5,0)"},
      {"a vertical axis measures along y", {3, 7.5f}, {0, 1}, 2, {-8, 8}, 0.5f, "(3,-7.5)"},
      {"a long axis is faster, its limits stay world units", {7, 0}, {2, 0}, 2, {-8, 8}, 0.5f, "(-7,0)"},
      {"a zero axis does not move", {1, 1}, {0, 0}, 2, {-8, 8}, 0.5f, "(1,1)"},
      {"limits without span never wrap", {9, 0}, {1, 0}, 2, {8, -8}, 0.5f, "(10,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Movement2DAxisStraightWrap* mover = Mover(c.start);
    mover->MovementAxis = c.axis;
    mover->Speed = c.speed;
    mover->Limits = c.limits;
    mover->CustomUpdate(c.dt);
    // Reads the body, which reports the requested position at once; the transform would still show
    // the start.
    EXPECT_EQ(P(mover->RB->position()), c.after);
    engine::DestroyImmediate(mover->gameObject());
  }
}

TEST_F(Movement2DAxisStraightWrapTest, StepsArePhysicsMovesAndLimitsComeFromTheHorizontalRange) {
  Movement2DAxisStraightWrap* mover = Mover(Vector2(0, 0));
  // The two ranges differ so that taking the vertical one would show.
  mover->SetLimits(Vector2(-1, 1), Vector2(-100, 100));
  EXPECT_EQ(mover->Limits, Vector2(-1, 1));
  // Axis and speed keep their defaults, which give 0.5 to the right in 0.25 s.
  mover->CustomUpdate(0.25f);
  EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0));  // reached at the next physics step
  // Runs the pending physics move; the exact 0.5 below also shows that the frame adds no movement
  // of its own.
  Step(0.02f);
  EXPECT_EQ(P(Vector2(mover->transform()->position())), "(0.5,0)");
  mover->CustomUpdate(0.5f);  // 1.5: wraps to -0.5
  Step(0.02f);
  EXPECT_EQ(P(Vector2(mover->transform()->position())), "(-0.5,0)");

  // Without a body nothing moves and nothing fails.
  mover->RB = nullptr;
  mover->CustomUpdate(1.0f);
  mover->MoveTo(Vector3(3, 3, 0));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
