// Test fixture of the shipped game: the boot scene at build index 0 and the game scene at 1,
// booted through the scripted channel SDK; finds screens and controls by name and plays levels
// with scripted drags and holds.
#pragma once

#include <string>

#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "shipped/painting_runner/PelorinTutorialController.h"
#include "shipped/painting_runner/tests/PaintingRunnerScene.h"
#include "shipped/release/ContinueScreen.h"

namespace painting_testing {

class PaintingRunnerGame : public PaintingRunnerScene {
 protected:
  void SetBuild() {
    engine::SceneManager::SetBuildList(
        {{"Boot", {}, "scenes/painting_runner/Boot.json"},
         {"PaintingRunner", {}, "scenes/painting_runner/PaintingRunner.json"}});
  }
  /// Boots from build index 0 and steps until the game scene has started (its first frame ran).
  void Boot() {
    SetBuild();
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 30 && !InGame(); ++i) Step();
    ASSERT_TRUE(InGame());
    Step();  // the game scene's first frame: its starters start
  }
  bool InGame() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name() == "PaintingRunner" && GameLogic::Instance();
  }
  /// Any object of the game scene by name, inactive ones included (the first in creation order).
  engine::GameObject* Obj(const std::string& name) {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->AllObjects())
      if (go->name() == name) return go;
    return nullptr;
  }
  bool Shown(const std::string& name) {
    engine::GameObject* go = Obj(name);
    return go && go->activeInHierarchy();
  }
  /// Clicks a control that is on screen.
  void Click(const std::string& name) {
    ASSERT_TRUE(Shown(name)) << name << " is not on screen";
    Obj(name)->GetComponent<engine::Button>()->Press();
    Step();
  }
  /// Boots and starts the game from the title (0.5 s after the start the title opens).
  void BootAndStart() {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Shown("StartButton"); }, 2)) << StateName();
    Click("StartButton");
    ASSERT_EQ(StateName(), "GS Gameplay");
  }
  /// Moves onto lane -1, 0 or 1 from the lane the player is on (108 pixels a lane).
  void SteerTo(int lane) {
    const float x = player()->transform()->position().x;
    const float dx = (static_cast<float>(lane) - x) * 108.0f;
    if (dx > 1 || dx < -1) input().Drag(engine::Vector2(540, 900), engine::Vector2(540 + dx, 900), 6);
    StepFrames(10);
  }
  /// Plays the current level on `lane` to its end and holds a finger on the picture at the throwing end.
  /// True when the level was won.
  bool PlayToWin(int lane) {
    SteerTo(lane);
    bool held = false;
    const bool won = StepUntil([&] {
      if (!held && player() &&
          player()->CurrentGameState() == PelorinPlayerMainController::GameStateType::ThrowEnd) {
        input().Press(engine::Vector2(540, 960));
        held = true;
      }
      return StateName() == "GS LevelWon";
    });
    if (held) {
      input().Release();
      Step();
    }
    return won;
  }
  PelorinTutorialController* tutorial() { return PelorinTutorialController::Instance().get(); }
};

}  // namespace painting_testing
