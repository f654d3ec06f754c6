// Test fixture for the framework core: builds a game scene (game machine with the seven
// marker states, gameplay manager, level manager with text levels, optional tutorial and
// tracing gameplay behaviours) through a scene load, and records the core's events as a trace.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/TypeNames.h"
#include "core/events/ListenerKey.h"
#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayBehaviourBase.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelDataFromTextBaseSO.h"
#include "core/levels/LevelDataManager.h"
#include "core/levels/LevelManager.h"
#include "core/levels/TutorialManager.h"
#include "core/states/GameStates.h"
#include "engine/object/Destroy.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace core_testing {

using engine::testing::Trace;
using engine::testing::TraceText;

/// A text level record that remembers how often and what it parsed.
class TestLevelRecord : public LevelDataFromTextBaseSerializable {
 public:
  int parses = 0;
  std::string parsed;
  void ParseLevelData() override {
    ++parses;
    parsed = LevelDataAreaString;
  }
};

/// A text level asset owning one `TestLevelRecord`.
class TestLevelSO : public LevelDataFromTextBaseSO {
 public:
  std::shared_ptr<TestLevelRecord> Record = std::make_shared<TestLevelRecord>();
  std::shared_ptr<LevelDataFromTextBaseSerializable> GetSerializableLevelDataFromText() override {
    return Record;
  }
  std::shared_ptr<LevelDataBaseSerializable> GetSerializableLevelData() override { return Record; }
};

/// A gameplay behaviour that traces its lifecycle calls as "label.Call".
class TraceBehaviour : public GameplayBehaviourBase {
 public:
  std::string label = "B";
  /// Runs inside `Setup` after the trace entry (tests add entries or change state here).
  std::function<void()> onSetup;
  void Setup() override {
    Trace(label + ".Setup");
    if (onSetup) onSetup();
  }
  void Pause() override { Trace(label + ".Pause"); }
  void Resume() override { Trace(label + ".Resume"); }
  void Stop() override { Trace(label + ".Stop"); }
  void Unsetup(bool quitting) override { Trace(label + ".Unsetup(" + (quitting ? "true" : "false") + ")"); }
};

/// A game-over veto switched by the test.
class TestPreventCondition : public GameOverPreventConditionBase {
 public:
  bool prevented = false;
  int asked = 0;
  bool IsGameOverPrevented() override {
    ++asked;
    return prevented;
  }
};

/// "Menu", "Setup", … for the markers, "-" for no state.
inline std::string Short(const engine::Ref<State>& s) {
  if (!s.HasIdentity()) return "-";
  if (!s) return "dead";
  std::string n = TypeNames::OfObject(s.get());
  const std::string prefix = "GameState";
  return n.rfind(prefix, 0) == 0 ? n.substr(prefix.size()) : n;
}
inline const char* B(bool v) { return v ? "true" : "false"; }

/// Fixture: set the options, then `Load()`. Everything is public so that case tables can drive it.
class GameSceneTest : public engine::testing::EngineTest {
 public:
  using engine::testing::EngineTest::log;
  using engine::testing::EngineTest::Step;
  using engine::testing::EngineTest::StepFrames;

  // ---- options read by Load ----
  /// Saved "PPKey_CurrentLevel"; nothing saved when empty.
  std::optional<int> savedIndex;
  /// ID of the initial state ("" for none).
  std::string initialState = "GameStateMenu";
  /// Number of text levels in the level list.
  int levelCount = 10;
  /// Number of tracing behaviours B1…Bn.
  int behaviourCount = 2;
  /// Adds a `TutorialManager`.
  bool withTutorial = false;
  /// Records the core's events in the trace.
  bool traceEvents = true;
  /// Runs inside the scene builder after every object exists and before anything wakes.
  std::function<void()> configure;

  // ---- the scene ----
  GameLogic* logic = nullptr;
  GameplayManager* manager = nullptr;
  LevelManager* levels = nullptr;
  LevelDataManager* data = nullptr;
  TutorialManager* tutorial = nullptr;
  std::vector<TestLevelSO*> levelAssets;
  std::vector<TraceBehaviour*> behaviours;
  GameStateMenu* menu = nullptr;
  GameStateSetup* setup = nullptr;
  GameStateGameplay* gameplay = nullptr;
  GameStatePaused* paused = nullptr;
  GameStateLevelWon* won = nullptr;
  GameStateGameOver* over = nullptr;
  GameStatePostOver* postOver = nullptr;

  /// Loads the scene (every component wakes by execution order) and steps one frame so the
  /// gameplay manager starts; with `clearWake` the trace of all that is cleared.
  void Load(bool clearWake = true) {
    if (savedIndex) engine::Prefs::SetInt("PPKey_CurrentLevel", *savedIndex);
    engine::SceneManager::SetBuildList({{"Game", [this] { Build(); }, ""}});
    engine::SceneManager::LoadSceneImmediate(0);
    Step();
    if (clearWake) TraceText(true);
  }

  /// Adds one more tracing behaviour (not in the list).
  TraceBehaviour* NewBehaviour(const std::string& label) {
    auto* b = engine::GameObject::Create(label)->AddComponent<TraceBehaviour>();
    b->label = label;
    return b;
  }

  /// Traces every core event: manager events, the index event and both machine events.
  void TraceCoreEvents() {
    const void* k = this;
    auto key = [k](std::uintptr_t tag) { return ListenerKey::Address(k, tag); };
    levels->OnCurrentLevelIndexChanged.AddListener([](int i) { Trace("Index(" + std::to_string(i) + ")"); },
                                                   key(1));
    logic->OnStateChanged.AddListener(
        [](engine::Ref<State> a, engine::Ref<State> b) {
          Trace("Changed(" + Short(a) + ">" + Short(b) + ")");
        },
        key(2));
    logic->OnPostStateChanged.AddListener(
        [](engine::Ref<State> a, engine::Ref<State> b) { Trace("Post(" + Short(a) + ">" + Short(b) + ")"); },
        key(3));
    manager->OnSetupGameplayDone.AddListener(
        [](bool n, bool k) { Trace(std::string("SetupDone(") + B(n) + "," + B(k) + ")"); }, key(4));
    manager->OnSessionStart.AddListener([] { Trace("SessionStart"); }, key(5));
    manager->OnGameStart.AddListener([](int i) { Trace("GameStart(" + std::to_string(i) + ")"); }, key(6));
    manager->OnGameWon.AddListener([](int i) { Trace("GameWon(" + std::to_string(i) + ")"); }, key(7));
    manager->OnGameOver.AddListener([](int i) { Trace("GameOver(" + std::to_string(i) + ")"); }, key(8));
    manager->OnGameStop.AddListener([] { Trace("GameStop"); }, key(9));
    manager->OnUnsetup.AddListener([](bool q) { Trace(std::string("Unsetup(") + B(q) + ")"); }, key(10));
    manager->OnMenuEntered.AddListener([](bool s) { Trace(std::string("MenuEntered(") + B(s) + ")"); },
                                       key(11));
    manager->OnMenuExited.AddListener([] { Trace("MenuExited"); }, key(12));
    manager->OnGameStateChanged.AddListener(
        [](engine::Ref<State> a, engine::Ref<State> b) {
          Trace("StateChanged(" + Short(a) + ">" + Short(b) + ")");
        },
        key(13));
  }

  /// The current state's short name.
  std::string Current() const { return Short(logic->CurrentState); }
  /// The parses of level asset `i` so far.
  int Parses(int i) const { return levelAssets[static_cast<std::size_t>(i)]->Record->parses; }

 private:
  template <class T>
  T* AddState(engine::Transform* parent, const std::string& name) {
    auto* s = engine::GameObject::Create(name, parent)->AddComponent<T>();
    logic->States.push_back(engine::Ref<State>(s));
    return s;
  }

  void Build() {
    engine::GameObject* root = engine::GameObject::Create("GameLogic");
    logic = root->AddComponent<GameLogic>();
    menu = AddState<GameStateMenu>(root->transform(), "GS Menu");
    setup = AddState<GameStateSetup>(root->transform(), "GS Setup");
    gameplay = AddState<GameStateGameplay>(root->transform(), "GS Gameplay");
    paused = AddState<GameStatePaused>(root->transform(), "GS Paused");
    won = AddState<GameStateLevelWon>(root->transform(), "GS LevelWon");
    over = AddState<GameStateGameOver>(root->transform(), "GS GameOver");
    postOver = AddState<GameStatePostOver>(root->transform(), "GS PostOver");
    for (auto& s : logic->States)
      if (!initialState.empty() && s->ID() == initialState) logic->InitialState = s;

    manager = engine::GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
    levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    data = engine::CreateAsset<LevelDataManager>("Levels");
    for (int i = 0; i < levelCount; ++i) {
      auto* asset = engine::CreateAsset<TestLevelSO>("Level " + std::to_string(i));
      asset->Record->LevelDataAreaString = "level " + std::to_string(i);
      levelAssets.push_back(asset);
      data->LevelData.push_back(engine::Ref<LevelDataBaseSO>(asset));
    }
    levels->LevelDataManager = data;
    if (withTutorial)
      tutorial = engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    for (int i = 1; i <= behaviourCount; ++i) {
      auto* b = engine::GameObject::Create("B" + std::to_string(i))->AddComponent<TraceBehaviour>();
      b->label = "B" + std::to_string(i);
      behaviours.push_back(b);
      manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(b));
    }
    if (traceEvents) TraceCoreEvents();
    if (configure) configure();
  }
};

}  // namespace core_testing
