// The lane-runner demo: its scene, its rules and its autopilot.
#include "apps/main/LaneRunnerDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "components/input/GameplayBehaviourInputManagerDraggable.h"
#include "components/motion/FollowTargetTransformController.h"
#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelDataManager.h"
#include "core/levels/LevelManager.h"
#include "core/states/GameStates.h"
#include "engine/data/Asset.h"
#include "engine/data/Resources.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "levels/builders/GenericStraightRunnerLevelController.h"
#include "levels/builders/GenericStraightRunnerMovementController.h"
#include "levels/builders/LevelDataSO_GenericRunnerLanes.h"

namespace demo {

namespace {

// Builds a three-lane runner level, judges hits, wins and losses, and plays it through a scripted
// pointer. Data goes round in a loop: the autopilot moves the pointer, the drag listener turns the
// pixels into a sideways move for the mover, and the rules compare the player's new position with
// the builder's objects and report the result to the gameplay manager. The autopilot sees that
// result, waits, and changes the game state. This lane size is shared by the builder, the mover's
// range and the lane choice, which must agree.
constexpr float kLaneSize = 1.5f;
// Used both when the scene is built and at each set-up, so the player returns to the height it was
// created at.
constexpr float kPlayerY = 0.5f;

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Two decimals, so 8.5 gives 8.50. A number too long for the buffer is cut short but still
// terminated.
std::string Fixed(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

}  // namespace

// ---- rules ----

void LaneRunnerRules::Awake() {
  // Input has to be assigned by the time this runs: with it null nothing is subscribed and drags
  // never reach the mover.
  if (Input) Input->OnDragChangedDeltaFromLastMove.AddListener(this, &LaneRunnerRules::OnDragDelta);
}

void LaneRunnerRules::OnDragDelta(engine::Vector3 delta) {
  // The width check also keeps the division below from dividing by zero.
  if (!_playing || !Mover || engine::Screen::width() <= 0) return;
  // The drag is taken as a share of the screen, so steering feels the same at every resolution.
  // With a width of 1200 and SwerveWidth 6, a delta of 120 pixels is a tenth of the screen and
  // moves the player 0.6 units.
  Mover->Move(delta.x / static_cast<float>(engine::Screen::width()) * SwerveWidth);
}

void LaneRunnerRules::Setup() {
  Coins = 0;
  if (Player) {
    Player->set_position(engine::Vector3(0.0f, kPlayerY, 0.0f));
    // The body is moved along with the transform, so that it does not keep the place where the
    // last level ended.
    if (engine::Rigidbody* body = Player->GetComponent<engine::Rigidbody>())
      body->set_position(Player->position());
  }
  // Comes after the reset, so the mover starts from the player's start position and not from the
  // old one.
  if (Mover) Mover->Setup();
  _playing = true;
}

void LaneRunnerRules::Stop() {
  // Cleared first: from here on drags and Update are ignored, whatever stopping the mover sets
  // off.
  _playing = false;
  if (Mover) Mover->Stop();
}

void LaneRunnerRules::Update() {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  if (!_playing || !manager || !manager->IsInGameplay() || !Player || !Builder) return;
  const engine::Vector3 p = Player->position();
  for (const engine::Ref<engine::GameObject>& object : Builder->InstanceList) {
    if (!object || !object->activeSelf()) continue;
    const engine::Vector3 o = object->transform()->position();
    // Two footprints of half size 0.45 touch when their centres are at most 0.9 apart on both
    // axes. Lanes are 1.5 apart, so a centred player misses the neighbouring lane, while one
    // half-way between lanes is 0.75 from each and touches both.
    if (std::fabs(o.x - p.x) > 2 * HitHalfSize || std::fabs(o.z - p.z) > 2 * HitHalfSize) continue;
    if (StartsWith(object->name(), "Coin")) {
      ++Coins;
      // An inactive object is skipped by the check at the top of the loop, so a coin counts once.
      // It stays in the list, which must not change while it is being walked.
      object->SetActive(false);
    } else if (StartsWith(object->name(), "Block")) {
      engine::Log::Info("Hit a block at z " + Fixed(o.z));
      // Play ends before the manager is told, so the result is reported once. Returning here also
      // skips the finish test: a block touched in the frame that reaches the line loses the level.
      _playing = false;
      manager->GameOver();
      return;
    }
  }
  // At or past the line, since a frame's step can jump over the exact z.
  if (FinishLine && p.z >= FinishLine->position().z) {
    _playing = false;
    manager->GameWon();
  }
}

// ---- autopilot ----

bool LaneRunnerAutopilot::IsLaneFree(float laneX, float playerZ) const {
  for (const engine::Ref<engine::GameObject>& object : Rules->Builder->InstanceList) {
    if (!object || !object->activeSelf() || !StartsWith(object->name(), "Block")) continue;
    const engine::Vector3 o = object->transform()->position();
    const float ahead = o.z - playerZ;
    // With LookAhead 4, a block at z 10 closes its lane while the player is between z 6 and z 11.
    // The unit behind the player covers the 0.9 within which a passed block can still be hit from
    // the side. Half a lane on x ties each block to a single lane.
    if (ahead > -1.0f && ahead < LookAhead && std::fabs(o.x - laneX) < kLaneSize * 0.5f) return false;
  }
  return true;
}

float LaneRunnerAutopilot::FreeLaneX(float playerX, float playerZ) const {
  // Stay when the lane ahead is free, else the nearest free lane that can be reached without
  // crossing a blocked one.
  const float lanes[] = {-kLaneSize, 0.0f, kLaneSize};
  // Rounds to the nearest lane and shifts to an index: x of -1.5, 0 and 1.5 give 0, 1 and 2. The
  // index is valid only while x stays strictly within 2.25 of the centre; the mover's range is set
  // to 1.5.
  const int current = static_cast<int>(std::lround(playerX / kLaneSize)) + 1;
  if (IsLaneFree(lanes[current], playerZ)) return lanes[current];
  for (int distance = 1; distance < 3; ++distance) {
    // On a tie the left lane wins: from the middle with both sides free the answer is -1.5.
    for (int side : {-1, 1}) {
      const int lane = current + side * distance;
      if (lane < 0 || lane > 2) continue;
      bool reachable = true;
      // Only a move across two lanes has a lane between. Going from index 0 to 2 checks lane 1,
      // which the player would have to pass through.
      for (int between = current + side; between != lane; between += side)
        reachable = reachable && IsLaneFree(lanes[between], playerZ);
      if (reachable && IsLaneFree(lanes[lane], playerZ)) return lanes[lane];
    }
  }
  // No way out: the player holds its lane instead of swinging between blocked ones.
  return lanes[current];
}

void LaneRunnerAutopilot::Steer() {
  engine::ScriptedInput& input = engine::Runtime::Current().scriptedInput();
  const float width = static_cast<float>(engine::Screen::width());
  // The height stays the same for the press and all moves, so the drag has no vertical part.
  const float centreY = static_cast<float>(engine::Screen::height()) * 0.3f;
  const engine::Vector3 p = Rules->Player->position();
  if (!_dragging) {
    // A finger already down when play begins only counts from its next press: press a little later.
    if (++_framesInPlay < 3) return;
    _dragging = true;
    _targetX = width * 0.5f;
    // Goal and plan both start at the player's real x, so the first choice of lane is made in the
    // next frame.
    _goalX = _plannedX = p.x;
    input.Press(engine::Vector2(_targetX, centreY));
    return;
  }
  // A lane change, once begun, is finished before the next choice: half-way between two lanes
  // the player touches both.
  if (std::fabs(p.x - _goalX) < 0.05f) _goalX = FreeLaneX(p.x, p.z);
  const float goal = _goalX;
  // One drag step per frame, at most a tenth of the screen, towards the free lane.
  // Steer by where the pointer already sends the player: the move scheduled now is felt a frame later.
  const float pixels = (goal - _plannedX) / Rules->SwerveWidth * width;
  // With a width of 1200, SwerveWidth 6 and a change from 0 to 1.5, 300 pixels are needed. The
  // limit of 120 spreads them over three frames of 120, 120 and 60, and the plan goes through 0.6
  // and 1.2 to 1.5.
  const float step = std::clamp(pixels, -width * 0.1f, width * 0.1f);
  if (std::fabs(step) < 1.0f) return;
  _targetX += step;
  // The inverse of the pixel formula above and the same scale as OnDragDelta. If one of them
  // changes, the plan drifts away from where the player really goes.
  _plannedX += step / width * Rules->SwerveWidth;
  input.Move(engine::Vector2(_targetX, centreY));
}

void LaneRunnerAutopilot::Update() {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  // Steer, IsLaneFree and FreeLaneX use the rules, the builder and the player without checks of
  // their own and rely on this line.
  if (!manager || !logic || !Rules || !Rules->Builder || !Rules->Player) return;
  engine::ScriptedInput& input = engine::Runtime::Current().scriptedInput();
  if (manager->IsInMenu()) {
    if (engine::Time::time() > 0.5f) {
      engine::Log::Info("Tap to play");
      manager->GoToSetup();
    }
    return;
  }
  if (manager->IsInGameplay()) {
    Steer();
    return;
  }
  if (manager->IsGameStateFinished()) {
    // A negative time means that this result has not been recorded yet. The finished state lasts
    // many frames, and this keeps the counters and the log to one entry per level.
    if (_resultTime < 0.0f) {
      _resultTime = engine::Time::time();
      ++LevelsFinished;
      if (manager->IsGameWon()) ++LevelsWon;
      const int level = LevelManager::Instance() ? LevelManager::Instance()->CurrentLevelIndex() + 1 : 0;
      engine::Log::Info(std::string("Level ") + std::to_string(level) +
                        (manager->IsGameWon() ? " won" : " lost") + " with " + std::to_string(Rules->Coins) +
                        " coins at z " + Fixed(Rules->Player->position().z) + ", " +
                        Fixed(engine::Time::time()) + " s");
      // The pointer is let go and the frame count starts over, so the next level begins with a
      // fresh press.
      if (_dragging) input.Release();
      _dragging = false;
      _framesInPlay = 0;
    } else if (engine::Time::time() - _resultTime >= ResultPause) {
      // Marked as unrecorded again before moving on, ready for the next level's result.
      _resultTime = -1.0f;
      logic->ChangeState<GameStatePostOver>();
    }
  }
}

// ---- scene ----

namespace {

engine::GameObject* MakeTemplate(const std::string& name) {
  engine::GameObject* t = engine::CreateTemplate(name);
  return t;
}

// Puts the state on a child object of the game logic and lists it there. The result is returned so
// that the caller can pick the initial state.
template <class T>
T* AddState(GameLogic* logic, const std::string& name) {
  auto* s = engine::GameObject::Create(name, logic->transform())->AddComponent<T>();
  logic->States.push_back(engine::Ref<State>(s));
  return s;
}

}  // namespace

bool BuildLaneRunnerScene() {
  std::vector<engine::Ref<engine::TextAsset>> texts =
      engine::Resources::LoadAll<engine::TextAsset>("levels/lane_runner");
  // Checked before any object is created, so a failed build leaves no half-made scene behind.
  if (texts.empty()) {
    engine::Log::Error("No lane level texts under content/resources/levels/lane_runner");
    return false;
  }

  // The game machine with its seven states, the gameplay and level managers.
  auto* logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
  logic->InitialState = engine::Ref<State>(AddState<GameStateMenu>(logic, "GS Menu"));
  AddState<GameStateSetup>(logic, "GS Setup");
  AddState<GameStateGameplay>(logic, "GS Gameplay");
  AddState<GameStatePaused>(logic, "GS Paused");
  AddState<GameStateLevelWon>(logic, "GS LevelWon");
  AddState<GameStateGameOver>(logic, "GS GameOver");
  AddState<GameStatePostOver>(logic, "GS PostOver");
  auto* manager = engine::GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
  auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  auto* data = engine::CreateAsset<LevelDataManager>("LaneRunnerLevels");
  for (const engine::Ref<engine::TextAsset>& text : texts) {
    auto* level = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>(text->name());
    level->LevelDataSerializable->LevelDataAreaString = text->text();
    data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(level));
  }
  levels->LevelDataManager = data;

  // The level: coins and blocks laid out by the lane builder.
  engine::GameObject* coin = MakeTemplate("Coin");
  // The rules and the autopilot tell objects apart by the prefixes Coin and Block, so these names
  // must change together with those tests.
  engine::GameObject* block = MakeTemplate("Block");
  engine::Transform* finish = engine::GameObject::Create("FinishLine")->transform();
  engine::Transform* levelRoot = engine::GameObject::Create("LevelRoot")->transform();
  auto* builder =
      engine::GameObject::Create("LaneBuilder")->AddComponent<GenericStraightRunnerLevelController>();
  builder->FinishLineTransform = finish;
  builder->LevelRootTransform = levelRoot;
  builder->LaneSize = kLaneSize;
  builder->QuantSize = 3.0f;
  builder->FinishLineUnitOffsetAfterLastContent = 6.0f;
  builder->LevelPieceList = {{"C", coin, false}, {"B", block, false}};

  // The player: a kinematic body the lane mover carries forward and the drag steers.
  engine::GameObject* player = engine::GameObject::Create("Player");
  player->transform()->set_position(engine::Vector3(0.0f, kPlayerY, 0.0f));
  auto* body = player->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  auto* mover = player->AddComponent<GenericStraightRunnerMovementController>();
  mover->_rigidbody = body;
  mover->_transform = player->transform();
  mover->_speed = 8.0f;
  // The limits are the centres of the outer lanes.
  mover->_xRange = engine::Vector2(-kLaneSize, kLaneSize);

  auto* input =
      engine::GameObject::Create("InputManager")->AddComponent<GameplayBehaviourInputManagerDraggable>();

  // The camera rig follows the player from behind and above, never backwards.
  engine::GameObject* rig = engine::GameObject::Create("CameraRig");
  // The offset and tilt belong to the camera and the following to the rig, so moving the rig keeps
  // the view of the player unchanged.
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", rig->transform());
  cameraObject->set_tag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->transform()->set_localPosition(engine::Vector3(0.0f, 6.0f, -7.0f));
  cameraObject->transform()->set_localEulerAngles(engine::Vector3(30.0f, 0.0f, 0.0f));
  auto* follow = rig->AddComponent<FollowTargetTransformController>();
  follow->CameraTransform = rig->transform();
  follow->FollowMode = FollowTargetTransformController::FollowType::Z;
  follow->CanMoveBackInZ = false;
  follow->set_Target(engine::Ref<engine::Transform>(player->transform()));

  auto* rules = engine::GameObject::Create("Rules")->AddComponent<LaneRunnerRules>();
  rules->Builder = builder;
  rules->Mover = mover;
  rules->Input = input;
  rules->Player = player->transform();
  rules->FinishLine = finish;
  // The builder first, so that the rules and the follower see the new level.
  for (GameplayBehaviourBase* b : std::vector<GameplayBehaviourBase*>{builder, input, follow, rules})
    manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(b));

  // Kept out of the manager's list, because it also has to act in the menu and after a result,
  // outside the span between set-up and stop.
  auto* pilot = engine::GameObject::Create("Autopilot")->AddComponent<LaneRunnerAutopilot>();
  pilot->Rules = rules;
  return true;
}

}  // namespace demo

// Coins and the private play flag are not registered; Setup gives both their values at each level.
ENGINE_REGISTER_TYPE(demo::LaneRunnerRules) {
  type.Base<GameplayBehaviourBase>();
  type.Field("Builder", &demo::LaneRunnerRules::Builder);
  type.Field("Mover", &demo::LaneRunnerRules::Mover);
  type.Field("Input", &demo::LaneRunnerRules::Input);
  type.Field("Player", &demo::LaneRunnerRules::Player);
  type.Field("FinishLine", &demo::LaneRunnerRules::FinishLine);
  type.Field("SwerveWidth", &demo::LaneRunnerRules::SwerveWidth);
  type.Field("HitHalfSize", &demo::LaneRunnerRules::HitHalfSize);
}

// Only the link and the two tuning values are registered. The counters and the steering state
// belong to a single run.
ENGINE_REGISTER_TYPE(demo::LaneRunnerAutopilot) {
  type.Base<engine::Behaviour>();
  type.Field("Rules", &demo::LaneRunnerAutopilot::Rules);
  type.Field("LookAhead", &demo::LaneRunnerAutopilot::LookAhead);
  type.Field("ResultPause", &demo::LaneRunnerAutopilot::ResultPause);
}
