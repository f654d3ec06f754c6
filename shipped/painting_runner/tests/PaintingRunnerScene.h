// Test fixture of the painting runner: loads the game scene data file with the scripted channel
// SDK, starts levels and finds the runner's parts.
#pragma once

#include <string>

#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "core/states/State.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/sdk/ScriptedChannelSdk.h"
#include "engine/testing/EngineTest.h"
#include "shipped/painting_runner/PelorinBrushSegment.h"
#include "shipped/painting_runner/PelorinLogicController.h"
#include "shipped/painting_runner/PelorinMPAreaController.h"
#include "shipped/painting_runner/PelorinPaintingController.h"
#include "shipped/painting_runner/PelorinPlayerMainController.h"
#include "shipped/painting_runner/PelorinPlayerPickupController.h"

namespace painting_testing {

/// Loads the runner fixture scene (content/scenes/painting_runner/testing/RunnerFixture.json: no starters, no
/// screens); `Play()` enters Setup as the start control does.
class PaintingRunnerScene : public engine::testing::EngineTest {
 protected:
  void Load() {
    engine::SceneManager::SetBuildList(
        {{"PaintingRunner", {}, "scenes/painting_runner/testing/RunnerFixture.json"}});
    engine::SceneManager::LoadSceneImmediate(0);
    Step();
  }
  /// Changes to the named state object's state ("GS Setup", "GS PostOver", …).
  void Enter(const std::string& stateObject) {
    engine::GameObject* go = engine::GameObject::Find(stateObject);
    ASSERT_NE(go, nullptr) << stateObject;
    go->GetComponent<State>()->ChangeToThisState();
  }
  void Play() {
    Enter("GS Setup");
    Step();
  }
  engine::ScriptedChannelSdk& sdk() { return engine::ScriptedChannelSdk::Get(); }
  PelorinLogicController* logic() { return PelorinLogicController::Instance().get(); }
  PelorinPlayerMainController* player() { return logic()->_playerMainController.get(); }
  PelorinPlayerPickupController* stack() { return logic()->_playerPickupController.get(); }
  PelorinMPAreaController* area() { return engine::FindObjectOfType<PelorinMPAreaController>(true); }
  PelorinPaintingController* pictures() { return engine::FindObjectOfType<PelorinPaintingController>(true); }
  GameplayManager* manager() { return GameplayManager::Instance().get(); }
  std::string StateName() {
    auto s = GameLogic::Instance()->CurrentState;
    return s ? s->gameObject()->name() : "-";
  }
  /// Steps until `done` holds or `seconds` of unscaled time passed; true when it held.
  template <class F>
  bool StepUntil(F done, float seconds = 20.0f) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  /// The stack's colour kinds in order, as "Blue Red …".
  std::string Kinds() {
    std::string out;
    for (auto& b : stack()->GetSegments())
      out += (out.empty() ? "" : " ") + engine::EnumValueName(b->ColorType);
    return out;
  }
};

}  // namespace painting_testing
