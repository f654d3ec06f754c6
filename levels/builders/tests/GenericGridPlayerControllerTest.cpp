// GenericGridPlayerController with GenericGridMovementController: a grid level built through the
// gameplay manager and played by scripted swipes (slides to the cell before the next obstacle,
// blocked moves, crossings with their timing), swipes ignored while moving or not allowed, boards
// that fail to close a slide (edges, empty cells, obstacles out of the ray's reach), the state
// event, the unsetup, and the movement controller's own guards.
#include "levels/builders/GenericGridPlayerController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/testing/GameSceneTest.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "levels/builders/GenericGridMovementController.h"
#include "levels/builders/tests/GridTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::testing::Trace;
using engine::testing::TraceText;
using grid_testing::Cell;
using grid_testing::Pos;

// A grid level in the game scene: the grid builder in the behaviour list, the swipe recogniser,
// and a player with a kinematic body and its slide. Cell (x, y) of N lanes stands at
// (x − N/2 + 0.5, 0, y).
class GridPlayScene : public core_testing::GameSceneTest {
 protected:
  GenericGridLevelController* builder = nullptr;
  SwipeGestureRecognizer* swipe = nullptr;
  GenericGridPlayerController* player = nullptr;
  GenericGridMovementController* movement = nullptr;
  engine::Rigidbody* body = nullptr;
  std::unique_ptr<grid_testing::GridTemplates> t;
  float slideStart = 0.0f;

  // Builds level 0 of `texts` through the gameplay manager.
  void Play(const std::vector<std::string>& texts) {
    behaviourCount = 0;
    traceEvents = false;
    configure = [this, texts] {
      t = std::make_unique<grid_testing::GridTemplates>();
      builder = engine::GameObject::Create("GridBuilder")->AddComponent<GenericGridLevelController>();
      builder->LevelPieceList = t->Records();
      builder->QuantSize = 1;
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(builder));
      data->LevelData.clear();
      for (const std::string& text : texts) {
        auto* lanes = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>("Grid");
        lanes->LevelDataSerializable->LevelDataAreaString = text;
        data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(lanes));
      }
      swipe = engine::GameObject::Create("Swipe")->AddComponent<SwipeGestureRecognizer>();
      engine::GameObject* go = engine::GameObject::Create("Player");
      body = go->AddComponent<engine::Rigidbody>();
      body->set_isKinematic(true);
      body->set_useGravity(false);
      movement = go->AddComponent<GenericGridMovementController>();
      player = go->AddComponent<GenericGridPlayerController>();
      player->_obstacleLayer = 1 << grid_testing::kObstacleLayer;
    };
    Load();
    manager->GoToSetup();
    ASSERT_EQ(Current(), "Gameplay");
  }

  // Places the player on `cell`, sets it up there and lets it move; traces the slide's events.
  void Start(Vector2Int cell) {
    // The test's listeners first, so that "Start" precedes the first crossing in the trace.
    movement->OnMovementStart.AddListener([this] {
      slideStart = engine::Time::time();
      Trace("Start");
    });
    movement->OnMovementStop.AddListener([] { Trace("Stop"); });
    auto key = [this](std::uintptr_t tag) { return ListenerKey::Address(this, tag); };
    movement->OnMovementStopDirection.AddListener(
        [](SwipeDirection d) { Trace("Dir(" + engine::EnumValueName(d) + ")"); }, key(1));
    movement->OnMovementFinish.AddListener([] { Trace("Finish"); }, key(2));
    player->transform()->set_position(builder->GetElement(cell)->transform()->position());
    player->Setup(cell);
    player->set_CanMove(true);
  }

  // A 400-pixel swipe from the screen's centre, then frames until the slide is over.
  void Swipe(SwipeDirection d, float settleSeconds = 2.0f) {
    SwipeOnly(d);
    StepSeconds(settleSeconds);
  }
  void SwipeOnly(SwipeDirection d) {
    const Vector2 from(540, 960);
    Vector2 by;
    switch (d) {
      case SwipeDirection::Up:
        by = Vector2(0, 400);
        break;
      case SwipeDirection::Down:
        by = Vector2(0, -400);
        break;
      case SwipeDirection::Right:
        by = Vector2(400, 0);
        break;
      case SwipeDirection::Left:
        by = Vector2(-400, 0);
        break;
    }
    input().Drag(from, from + by, 10);
  }

  // "<cell> <position>" of the player now.
  std::string Where() const {
    return Cell(player->_playerCurrentCoordinates) + " " + Pos(player->transform()->position());
  }
};

// Lanes are x (screen up and down), rows y (screen right and left): "Up" goes to x − 1.
const char* const kRoom =
    "W;W;W;W;W;W\n"
    "W;F;F;W;F;W\n"
    "W;F;F;F;F;W\n"
    "W;W;W;W;W;W";

TEST_F(GridPlayScene, SwipesSlideThePlayerToTheCellBeforeTheNextObstacle) {
  Play({kRoom});
  EXPECT_EQ(grid_testing::Board(builder->Grid), "WWWWWW/WFFWFW/WFFFFW/WWWWWW");
  Start(Vector2Int{1, 1});
  const struct {
    SwipeDirection direction;
    const char* trace;
    const char* where;
  } steps[] = {
      {SwipeDirection::Right, "Start Cross(1,2) Stop Dir(Right) Finish", "(1,2) (-0.5,0,2)"},
      {SwipeDirection::Down, "Start Cross(2,2) Stop Dir(Down) Finish", "(2,2) (0.5,0,2)"},
      {SwipeDirection::Right, "Start Cross(2,3) Cross(2,4) Stop Dir(Right) Finish", "(2,4) (0.5,0,4)"},
      {SwipeDirection::Up, "Start Cross(1,4) Stop Dir(Up) Finish", "(1,4) (-0.5,0,4)"},
      // The wall in the next cell: no move, nothing crossed, the events still follow.
      {SwipeDirection::Left, "Start Stop Dir(Left) Finish", "(1,4) (-0.5,0,4)"},
      {SwipeDirection::Up, "Start Stop Dir(Up) Finish", "(1,4) (-0.5,0,4)"},
      {SwipeDirection::Down, "Start Cross(2,4) Stop Dir(Down) Finish", "(2,4) (0.5,0,4)"},
      {SwipeDirection::Left, "Start Cross(2,3) Cross(2,2) Cross(2,1) Stop Dir(Left) Finish",
       "(2,1) (0.5,0,1)"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(engine::EnumValueName(s.direction));
    TraceText(true);
    Swipe(s.direction);
    EXPECT_EQ(TraceText(), s.trace);
    EXPECT_EQ(Where(), s.where);
    EXPECT_EQ(player->CurrentPlayerState(), GridPlayerStateEnum::Idle);
    EXPECT_EQ(Cell(player->_currentCoordinateTarget), "(0,0)");
    EXPECT_TRUE(player->_elementsOnWay.empty());
  }
  EXPECT_EQ(player->_lastElementOnWay->GridElementTypeID, "W");
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

TEST_F(GridPlayScene, FourCellsAtSpeedFiveTakeEightTenthsAndTheirTilesAreToldAFifthApart) {
  Play({"W;F;F;F;F;F;W"});
  Start(Vector2Int{0, 1});
  // Each event with its seconds since the slide started; frames are 0.01 s, so each lands within one.
  std::vector<std::pair<std::string, float>> stamps;
  auto stamp = [this, &stamps](const std::string& what) {
    stamps.emplace_back(what, engine::Time::time() - slideStart);
  };
  for (const auto& tile : builder->FindAllTilesOfType("F")) {
    engine::Ref<GridElementBase> ref = tile;
    tile->OnInteractEvent.AddListener([stamp, ref] { stamp("Told" + Cell(ref->ElementCordinate)); });
  }
  movement->OnMovementStop.AddListener([stamp] { stamp("Stop"); });
  movement->OnMovementFinish.AddListener([stamp] { stamp("Finish"); }, ListenerKey::Address(this, 7));
  TraceText(true);
  // Swipes arrive straight from the recogniser's event here, so that they fall at chosen times.
  player->OnSwipeCallback(SwipeDirection::Right);
  EXPECT_EQ(player->CurrentPlayerState(), GridPlayerStateEnum::Moving);
  StepSeconds(0.4f, 0.01f);
  player->OnSwipeCallback(SwipeDirection::Left);  // during the slide: ignored
  StepSeconds(0.45f, 0.01f);
  player->OnSwipeCallback(SwipeDirection::Left);  // during the delay after the stop: ignored
  EXPECT_EQ(player->CurrentPlayerState(), GridPlayerStateEnum::Moving);
  StepSeconds(0.2f, 0.01f);

  const std::pair<const char*, float> expected[] = {{"Told(0,2)", 0.0f}, {"Told(0,3)", 0.2f},
                                                    {"Told(0,4)", 0.4f}, {"Told(0,5)", 0.6f},
                                                    {"Stop", 0.8f},      {"Finish", 0.95f}};
  ASSERT_EQ(stamps.size(), std::size(expected));
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    EXPECT_EQ(stamps[i].first, expected[i].first);
    EXPECT_NEAR(stamps[i].second, expected[i].second, 0.011f) << stamps[i].first;
  }
  EXPECT_EQ(TraceText(true), "Start Cross(0,2) Cross(0,3) Cross(0,4) Cross(0,5) Stop Dir(Right) Finish");
  EXPECT_EQ(Where(), "(0,5) (0,0,5)");
  EXPECT_EQ(player->CurrentPlayerState(), GridPlayerStateEnum::Idle);

  player->OnSwipeCallback(SwipeDirection::Left);  // idle again: taken
  StepSeconds(1.2f, 0.01f);
  EXPECT_EQ(Where(), "(0,1) (0,0,1)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(GridPlayScene, SwipesAreIgnoredUntilMovingIsAllowedAndAfterTheUnsetup) {
  Play({kRoom});
  Start(Vector2Int{1, 1});
  int changes = 0;
  player->OnStateChanged.AddListener([&changes] { ++changes; });
  player->set_CanMove(false);
  TraceText(true);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(TraceText(true), "");
  player->set_CurrentPlayerState(GridPlayerStateEnum::Idle);  // the same state raises nothing
  EXPECT_EQ(changes, 0);

  player->set_CanMove(true);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(changes, 2);  // Moving, then Idle
  EXPECT_EQ(Where(), "(1,2) (-0.5,0,2)");

  // Unset in the middle of a slide: the crossing and the slide's routine stop, no listener is left.
  SwipeOnly(SwipeDirection::Down);
  StepFrames(12);
  ASSERT_EQ(player->CurrentPlayerState(), GridPlayerStateEnum::Moving);
  player->Unsetup();
  TraceText(true);
  EXPECT_EQ(swipe->OnSwipeCompleted.GetListenerCount(), 0);
  EXPECT_EQ(movement->OnMovementFinish.GetListenerCount(), 1);  // the test's own
  EXPECT_EQ(movement->OnMovementStart.listenerCount(), 1);      // the test's own
  StepSeconds(1.0f);
  EXPECT_EQ(TraceText(true), "");
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(Problems(), "");

  // A new set-up takes swipes again, once each (no listener twice).
  player->Setup(Vector2Int{2, 2});
  player->Setup(Vector2Int{2, 2});
  player->transform()->set_position(builder->GetElement(Vector2Int{2, 2})->transform()->position());
  player->set_CanMove(true);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(TraceText(), "Start Cross(2,3) Cross(2,4) Stop Dir(Right) Finish");
  EXPECT_EQ(Problems(), "");
}

struct OpenBoardCase {
  const char* name;
  std::string text;
  Vector2Int start;
  SwipeDirection direction;
  float rayLength;
  const char* trace;
  const char* where;
  const char* problems;
};

const OpenBoardCase kOpenBoards[] = {
    {"no obstacle: the slide stops at the edge",
     "F;F;F;F",
     {0, 0},
     SwipeDirection::Right,
     50,
     "Start Cross(0,1) Cross(0,2) Cross(0,3) Stop Dir(Right) Finish",
     "(0,3) (0,0,3)",
     "GenericGridPlayerController - the slide Right from (0, 0) stops in (0, 3), before the edge of the "
     "board, "
     "with no obstacle on the way\n"},
    {"no obstacle towards the first lane",
     "F;F\nF;F\nF;F",
     {2, 1},
     SwipeDirection::Up,
     50,
     "Start Cross(1,1) Cross(0,1) Stop Dir(Up) Finish",
     "(0,1) (-1,0,1)",
     "GenericGridPlayerController - the slide Up from (2, 1) stops in (0, 1), before the edge of the board, "
     "with no obstacle on the way\n"},
    {"an empty cell stops the slide before it",
     "F;F;_;F;W",
     {0, 0},
     SwipeDirection::Right,
     50,
     "Start Cross(0,1) Stop Dir(Right) Finish",
     "(0,1) (0,0,1)",
     "GenericGridPlayerController - the slide Right from (0, 0) stops in (0, 1), before the empty cell (0, "
     "2)\n"},
    {"a shorter lane ends like an empty cell",
     "F;F;F;W\nF",
     {1, 0},
     SwipeDirection::Right,
     50,
     "Start Stop Dir(Right) Finish",
     "(1,0) (0.5,0,0)",
     "GenericGridPlayerController - the slide Right from (1, 0) stops in (1, 0), before the empty cell (1, "
     "1)\n"},
    {"an obstacle beyond the ray's reach still closes the slide",
     "F;F;F;F;W",
     {0, 0},
     SwipeDirection::Right,
     1.5f,
     "Start Cross(0,1) Cross(0,2) Cross(0,3) Stop Dir(Right) Finish",
     "(0,3) (0,0,3)",
     ""},
    {"the edge behind a start on the last row",
     "W;F;F",
     {0, 2},
     SwipeDirection::Right,
     50,
     "Start Stop Dir(Right) Finish",
     "(0,2) (0,0,2)",
     "GenericGridPlayerController - the slide Right from (0, 2) stops in (0, 2), before the edge of the "
     "board, "
     "with no obstacle on the way\n"},
};

TEST_F(GridPlayScene, BoardsThatDoNotCloseASlideKeepThePlayerOnTheBoard) {
  for (const OpenBoardCase& c : kOpenBoards) {
    SCOPED_TRACE(c.name);
    Restart();
    log->Clear();
    Play({c.text});
    Start(c.start);
    player->_maxMovementDistance = c.rayLength;
    TraceText(true);
    Swipe(c.direction);
    EXPECT_EQ(TraceText(), c.trace);
    EXPECT_EQ(Where(), c.where);
    EXPECT_EQ(player->CurrentPlayerState(), GridPlayerStateEnum::Idle);
    EXPECT_EQ(Problems(), c.problems);
  }
}

TEST_F(GridPlayScene, MissingPartsAreReportedAtSetupAndSwipesMoveNothing) {
  Play({"F;F"});
  engine::DestroyImmediate(swipe->gameObject());
  engine::DestroyImmediate(builder->gameObject());
  player->Setup(Vector2Int{0, 0});
  EXPECT_EQ(Problems(),
            "GenericGridPlayerController - no GenericGridLevelController in the scene; swipes move nothing\n"
            "GenericGridPlayerController - no SwipeGestureRecognizer in the scene; swipes move nothing\n");
  log->Clear();
  player->set_CanMove(true);
  player->OnSwipeCallback(SwipeDirection::Right);
  EXPECT_EQ(player->CurrentPlayerState(), GridPlayerStateEnum::Idle);
  player->Unsetup();
  EXPECT_EQ(Problems(), "");
}

TEST_F(GridPlayScene, AStartCellOffTheBoardIsReported) {
  Play({"F;F"});
  player->Setup(Vector2Int{1, 0});
  EXPECT_EQ(Problems(), "GenericGridPlayerController - start cell (1, 0) is not on the board\n");
}

// ---- the slide alone ----

class GenericGridMovementControllerTest : public engine::testing::EngineTest {};

TEST_F(GenericGridMovementControllerTest, ZeroSpeedSlidesAreInstantAndTheTransformMovesWithoutABody) {
  engine::GameObject* go = Make("Mover");
  auto* mover = go->AddComponent<GenericGridMovementController>();
  EXPECT_FALSE(mover->_myRigidbody);
  EXPECT_FLOAT_EQ(mover->Speed(), 5.0f);
  EXPECT_FLOAT_EQ(mover->MoveDelay(), 0.15f);
  mover->_playerMoveSpeed = 0;
  mover->_delayBeforeNextMove = 0;
  mover->OnMovementFinish.AddListener([] { Trace("Finish"); });
  mover->MoveTo(Vector3(3, 0, 4), SwipeDirection::Left, 4);
  EXPECT_EQ(Problems(),
            "GenericGridMovementController - _playerMoveSpeed must be above 0; slides are instant\n");
  StepFrames(3);
  EXPECT_EQ(TraceText(), "Finish");
  EXPECT_EQ(Pos(go->transform()->position()), "(3,0,4)");
  EXPECT_FLOAT_EQ(mover->SecondsPerCell(), 0.0f);

  // Its own body is taken when the component is added after the body.
  engine::GameObject* withBody = Make("WithBody");
  auto* rb = withBody->AddComponent<engine::Rigidbody>();
  EXPECT_EQ(withBody->AddComponent<GenericGridMovementController>()->_myRigidbody.get(), rb);
}

TEST_F(GenericGridMovementControllerTest, UnsetupStopsTheSlideBeforeItsEvents) {
  auto* mover = Make("Mover")->AddComponent<GenericGridMovementController>();
  mover->OnMovementStop.AddListener([] { Trace("Stop"); });
  mover->OnMovementFinish.AddListener([] { Trace("Finish"); });
  mover->MoveTo(Vector3(0, 0, 2), SwipeDirection::Right, 2);
  StepSeconds(0.2f);
  mover->Unsetup();
  StepSeconds(1.0f);
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
