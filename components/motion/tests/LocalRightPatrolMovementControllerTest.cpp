// The right-direction patrol: leg lengths and durations from the coordinates, the end waits, the
// physics-step mode moving a rigid body, the stop on a lost (not a won) level, re-enabling without a
// second patrol, and the refused zero speed and zero-length legs that must not hang a frame.
#include "components/motion/LocalRightPatrolMovementController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/testing/GameSceneTest.h"
#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// Rounded to halves: the routine trails the clock by a frame at each leg's start.
std::string X(float x) { return engine::FormatNumber(std::round(x * 2.0f) / 2.0f + 0.0f); }

class LocalRightPatrolMovementControllerTest : public core_testing::GameSceneTest {
 protected:
  engine::GameObject* walker = nullptr;

  // A patrol on a fresh object at `position`, facing `yaw` degrees; configured before it is enabled.
  LocalRightPatrolMovementController* Patrol(
      Vector3 position = Vector3(), float yaw = 0.0f,
      const std::function<void(LocalRightPatrolMovementController*)>& configure = nullptr) {
    walker = Make("Walker");
    walker->transform()->set_position(position);
    walker->transform()->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
    walker->SetActive(false);
    auto* patrol = walker->AddComponent<LocalRightPatrolMovementController>();
    if (configure) configure(patrol);
    walker->SetActive(true);
    return patrol;
  }

  // The walker's x after each of `samples` spans of `seconds`, at 50 frames per second.
  std::string Road(int samples, float seconds) {
    std::string out;
    for (int i = 0; i < samples; ++i) {
      StepSeconds(seconds, 0.02f);
      out += (out.empty() ? "" : " ") + X(walker->transform()->position().x);
    }
    return out;
  }
};

TEST_F(LocalRightPatrolMovementControllerTest, LegsFollowTheCoordinatesAsOffsetsFromTheStart) {
  struct Case {
    const char* name;
    float initialX;
    float pauseDelay;
    const char* road;  // x every 0.5 s
  };
  const Case cases[] = {
      {"defaults: 4 right in 2 s, 4 left in 2 s", -2.0f, 0.0f, "1 2 3 4 3 2 1 0 1 2"},
      {"initial x 0: the first leg is 2 units in 1 s", 0.0f, 0.0f, "1 2 1 0 -1 -2 -1 0 1 2"},
      {"a second's wait at each end", 0.0f, 1.0f, "1 2 2 2 1 0 -1 -2 -2 -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Load();
    auto* patrol = Patrol(Vector3(0, 0, 0), 0.0f, [&c](LocalRightPatrolMovementController* p) {
      p->_initialX = c.initialX;
      p->_pauseDelay = c.pauseDelay;
    });
    EXPECT_EQ(patrol->_transform.get(), walker->transform());  // its own when first placed
    EXPECT_EQ(Road(10, 0.5f), c.road);
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(LocalRightPatrolMovementControllerTest, WalksAlongItsOwnRightAndFacesEachLeg) {
  Load();
  Patrol(Vector3(5, 0, 5), 90.0f);  // right is -z
  StepSeconds(1.0f, 0.02f);
  EXPECT_NEAR(walker->transform()->position().z, 3.0f, 0.05f);
  EXPECT_NEAR(walker->transform()->position().x, 5.0f, 1e-4f);
  EXPECT_TRUE(walker->transform()->rotation() == engine::Quaternion::LookRotation(Vector3(0, 0, -1)));
  StepSeconds(2.0f, 0.02f);  // on the way back
  EXPECT_TRUE(walker->transform()->rotation() == engine::Quaternion::LookRotation(Vector3(0, 0, 1)));
}

TEST_F(LocalRightPatrolMovementControllerTest, PhysicsStepModeMovesTheBody) {
  Load();
  engine::GameObject* go = Make("Walker");
  go->SetActive(false);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  auto* patrol = go->AddComponent<LocalRightPatrolMovementController>();
  EXPECT_EQ(patrol->_myRigidbody.get(), body);
  patrol->_useTransform = false;
  patrol->_useFixedUpdateWait = true;
  go->SetActive(true);
  walker = go;
  EXPECT_EQ(Road(4, 0.5f), "1 2 3 4");
  EXPECT_EQ(Road(2, 0.5f), "3 2");
}

TEST_F(LocalRightPatrolMovementControllerTest, ALostLevelStopsThePatrolAndAWonOneDoesNot) {
  struct Case {
    const char* name;
    bool lose;
    bool stopOnWin;
    bool stops;
  };
  const Case cases[] = {
      {"lost level", true, true, true},
      {"won level", false, true, false},
      {"lost level, not asked to stop", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Load();
    manager->GoToSetup();
    Patrol(Vector3(), 0.0f, [&c](LocalRightPatrolMovementController* p) { p->_stopOnWin = c.stopOnWin; });
    StepSeconds(0.5f, 0.02f);
    if (c.lose) {
      manager->GameOver();
    } else {
      manager->GameWon();
    }
    const float x = walker->transform()->position().x;
    StepSeconds(0.5f, 0.02f);
    EXPECT_EQ(walker->transform()->position().x == x, c.stops);
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(LocalRightPatrolMovementControllerTest,
       ReEnablingRunsOnePatrolOnTheSameAxisAndStopsListeningWhileDisabled) {
  Load();
  manager->GoToSetup();
  const int others = manager->OnGameOver.GetListenerCount();
  auto* patrol = Patrol();
  StepSeconds(0.5f, 0.02f);
  patrol->set_enabled(false);  // the patrol goes on, the component no longer listens
  EXPECT_EQ(manager->OnGameOver.GetListenerCount(), others);
  patrol->set_enabled(true);  // a new patrol from about x = 1: 4 to the right in 2 s, alone
  EXPECT_EQ(patrol->runningRoutineCount(), 1u);
  EXPECT_EQ(manager->OnGameOver.GetListenerCount(), others + 1);
  EXPECT_EQ(Road(4, 0.5f), "2 3 4 5");
  EXPECT_NEAR(walker->transform()->position().z, 0.0f, 1e-4f);  // facing +x has not turned the axis

  // Turned by someone else while disabled: the new right is the new axis.
  patrol->set_enabled(false);
  walker->transform()->set_rotation(engine::Quaternion::Euler(0, -90, 0));  // right is +z
  patrol->set_enabled(true);
  StepSeconds(1.0f, 0.02f);
  EXPECT_NEAR(walker->transform()->position().z, 2.0f, 0.05f);
  EXPECT_NEAR(walker->transform()->position().x, 5.0f, 0.05f);
  EXPECT_EQ(Problems(), "");
}

TEST_F(LocalRightPatrolMovementControllerTest, RefusedSpeedsAndZeroLengthLegsKeepTheFrameMoving) {
  Load();
  Patrol(Vector3(1, 0, 0), 0.0f, [](LocalRightPatrolMovementController* p) { p->_speed = 0.0f; });
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{
                "LocalRightPatrolMovementController - speed 0 must be above 0; the patrol does not move"});
  StepSeconds(1.0f, 0.02f);
  EXPECT_EQ(walker->transform()->position(), Vector3(1, 0, 0));
  EXPECT_FALSE(std::isnan(walker->transform()->position().x));

  // Both ends at the start: every leg has length 0; the routine must yield each step, not spin.
  log->Clear();
  Patrol(Vector3(3, 0, 0), 0.0f, [](LocalRightPatrolMovementController* p) {
    p->_initialX = 0.0f;
    p->_minX = 0.0f;
    p->_maxX = 0.0f;
  });
  StepFrames(5);
  EXPECT_EQ(walker->transform()->position(), Vector3(3, 0, 0));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
