// PCMovementRotationController: keyboard flight in the target's own frame, shift acceleration with
// its cap and decay, the height kept by the space bar, and mouse look while the right button is
// held.
#include "components/input/PCMovementRotationController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

std::string Text(Vector3 v) {
  return "(" + engine::FormatNumber(v.x + 0.0f, "0.##") + "," + engine::FormatNumber(v.y + 0.0f, "0.##") +
         "," + engine::FormatNumber(v.z + 0.0f, "0.##") + ")";
}

constexpr float kDt = 0.1f;

class PCMovementRotationControllerTest : public engine::testing::EngineTest {
 protected:
  PCMovementRotationController* fly = nullptr;
  void SetUp() override { fly = Make("Camera")->AddComponent<PCMovementRotationController>(); }
  // Holds `keys` for `frames` frames from the next one, then releases them.
  void Hold(const std::vector<KeyCode>& keys, int frames) {
    const int f = input().Now();
    for (KeyCode k : keys) {
      input().KeyDownAt(f + 1, k);
      input().KeyUpAt(f + 1 + frames, k);
    }
    StepFrames(frames + 1, kDt);
  }
};

TEST_F(PCMovementRotationControllerTest, KeysFlyInTheTargetsOwnFrame) {
  const struct {
    const char* name;
    std::vector<KeyCode> keys;
    Vector3 euler;
    const char* position;
  } cases[] = {
      {"W one second at speed 10", {KeyCode::W}, Vector3(), "(0,0,10)"},
      {"S, A and Q", {KeyCode::S, KeyCode::A, KeyCode::Q}, Vector3(), "(-10,-10,-10)"},
      {"W and S cancel, D and E add",
       {KeyCode::W, KeyCode::S, KeyCode::D, KeyCode::E},
       Vector3(),
       "(10,10,0)"},
      {"turned a quarter right, W flies along +x", {KeyCode::W}, Vector3(0, 90, 0), "(10,0,0)"},
      {"the space bar keeps the height", {KeyCode::E, KeyCode::W, KeyCode::Space}, Vector3(), "(0,0,10)"},
      {"the space bar keeps the height of a pitched flight",
       {KeyCode::W, KeyCode::Space},
       Vector3(-90, 0, 0),
       "(0,0,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    EXPECT_EQ(fly->TargetTransform.get(), fly->transform());
    fly->transform()->set_eulerAngles(c.euler);
    Hold(c.keys, 10);
    EXPECT_EQ(Text(fly->transform()->position()), c.position);
  }
}

TEST_F(PCMovementRotationControllerTest, ShiftAcceleratesUpToTheCapAndDecaysAfter) {
  Hold({KeyCode::LeftShift, KeyCode::W}, 3);
  // Shift times 1.1, 1.2 and 1.3 at 25 per second per second: 27.5, 30 and 32.5 units per second.
  EXPECT_EQ(Text(fly->transform()->position()), "(0,0,9)");
  EXPECT_FLOAT_EQ(fly->TotalShiftTime(), 1.0f);  // halved once released, never below 1

  fly->transform()->set_position(Vector3());
  fly->MaxShift = 28;
  Hold({KeyCode::LeftShift, KeyCode::W}, 3);
  EXPECT_EQ(Text(fly->transform()->position()), "(0,0,8.35)");
}

TEST_F(PCMovementRotationControllerTest, RightDragLooksAndNothingTurnsWithoutIt) {
  const int f = input().Now();
  input().MouseMoveAt(f + 1, Vector2(100, 100));
  input().MousePressAt(f + 2, 1, Vector2(500, 500));  // the press frame turns nothing
  input().MouseMoveAt(f + 3, Vector2(540, 520));
  input().MouseReleaseAt(f + 4, 1);
  input().MouseMoveAt(f + 5, Vector2(900, 900));  // button up: no look
  StepFrames(6, kDt);
  EXPECT_EQ(Text(fly->transform()->eulerAngles()), "(355,10,0)");

  // Left button only: no look.
  input().MousePressAt(f + 7, 0, Vector2(100, 100));
  input().MouseMoveAt(f + 8, Vector2(300, 300));
  StepFrames(3, kDt);
  EXPECT_EQ(Text(fly->transform()->eulerAngles()), "(355,10,0)");

  // With the right-click rule cleared the camera never turns.
  fly->RightClickMustBeDown = false;
  input().MousePressAt(f + 10, 1, Vector2(100, 100));
  input().MouseMoveAt(f + 11, Vector2(300, 300));
  StepFrames(3, kDt);
  EXPECT_EQ(Text(fly->transform()->eulerAngles()), "(355,10,0)");

  fly->TargetTransform = nullptr;
  Hold({KeyCode::W}, 2);  // nothing to fly
  EXPECT_EQ(Text(fly->transform()->position()), "(0,0,0)");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
